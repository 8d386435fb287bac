// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/terminal/terminfo.hpp"

#include <algorithm>
#include <cstring>

// Wraps the ncurses terminfo calls and condenses one entry into a Caps. load() makes an entry
// current in cur_term, the library global that lookups by name read, so it must come before them
// and before read_caps(), and unload() after. read_caps() keeps parameterised strings unexpanded,
// then expands some with sample numbers to learn whether the terminal speaks plain ANSI;
// adjust_for_multiplexer() corrects that result afterwards.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace korva::terminfo {

namespace {
const char* raw(const char* name) {
    char* value = tigetstr(name);
    // tigetstr() gives (char*)-1 for a name that is not a string capability and null for an absent
    // one; the -1 must not be dereferenced.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
    return value;
}

std::string without_padding(const char* value) {
    std::string out;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            if (const char* close = std::strchr(p, '>'); close != nullptr) {
                // The loop's ++p then steps over the '>' itself, so "a$<5>b" gives "ab"; a "$<"
                // with no '>' after it is kept as text.
                p = close;
                continue;
            }
        }
        out.push_back(*p);
    }
    return out;
}

std::string raw_text(const char* name) {
    const char* value = raw(name);
    return value != nullptr ? std::string(value) : std::string{};
}
}  // namespace

bool load(int fd) {
    int status = 0;
    // Given a status pointer, setupterm() reports a failure instead of ending the program; status
    // is 1 only when the entry was found.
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
    const char* filled = tiparm(value, a, b);
    return filled != nullptr ? without_padding(filled) : std::string{};
}

bool has(const char* name) { return raw(name) != nullptr; }

bool flag(const char* name) { return tigetflag(name) > 0; }

int number(const char* name) {
    int value = tigetnum(name);
    return value >= 0 ? value : -1;
}

std::string fill(const std::string& cap, int a, int b) {
    if (cap.empty()) return {};
    const char* filled = tiparm(cap.c_str(), a, b);
    return filled != nullptr ? without_padding(filled) : std::string{};
}

Caps read_caps() {
    Caps c;
    c.smcup = text("smcup");
    c.rmcup = text("rmcup");
    c.civis = text("civis");
    c.cnorm = text("cnorm");
    c.sgr0 = text("sgr0");
    c.bold = text("bold");
    c.blink = text("blink");
    c.rev = text("rev");
    c.smul = text("smul");
    c.clear = text("clear");
    c.enacs = text("enacs");
    c.smacs = text("smacs");
    c.rmacs = text("rmacs");
    c.bel = text("bel");
    if (c.bel.empty()) c.bel = "\a";
    c.cr = text("cr");
    c.cuf1 = text("cuf1");
    c.cub1 = text("cub1");
    c.cuu1 = text("cuu1");
    c.cud1 = text("cud1");
    c.ich1 = text("ich1");
    c.smir = text("smir");
    c.rmir = text("rmir");
    c.cup = raw_text("cup");
    c.hpa = raw_text("hpa");
    c.vpa = raw_text("vpa");
    c.cuf = raw_text("cuf");
    c.cub = raw_text("cub");
    c.cuu = raw_text("cuu");
    c.cud = raw_text("cud");
    c.setaf = raw_text("setaf");
    c.setab = raw_text("setab");
    c.ich = raw_text("ich");
    if (!c.smacs.empty() && !c.rmacs.empty()) c.acsc = text("acsc");
    c.bce = flag("bce");
    c.xenl = flag("xenl");
    c.am = flag("am");
    // An absent "colors" comes back as -1, which max() turns into 0.
    c.colors = !c.setaf.empty() && !c.setab.empty() ? std::max(0, number("colors")) : 0;
    // cup takes positions from 0 while the ANSI sequence counts from 1, so row 4, column 9 must
    // come out as 5;10.
    c.ansi_cup = fill(c.cup, 4, 9) == "\x1b[5;10H";
    // An absent capability passes, as it contradicts nothing; only a different sequence fails the
    // test.
    auto is = [](const std::string& value, const char* ansi) { return value.empty() || value == ansi; };
    c.ansi_sgr = is(c.bold, "\x1b[1m") && is(c.blink, "\x1b[5m") && is(c.rev, "\x1b[7m") && is(c.smul, "\x1b[4m") &&
                 (c.setaf.empty() || fill(c.setaf, 1) == "\x1b[31m") &&
                 (c.setab.empty() || fill(c.setab, 1) == "\x1b[41m") &&
                 (c.colors < 16 || fill(c.setaf, 9) == "\x1b[91m");
    // The count includes the first character: five x are one written and four repeated.
    c.ansi_rep = with("rep", 'x', 5) == "x\x1b[4b";
    return c;
}

void adjust_for_multiplexer(Caps& caps, bool in_tmux, bool in_gnu_screen) {
    if (in_tmux || in_gnu_screen) caps.bce = false;
    if (in_gnu_screen) caps.ansi_rep = false;
}

}  // namespace korva::terminfo
