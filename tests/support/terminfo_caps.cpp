// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "support/terminfo_caps.hpp"

#include <fcntl.h>
#include <unistd.h>

// Must come before curses.h, which would otherwise define macros with common names that can break
// C++ code.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace korva::terminfo {

std::optional<Caps> caps_of(const char* term) {
    TERMINAL* kept = cur_term;
    int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    int status = 0;
    // With a status pointer, setupterm reports a failure instead of ending the process. Status 1
    // means the entry was found.
    bool loaded = setupterm(term, null_fd >= 0 ? null_fd : STDOUT_FILENO, &status) == OK && status == 1;
    std::optional<Caps> caps;
    if (loaded) {
        caps = read_caps();
        // set_curterm returns the terminal it replaces, so this restores the kept one and frees
        // the one loaded here. The capabilities must be read before.
        del_curterm(set_curterm(kept));
    } else {
        set_curterm(kept);
    }
    if (null_fd >= 0) ::close(null_fd);
    return caps;
}

}  // namespace korva::terminfo
