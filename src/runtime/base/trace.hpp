// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The trace a user can switch on to report a fault: KORVATEX_LOG=FICHERO
// makes the front end and the exercise modules add one line per event to
// that file (bytes read, keys decoded, bytes sent, mode changes, hand-overs,
// lock waits, file commits), each starting with the monotonic clock, which
// is the same in every process, and the program and its process id:
//
//     1234.567890 korvatex[4242] lectura 3 bytes
//
// The file is opened for appending, so the programs that follow each other
// across exec write into one file, a line per write. Off (the default), a
// trace point costs one test of a null pointer; its arguments are not
// evaluated.
#pragma once

#include <string>
#include <string_view>

namespace korva::trace {

inline constexpr const char* variable = "KORVATEX_LOG";

// The open trace; null while the trace is off.
struct Sink {
    int fd;
    char program[32];
};
inline Sink* active = nullptr;

// Opens the file KORVATEX_LOG names, when it is set, for `program` (its name
// in each line). Returns an empty text, or why the file could not be opened
// (the trace then stays off).
std::string start(std::string_view program);

// One line: the time, the program, then the text formatted as printf does.
[[gnu::format(printf, 1, 2)]] void write_line(const char* format, ...);

// `bytes` with every byte outside '!'..'~', and the backslash, as \xNN.
std::string printable(std::string_view bytes);

}  // namespace korva::trace

// A trace point: nothing but the test of the pointer while the trace is off.
#define KORVA_TRACE(...) (::korva::trace::active == nullptr ? void() : ::korva::trace::write_line(__VA_ARGS__))
