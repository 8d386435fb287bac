// Run-time errors: one type with the error code and the fixed number of the
// place in the program where the failing operation stands.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace korva {

namespace err {
inline constexpr int illegal_argument = 5;
inline constexpr int overflow = 6;
inline constexpr int out_of_memory = 7;
inline constexpr int division_by_zero = 11;
inline constexpr int device_timeout = 24;
inline constexpr int out_of_paper = 27;
inline constexpr int file_not_found = 53;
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
inline constexpr int other_failure = 51;
}  // namespace err

class RunError : public std::runtime_error {
public:
    RunError(int code, int location)
        : std::runtime_error("run-time error " + std::to_string(code) + " at " + std::to_string(location)),
          code(code), location(location) {}
    int code;
    int location;
};

// The run-time error code of an operating-system failure (errno value).
int error_code_for_errno(int errno_value);

[[noreturn]] void raise_error(int code, int location);
[[noreturn]] void raise_errno(int errno_value, int location);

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

}  // namespace korva
