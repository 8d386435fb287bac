// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The terminfo entry of the terminal on one file descriptor, read through
// ncursesw without its screen layer: only what the capabilities say. Kept
// apart because <term.h> defines every capability name as a macro.
#pragma once

#include <string>

namespace korva::terminfo {

// Loads the entry for $TERM; false (and nothing loaded) when it is unknown.
bool load(int fd);
// Frees the loaded entry.
void unload();

// A string capability with its padding marks ($<5>) removed; empty when absent.
std::string text(const char* name);
// A string capability filled with up to two numbers, padding removed; empty when absent.
std::string with(const char* name, int a, int b = 0);
bool has(const char* name);
bool flag(const char* name);
// A numeric capability; -1 when absent.
int number(const char* name);

}  // namespace korva::terminfo
