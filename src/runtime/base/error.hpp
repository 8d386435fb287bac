// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Run-time errors: one type with the error code and the fixed number of the
// place in the program where the failing operation stands.
#pragma once

#include <functional>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/base/cp437.hpp"

namespace korva {

namespace err {
inline constexpr int illegal_argument = 5;
inline constexpr int overflow = 6;
inline constexpr int out_of_memory = 7;
inline constexpr int division_by_zero = 11;
inline constexpr int device_timeout = 24;
inline constexpr int printer_offline = 25;  // named by the error screens; nothing raises it
inline constexpr int out_of_paper = 27;
inline constexpr int other_failure = 51;
inline constexpr int bad_file_number = 52;  // file 1 used while closed
inline constexpr int file_not_found = 53;
inline constexpr int bad_file_mode = 54;    // file 1 used in the other direction
inline constexpr int file_in_use = 55;      // another program holds the file's lock
inline constexpr int device_io = 57;
inline constexpr int disk_full = 61;
inline constexpr int read_past_end = 62;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int write_protected = 70;
inline constexpr int drive_not_ready = 71;
inline constexpr int disk_media = 72;
inline constexpr int rename_across_disks = 74;
inline constexpr int access_denied = 75;
inline constexpr int path_not_found = 76;
}  // namespace err

// Location numbers: each operation that can fail passes a fixed number naming
// its place in the program. Each room keeps its own numbers in its
// locations.hpp, inside ranges of its own, and checks them there with
// blocks_fit; the program entry checks that no two rooms' ranges overlap.
// A location is a type of its own, made only from a number written out
// (Location{330}), so that it cannot be mistaken for an error code.
enum class Location : int {};

// The number the error screens show.
constexpr int location_number(Location location) { return static_cast<int>(location); }

// The location `offset` places into a block that starts at `first`.
constexpr Location operator+(Location first, int offset) { return Location{location_number(first) + offset}; }
constexpr Location& operator++(Location& location) { return location = location + 1; }

namespace loc {
struct Range {
    int first, last;
};
// A number in use, or a block of them: the first and how many from it.
struct Block {
    constexpr Block(Location first, int count) : first(location_number(first)), count(count) {}
    constexpr Block(int first, int count) : first(first), count(count) {}
    int first, count;
};

constexpr bool overlap(int first_a, int count_a, int first_b, int count_b) {
    return first_a < first_b + count_b && first_b < first_a + count_a;
}

// Every block lies inside `range` and no two share a number.
constexpr bool blocks_fit(Range range, std::initializer_list<Block> blocks) {
    for (const Block* a = blocks.begin(); a != blocks.end(); ++a) {
        if (a->count < 1 || a->first < range.first || a->first + a->count - 1 > range.last) return false;
        for (const Block* b = a + 1; b != blocks.end(); ++b)
            if (overlap(a->first, a->count, b->first, b->count)) return false;
    }
    return true;
}

// No two ranges share a number.
constexpr bool ranges_apart(std::initializer_list<Range> ranges) {
    for (const Range* a = ranges.begin(); a != ranges.end(); ++a) {
        if (a->last < a->first) return false;
        for (const Range* b = a + 1; b != ranges.end(); ++b)
            if (overlap(a->first, a->last - a->first + 1, b->first, b->last - b->first + 1)) return false;
    }
    return true;
}
}  // namespace loc

class RunError : public std::runtime_error {
public:
    RunError(int code, Location location, int os_error = 0)
        : std::runtime_error("run-time error " + std::to_string(code) + " at " +
                             std::to_string(location_number(location))),
          code(code),
          location(location),
          os_error(os_error) {}
    int code;
    Location location;
    int os_error;  // the system's errno behind it, when there is one
};


// The run-time error code of an operating-system failure (errno value).
int error_code_for_errno(int errno_value);

[[noreturn]] void raise_error(int code, Location location);
[[noreturn]] void raise_errno(int errno_value, Location location);

// Decides what happens to a device time-out: true means "try the operation
// again", false lets the error go on to the error screen. Unset, a time-out
// is an ordinary error.
using TimeoutHandler = std::function<bool(const RunError&)>;

// Runs `operation`; a device time-out is offered to `handler`, which may have it
// run again. Every other error, and a refused retry, propagates.
template <class Operation>
auto with_retry(const TimeoutHandler& handler, Operation&& operation) {
    for (;;) {
        try {
            return operation();
        } catch (const RunError& e) {
            if (e.code != err::device_timeout || !handler || !handler(e)) throw;
        }
    }
}

// Runs `work`; a failure to allocate memory inside it becomes run-time error
// 7 at `location`, so that it reaches the error screen in force like any
// other failure instead of ending the program.
template <class Work>
decltype(auto) memory_checked(Location location, Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        raise_error(err::out_of_memory, location);
    }
}

}  // namespace korva
