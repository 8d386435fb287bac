// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The operating-system facilities the program uses beyond files: the command
// interpreter, the directory listing of a drive, and the hand-over to an
// exercise module. Tests replace them with fakes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/base/error.hpp"

namespace korva {

// The three numbers that survive a hand-over to an exercise module.
struct CommonBlock {
    float entry_marker = 0;
    float exercise_level = 0;
    float level_parameter = 0;
};

// Environment contract with the exercise modules.
inline constexpr const char* common_block_variable = "KORVATEX_COMMON";
inline constexpr const char* front_end_variable = "KORVATEX_FRONT_END";

class Platform {
public:
    virtual ~Platform() = default;
    // Empty command: the interactive shell until the user leaves it. Otherwise
    // the command is carried out and the caller waits for it.
    virtual void run_command(std::string_view command, Location location) = 0;
    // Replaces the program with the module (looked up by its bare name in the
    // current folder); returns only by throwing a run-time error.
    virtual void hand_over(std::string_view module, const CommonBlock& common, Location location) = 0;
};

// The common block in its environment form: three decimal numbers (the forms
// of parse_number) with one blank between each two, as "555 2 60"; blanks
// before and after the whole are allowed, nothing else. Any other text is no
// common block.
std::optional<CommonBlock> parse_common_block(std::string_view text);
// The environment form of a block, which parse_common_block reads back as
// exactly the same three numbers (finite ones): each with up to nine
// significant digits, whole values without a point ("555 2 60", "1 2.5 -3").
std::string format_common_block(const CommonBlock& block);

// The common block passed to this run, read from the environment with
// parse_common_block; zeros (a fresh start) when it is absent or malformed.
// The variable is removed so that shells do not inherit it.
CommonBlock take_common_block();

}  // namespace korva
