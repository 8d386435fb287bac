// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "ui/primitives.hpp"

namespace korva {

// Puts colours, framed windows and positioned text on the console for the screens built on top.
// The monitor setting in the state decides whether the requested colours are used. Windows are
// painted row by row and not remembered, so callers must redraw what they covered, and must choose
// a colour again before printing inside one.
void apply_colour(State& st, int foreground, int background) {
    if (st.records.config.monitor_mode == "C")
        st.con.set_colour(foreground, background);
    else if (st.records.config.monitor_mode == "M")
        st.con.set_colour(7, 0);
}

namespace {
struct FrameChars {
    char horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
};

FrameChars frame_chars(FrameStyle style) {
    switch (style) {
        case FrameStyle::single: return {'\xC4', '\xB3', '\xDA', '\xBF', '\xC0', '\xD9'};
        case FrameStyle::double_line: return {'\xCD', '\xBA', '\xC9', '\xBB', '\xC8', '\xBC'};
        case FrameStyle::blank: break;
    }
    return {' ', ' ', ' ', ' ', ' ', ' '};
}
}  // namespace

void draw_window(State& st, const WindowSpec& window) {
    int fg = window.foreground;
    int bg = window.background;
    // Only "M" changes the colours here; with any other setting the window's own are used, while
    // `apply_colour` acts only on "C" and "M".
    if (st.records.config.monitor_mode == "M") fg = 7, bg = 0;
    Console& con = st.con;
    con.set_colour(fg, bg);
    FrameChars f = frame_chars(window.frame);
    std::string horizontals(static_cast<std::size_t>(window.width), f.horizontal);
    std::string interior(static_cast<std::size_t>(window.width), ' ');

    // Printing the two shadow cells leaves the cursor at `window.left`, so the window's row
    // follows without another move. A shadowed window therefore needs two free columns on its
    // left.
    auto shadow_pair = [&](int row) {
        con.move_cursor(row, window.left - 2);
        con.set_colour(0, 0);
        con.print_text("  ");
        con.set_colour(fg, bg);
    };

    con.move_cursor(window.top, window.left);
    con.print_text(std::string(1, f.top_left) + horizontals + f.top_right, true);
    for (int i = 1; i <= window.height; ++i) {
        if (window.shadow)
            shadow_pair(window.top + i);
        else
            con.move_cursor(window.top + i, window.left);
        con.print_text(std::string(1, f.vertical) + interior + f.vertical, true);
    }
    int bottom = window.top + window.height + 1;
    if (window.shadow)
        shadow_pair(bottom);
    else
        con.move_cursor(bottom, window.left);
    con.print_text(std::string(1, f.bottom_left) + horizontals + f.bottom_right, true);
    // The shadow's last row is shifted two columns left: with left 7, width 68 and bottom 19 it
    // fills row 20, columns 5-73.
    if (window.shadow) {
        con.move_cursor(bottom + 1, window.left - 2);
        con.set_colour(0, 0);
        con.print_text(std::string(static_cast<std::size_t>(window.width + 1), ' '));
    }
    con.set_colour(7, 0);
}

void draw_rule(State& st) {
    apply_colour(st, 7, 1);
    print_at(st, 3, 2, std::string(77, '\xC4'), true);
}

// Returns the letter in the case it was typed, so callers have to accept both.
std::string wait_yes_no(State& st) {
    for (;;) {
        const Key key = st.con.wait_key();
        if (key.is('s') || key.is('S') || key.is('N') || key.is('n')) return key.text();
        st.con.beep();
    }
}

void print_at(State& st, int row, int col, std::string_view text, bool line_end) {
    st.con.move_cursor(row, col);
    st.con.print_text(text, line_end);
}

}  // namespace korva
