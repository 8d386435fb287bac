// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "presentation/title.hpp"

#include <algorithm>
#include <chrono>
#include <string>

#include "runtime/base/cp437.hpp"

namespace korva {

namespace {

// Each letter is a 6 x 6 cell: full blocks in its first five columns and rows,
// and a single-line trace hugging the right side and underside of every
// stroke, which gives the letters their raised look.
constexpr std::array<std::string_view, 13> logo_texts = {
    "█┐ ██┐      █████┐      █████┐      █┐  █┐"_cp,
    "█│██┌┘      █┌──█│      █┌──█│      █│  █│"_cp,
    "███┌┘       █│  █│      █████│      ██┐██│"_cp,
    "█┌██┐       █│  █│      █┌██┌┘      └███┌┘"_cp,
    "█│└██┐      █████│      █│└██┐       └█┌┘ "_cp,
    "└┘ └─┘      └────┘      └┘ └─┘        └┘  "_cp,
    "                                          "_cp,
    "█████┐      █████┐      █████┐      ██┐██┐"_cp,
    "█┌──█│      └─█┌─┘      █┌───┘      └███┌┘"_cp,
    "█████│        █│        ████┐        └█┌┘ "_cp,
    "█│  █│        █│        █┌──┘        ███┐ "_cp,
    "█│  █│        █│        █████┐      ██┌██┐"_cp,
    "└┘  └┘        └┘        └────┘      └─┘└─┘"_cp,
};

std::array<std::string, 13> make_logo() {
    std::array<std::string, 13> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = std::string(logo_texts[i]);
    return texts;
}

constexpr int logo_rows = 13;
constexpr int logo_width = 42;

// The rise and the drop move a whole text per step, the slides one column;
// the longer pause keeps the four effects of similar length.
constexpr std::chrono::milliseconds short_pause{12};
constexpr std::chrono::milliseconds long_pause = 6 * short_pause;

// The area the logo moves in, blanked between effects.
constexpr int area_top = 6;
constexpr int area_bottom = 19;
constexpr int area_left = 33;
constexpr int area_width = 46;

// Text n of the logo, counted from 1.
std::string_view logo_text(int n) { return title_logo[static_cast<std::size_t>(n - 1)]; }

// Prints one piece of the logo and looks at the keyboard once; true when a
// key arrived, which is then kept in `st.menu.last_key`.
bool print_then_poll(State& st, int row, int col, std::string_view text) {
    st.con.move_cursor(row, col);
    st.con.print_text(text, true);
    const Key key = st.con.poll_key();
    if (key.empty()) return false;
    st.menu.last_key = key.text();
    return true;
}

// The logo grows upwards from row 19: its top texts come into view first.
bool rise(State& st) {
    constexpr int bottom = 19, col = 35;
    for (int step = 1; step <= logo_rows; ++step) {
        for (int y = bottom - step + 1; y <= bottom; ++y)
            if (print_then_poll(st, y, col, logo_text(step - bottom + y))) return true;
        st.con.pause(long_pause);
    }
    return false;
}

// The logo comes down from row 7: its bottom texts come into view first.
bool drop(State& st) {
    constexpr int top = 7, col = 35;
    for (int step = 1; step <= logo_rows; ++step) {
        for (int y = top; y <= top + step - 1; ++y)
            if (print_then_poll(st, y, col, logo_text(logo_rows + 1 - step + y - top))) return true;
        st.con.pause(long_pause);
    }
    return false;
}

// The logo slides in from the left edge of its place, a column per step.
bool slide_from_left(State& st) {
    constexpr int top = 7, col = 35;
    for (int w = 1; w <= logo_width; ++w) {
        for (int j = 1; j <= logo_rows; ++j)
            if (print_then_poll(st, top + j - 1, col, logo_text(j).substr(logo_width - w))) return true;
        st.con.pause(short_pause);
    }
    return false;
}

// The logo slides in from the right edge of its place (column 76).
bool slide_from_right(State& st) {
    constexpr int top = 7, right = 76;
    for (int w = 1; w <= logo_width; ++w) {
        for (int j = 1; j <= logo_rows; ++j)
            if (print_then_poll(st, top + j - 1, right - w + 1, logo_text(j).substr(0, w))) return true;
        st.con.pause(short_pause);
    }
    return false;
}

int seconds_of(const std::string& time_text) {
    std::size_t n = time_text.size();
    return (time_text[n - 2] - '0') * 10 + (time_text[n - 1] - '0');
}

void clear_area(State& st) {
    const std::string blanks(area_width, ' ');
    for (int row = area_top; row <= area_bottom; ++row) {
        st.con.move_cursor(row, area_left);
        st.con.print_text(blanks, true);
    }
}

}  // namespace

const std::array<std::string, 13> title_logo = make_logo();

void play_title(State& st) {
    using Effect = bool (*)(State&);
    constexpr Effect effects[] = {rise, drop, slide_from_left, slide_from_right};
    for (;;) {
        // White on black whatever the monitor: the logo looks the same on both.
        st.con.set_colour(15, 0);
        for (Effect effect : effects) {
            if (effect(st)) return;
            wait_next_second(st);
            wait_next_second(st);
            const Key key = st.con.poll_key();
            if (!key.empty()) {
                st.menu.last_key = key.text();
                return;
            }
            clear_area(st);
        }
    }
}

Place title_sequence(State& st) {
    play_title(st);
    if (st.menu.last_key == "c" || st.menu.last_key == "C") return Place::startup_monitor_choice;
    return Place::enter_main_menu;
}

void wait_next_second(State& st) {
    int start = seconds_of(st.con.system_time());
    // From second 59 the reading is compared with 0, so the wait ends at once.
    if (start >= 59) start = 0;
    while (seconds_of(st.con.system_time()) == start) {
        // Sleep to the turn of the second rather than reading the clock in a loop.
        int ms = std::clamp(st.con.ms_to_next_second(), 1, 1000);
        st.con.pause(std::chrono::milliseconds(ms));
    }
}

}  // namespace korva
