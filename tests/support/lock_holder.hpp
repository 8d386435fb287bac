// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Another program's record lock on a file of the disk, for the tests of
// programs that share a disk.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "runtime/disk/files.hpp"

namespace korva::testing {

// Another process holding the write lock on `path` until release() (or the
// end of the scope).
class LockHolder {
public:
    explicit LockHolder(const char* path) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(hold_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(hold_[1]);
            int fd = ::open(path, O_RDWR);
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            if (fd == -1 || ::fcntl(fd, F_SETLKW, &fl) != 0) ::_exit(1);
            if (::write(ready[1], "x", 1) != 1) ::_exit(1);
            char c;
            while (::read(hold_[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold_[0]);
        char c;
        locked_ = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    bool locked() const { return locked_; }
    void release() {
        if (pid_ <= 0) return;
        ::close(hold_[1]);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int hold_[2] = {-1, -1};
    bool locked_ = false;
};

}  // namespace korva::testing
