// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The terminfo entry of a terminal, read through ncursesw without its screen
// layer: only what the capabilities say. Kept apart because <term.h> defines
// every capability name as a macro.
#pragma once

#include <optional>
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

// A parameterised capability string (as kept in Caps) filled with up to two
// numbers, padding removed; empty when `cap` is. Needs no loaded entry.
std::string fill(const std::string& cap, int a, int b = 0);

// What the frame writer uses of a terminal's entry. Plain strings have their
// padding removed; parameterised ones are kept as they are, for fill().
struct Caps {
    std::string smcup, rmcup, civis, cnorm, sgr0, bold, blink, rev, smul, clear, enacs, smacs, rmacs, bel;
    std::string cr, cuf1, cub1, cuu1, cud1, ich1, smir, rmir;
    std::string cup, hpa, vpa, cuf, cub, cuu, cud, setaf, setab, ich;  // parameterised
    std::string acsc;
    bool bce = false, xenl = false, am = false;
    int colors = 0;         // 0 unless the terminal can set both colours
    bool ansi_cup = false;  // cup is "ESC [ row ; col H": its defaults may be left out
    bool ansi_sgr = false;  // colours and attributes are ECMA-48 SGR codes, so they combine in one
    bool ansi_rep = false;  // "ESC [ n b" repeats the character just written n times
};

// The capabilities of the loaded entry.
Caps read_caps();
// Inside a multiplexer the entry may name the outer terminal (TERM=xterm
// inside tmux or GNU screen, a common setting): there an erase does not fill
// with the background colour, and GNU screen drops every REP.
void adjust_for_multiplexer(Caps& caps, bool in_tmux, bool in_gnu_screen);

}  // namespace korva::terminfo
