// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The real operating system behind Platform: commands run with the terminal
// handed to them, the directory command (see dir_listing.hpp), and the
// hand-over that replaces this program with an exercise module.
#pragma once

#include <string>
#include <string_view>

#include "runtime/console/console.hpp"
#include "runtime/system/platform.hpp"

namespace korva {

class OsPlatform : public Platform {
public:
    explicit OsPlatform(Backend& backend) : backend_(backend) {}

    // "" runs the interactive shell (COMSPEC, else SHELL, else /bin/sh);
    // "dir X: > FILE" writes the listing of drive X to FILE without a shell;
    // anything else runs through /bin/sh -c. The terminal is suspended while
    // the command runs; its exit status is not looked at.
    void run_command(std::string_view command, Location location) override;
    void hand_over(std::string_view module, const CommonBlock& common, Location location) override;
    // The way back, from a module: replaces the program with the front end at
    // `program` (an absolute path), the block in the environment. Returns only
    // when the front end could not be started, with the errno value.
    [[nodiscard]] int hand_back(const std::string& program, const CommonBlock& common);

private:
    Backend& backend_;
};

// Replaces this program with the one at `path` (given `name` as its argv[0]),
// handing the terminal on through backend.hand_off(): it stays raw and the
// keys typed ahead go with it, so nothing typed across the exec is lost or
// becomes a signal. Returns only when the exec failed: the terminal is taken
// back and the errno returned.
int exec_handing_over(Backend& backend, const std::string& path, const std::string& name);

}  // namespace korva
