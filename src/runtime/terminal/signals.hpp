// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The signals of a program that has the terminal: the process-wide state
// their handlers need (prepared before they can run, since a handler may only
// write prepared bytes and set the terminal mode), the handlers themselves,
// the self-pipe that wakes the wait loop, and Ctrl-C / Ctrl-\ kept from
// becoming signals while the terminal passes to another program.
//
// The terminating signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and the crash
// signals give the terminal back and then take their default action, so the
// exit status still names the signal; a stop request gives it back while
// stopped and takes it again on continuing; SIGWINCH and SIGCONT wake the
// wait loop. Only one terminal user exists at a time.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <string_view>

namespace korva::signals {

inline constexpr int in_fd = 0;   // the terminal's input
inline constexpr int out_fd = 1;  // and output

// What the terminal is given back as and taken again as: its mode as found
// and as the program uses it, the bytes that leave the program's screen modes
// and those that set them again (after a stop). Copied into fixed buffers;
// call before install().
void prepare(const termios& saved, const termios& raw, std::string_view reset, std::string_view take);
// Bytes sent before `reset` and after `take` from now on (modes switched on
// later, such as the keyboard protocol); empty to drop them.
void set_late_modes(std::string_view off, std::string_view on);

enum class Hold {
    none,     // the terminal is not ours: handlers leave it alone
    mode,     // only its mode is ours to give back (handed to the next program)
    screen,   // in program mode: screen modes and terminal mode to give back
};
void set_hold(Hold hold);

// Writes all of `data`, again after an interrupted or short write; gives up
// on any other failure. Safe in a signal handler.
void write_all(int fd, const char* data, std::size_t size);
Hold hold();

// Whether the terminal's answer to the start-up queries is still to come.
// While it is, a terminating or crash signal first reads what the terminal
// sends, for at most `wait_ms` and only within `late_ms` of this call, until
// that answer (a "CSI ? ... c") has passed, so that it is never echoed or
// left for the shell.
void set_answer_due(bool due, long wait_ms = 0, long late_ms = 0);

// Async-signal-safe: gives the terminal back as set_hold says, once.
void give_back();

// The self-pipe: false when it cannot be made.
bool open_wake_pipe();
void close_wake_pipe();
int wake_fd();
// True when a signal had written to the pipe since the last call.
bool drain_wake_pipe();

void install();
// Puts back what the signals did before install().
void remove();

// Ctrl-C and Ctrl-\ as keys, never signals, while the terminal passes to
// another program and back: SIGINT and SIGQUIT are ignored from construction
// (before the terminal leaves raw mode) until destruction (after it is back
// in it). An ignored signal stays ignored across exec.
class TerminalSignalsIgnored {
public:
    TerminalSignalsIgnored();
    ~TerminalSignalsIgnored();
    TerminalSignalsIgnored(const TerminalSignalsIgnored&) = delete;
    TerminalSignalsIgnored& operator=(const TerminalSignalsIgnored&) = delete;

private:
    struct sigaction old_int_ {}, old_quit_{};
};

}  // namespace korva::signals
