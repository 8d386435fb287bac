// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/terminfo.hpp"

#include <cstring>

// Looks up single capabilities of the terminfo entry that load() makes current and unload() frees;
// the lookups between them read it through the library's global state. Strings pass through raw()
// for the failure check and without_padding() before they are returned as copies.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace korva::terminfo {

namespace {
const char* raw(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
    return value;
}

std::string without_padding(const char* value) {
    std::string out;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            // An unclosed "$<" is not a padding mark and is copied like other text.
            if (const char* close = std::strchr(p, '>'); close != nullptr) {
                p = close;
                continue;
            }
        }
        out.push_back(*p);
    }
    return out;
}
}  // namespace

bool load(int fd) {
    int status = 0;
    return setupterm(nullptr, fd, &status) == OK && status == 1;
}

void unload() {
    if (cur_term != nullptr) del_curterm(cur_term);
}

std::string text(const char* name) {
    const char* value = raw(name);
    return value != nullptr ? without_padding(value) : std::string{};
}

std::string with(const char* name, int a, int b) {
    const char* value = raw(name);
    if (value == nullptr) return {};
    // The parameters are expanded first; tiparm() returns a buffer that its next call reuses, so
    // the result is copied at once.
    const char* filled = tiparm(value, a, b);
    return filled != nullptr ? without_padding(filled) : std::string{};
}

bool has(const char* name) { return raw(name) != nullptr; }

bool flag(const char* name) { return tigetflag(name) > 0; }

int number(const char* name) {
    // tigetnum() gives -2 for a name that is not numeric and -1 for an absent one; both become -1.
    int value = tigetnum(name);
    return value >= 0 ? value : -1;
}

}  // namespace korva::terminfo
