// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The system calls beneath the file layer: paths, links as root may follow
// them, regular files opened without waiting, record locks and the save's
// temporary names. Used by files.cpp, by the classroom programs for the
// folders they are given (checked_path), and by the save tests, which count
// the temporary files by their names.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/base/error.hpp"

namespace korva::file_system {

// Runs a system call that reports failure as -1, again on EINTR; any other
// failure becomes the run-time error of its errno.
template <class Call>
auto checked(Location location, Call&& call) {
    for (;;) {
        auto result = call();
        if (result != -1) return result;
        if (errno != EINTR) raise_errno(errno, location);
    }
}

// Closes a descriptor when the scope is left, unless released.
struct FdGuard {
    int fd;
    ~FdGuard() {
        if (fd != -1) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

// Called before each step of a save that changes the disk (a file made, a
// write, a flush, a rename, a removal), when set: the tests stop a program
// at each of them in turn.
extern void (*step_hook)();
inline void disk_step() {
    if (step_hook) step_hook();
}

std::string folder_of(const std::string& path);
std::string name_of(const std::string& path);
std::string prefix_of(const std::string& path);
bool same_name(std::string_view a, std::string_view b);
bool as_root();
void flush_folder(const std::string& folder, const TimeoutHandler& handler, Location location);
std::string resolve_links(std::string path, bool saving, Location location);
int open_regular(const std::string& name, struct stat& st, Location location);
// `path` with every symbolic link on it, in any of its parts, followed as
// root may follow one (resolve_links' rule): for root, the same place as a
// path without links (made absolute; a part that does not exist ends the
// walk and the rest is kept as given); a refused link is error 75, one that
// leads nowhere error 53. For other users `path` as given.
std::string checked_path(const std::string& path, Location location);

// Set once a file system has refused a record lock.
extern std::atomic<bool> locks_refused;
bool try_lock(int fd, Location location);
// Raises error 55 when another program's lock stays on longer than `wait`.
void lock_or_fail(int fd, std::chrono::milliseconds wait, Location location);
bool locked_by_another(int fd);

std::string random_tag();
// True when `entry` is the name of a temporary file a save of `file` writes
// (bare names, UTF-8).
bool is_temporary_of(std::string_view entry, std::string_view file);
void remove_stale_temporaries(const std::string& folder, const std::string& file);

}  // namespace korva::file_system
