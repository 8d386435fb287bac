// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The terminal passed from one program to the next across exec (the front end
// and an exercise module, both ways): it stays in raw mode, so that nothing
// typed meanwhile is echoed, edited, turned into a signal or flushed, and the
// next program learns from the environment the mode to give it back in at the
// end and the keys already read but not used, which it takes as its first
// input. Only the program that exec replaces it with (the same process)
// accepts the text, and only fresh keys meant for that program: a module
// that does not read the text passes it on unchanged, and the front end then
// takes the mode but not the keys that were the module's.
#pragma once

#include <termios.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korva {

inline constexpr const char* terminal_handoff_variable = "KORVATEX_TERMINAL";
// The most key bytes handed on (a burst beyond it keeps its oldest keys).
inline constexpr std::size_t handoff_key_limit = 32768;
// Keys handed on longer ago than this are not typed ahead any more.
inline constexpr long long handoff_key_age_ms = 10000;

struct TerminalHandoff {
    termios mode{};       // the terminal as the first program found it
    std::string program;  // the program the keys are for (its path, links resolved)
    std::string keys;     // bytes as the terminal sent them
};

// "1 <pid> <monotonic ms> <program> <mode in hex> <keys>", the program and the
// keys with every byte outside '!'..'~' and '%' itself written as %XX.
std::string format_terminal_handoff(const TerminalHandoff& handoff, long pid, long long now_ms);
// The inverse; nothing for another process or a malformed text; the keys are
// left out when older than handoff_key_age_ms or meant for a program other
// than `self` (this program's path, links resolved).
std::optional<TerminalHandoff> parse_terminal_handoff(std::string_view text, long pid, long long now_ms,
                                                      std::string_view self);

// The monotonic clock in milliseconds (the same in every process).
long long monotonic_ms();
// `path` with its links resolved (as /proc/self/exe names a program), or as
// given when it cannot be resolved.
std::string resolved_path(const std::string& path);
// Takes the handoff meant for this process from the environment and removes
// the variable, so that commands started later do not inherit it.
std::optional<TerminalHandoff> take_terminal_handoff();

}  // namespace korva
