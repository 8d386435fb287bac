// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "frame/menus.hpp"

#include "runtime/console/key_texts.hpp"
#include "ui/main_screen.hpp"
#include "ui/primitives.hpp"
#include "ui/pulldown.hpp"

namespace korva {

namespace {
void limit_tone(State& st) { st.con.play_tone(300, 0.5); }

// Menu-bar highlight from the title at bar_cursor to title b.
void move_bar_highlight(State& st, int b) {
    // The cursor counts titles from 1 and the arrays from 0, hence the - 1. The old title gets its
    // normal look back, with the first letter in its own colour, before `b` is painted as
    // highlighted.
    int a = st.menu.bar_cursor;
    std::string_view title_a = bar_titles[a - 1];
    st.con.move_cursor(2, bar_title_columns[a - 1]);
    apply_colour(st, 11, 1);
    st.con.print_text(title_a.substr(0, 1));
    apply_colour(st, 14, 1);
    st.con.print_text(title_a.substr(1), true);
    st.menu.bar_cursor = b;
    st.con.set_colour(0, 15);
    print_at(st, 2, bar_title_columns[b - 1], bar_titles[b - 1], true);
    apply_colour(st, 14, 1);
}
}  // namespace

Place menu_bar_loop(State& st) {
    MenuState& menu = st.menu;
    draw_main_screen(st);
    // Soft key 1 is made to send the text that the loop below compares with to open the help.
    st.con.define_soft_key(1, key::f1_text);
    // The selection outlasts this loop while the cursor is the working copy, so the bar starts on
    // the title last chosen.
    menu.bar_cursor = menu.bar_selection;
    for (;;) {
        menu.last_key = st.con.wait_key().text();
        std::string key = menu.last_key;
        if (key == key::f1_text) {
            show_help(st);
            apply_colour(st, 15, 1);
            continue;
        }
        if (key == key::enter) break;
        if (key == key::esc) {
            // On "no" the bar comes back with the title highlighted now.
            menu.bar_selection = menu.bar_cursor;
            return Place::quit_from_bar;
        }
        if ((key::is_extended(key) && key[1] == key::down_letter) || key.back() == key::up_letter) {
            st.con.beep();
            continue;
        }
        // Drops the lead character of an extended key, leaving one letter to compare with the
        // arrow letters.
        if (key::is_extended(key)) key = key.substr(1);
        if (key.size() == 1 && key[0] == key::right_letter) {
            if (menu.bar_cursor < 3) move_bar_highlight(st, menu.bar_cursor + 1);
            // Tested after the move, so the tone sounds on arriving at title 3 from 2 as well as
            // on pressing right while already there. The left arrow does the same at title 1.
            if (menu.bar_cursor == 3) limit_tone(st);
        } else if (key.size() == 1 && key[0] == key::left_letter) {
            if (menu.bar_cursor > 1) move_bar_highlight(st, menu.bar_cursor - 1);
            if (menu.bar_cursor == 1) limit_tone(st);
        }
        // Zero means no match; otherwise the result is the number of the title, which is chosen at
        // once without Enter.
        if (int match = match_first_letter(st, key, 3)) {
            menu.bar_cursor = match;
            break;
        }
    }
    menu.bar_selection = menu.bar_cursor;
    menu.match_fourth_char = false;
    redraw_menu_bar(st);
    return menu_of_title(menu.bar_selection);
}

}  // namespace korva
