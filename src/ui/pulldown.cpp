// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "ui/pulldown.hpp"

#include "runtime/base/cp437.hpp"
#include "runtime/console/key_texts.hpp"
#include "ui/credits.hpp"
#include "ui/main_screen.hpp"

namespace korva {

namespace {
// Runs the drop-down menus: it draws the entries, moves the highlight and turns keys into a
// choice. The entries are first copied into `st.menu`, from which the drawing, the letter match
// and the key loop all read them, numbered from 1. The key loop ends with an entry number, or with
// 0 when the menu is left; a place given with the 0 means that the user moved sideways to another
// title's menu.
void limit_tone(State& st) { st.con.play_tone(300, 0.5); }

// The first letter gets its own colour to mark it as the key to press. The test for an empty entry
// is needed because `substr(1)` throws on an empty string.
void draw_entry_plain(State& st, int top, int left, int i) {
    const std::string& entry = st.menu.menu_entries[static_cast<std::size_t>(i - 1)];
    st.con.move_cursor(top + i, left + 1);
    st.con.print_text(" ");
    apply_colour(st, 11, 1);
    st.con.print_text(entry.substr(0, 1));
    apply_colour(st, 14, 1);
    st.con.print_text(entry.empty() ? " " : entry.substr(1) + " ", true);
}

// Prints the same width as the plain form, one space on each side of the entry, so redrawing the
// entry plain removes the whole highlight.
void draw_entry_highlighted(State& st, int top, int left, int i) {
    st.con.set_colour(0, 15);
    print_at(st, top + i, left + 1, " " + st.menu.menu_entries[static_cast<std::size_t>(i - 1)] + " ", true);
    apply_colour(st, 14, 1);
}

void draw_all_entries(State& st, int top, int left, int highlighted) {
    for (int i = 1; i <= st.menu.entry_count; ++i) draw_entry_plain(st, top, left, i);
    draw_entry_highlighted(st, top, left, highlighted);
}

void set_entries(State& st, std::span<const std::string_view> entries) {
    st.menu.menu_entries.assign(entries.begin(), entries.end());
    st.menu.entry_count = static_cast<int>(entries.size());
}
}  // namespace

MenuChoice open_menu(State& st, const Menu& menu) {
    set_entries(st, menu.entries);
    draw_window(st, menu.window);
    if (!menu.caption.empty()) {
        apply_colour(st, 15, 1);
        print_at(st, menu.window.top, menu.caption_col, menu.caption);
    }
    return run_pulldown(st, menu.window.top, menu.window.left);
}

// Draws no window or caption, so it is for a menu whose window is already on the screen.
MenuChoice run_menu(State& st, const Menu& menu) {
    set_entries(st, menu.entries);
    return run_pulldown(st, menu.window.top, menu.window.left);
}

// Takes the window by value, so the caller's description is unchanged. Shadow cells are not
// repainted; they are already 0 on 0.
void erase_window(State& st, WindowSpec window) {
    window.background = 0;
    window.frame = FrameStyle::blank;
    window.shadow = false;
    draw_window(st, window);
}

Place menu_of_title(int title) {
    switch (title) {
        case 1: return Place::files_menu;
        case 2: return Place::level_table_menu;
        default: return Place::configuration_menu;
    }
}

// Returns the entry's number, or 0 for no match or a key text that is not one character. Only the
// key is put in upper case, so entries must have capitals in the compared positions. The first
// entry that fits wins; with `match_fourth_char` set, "ABCD" answers to both D and A.
int match_first_letter(const State& st, std::string_view key, int count) {
    std::string upper = upper_case(key);
    if (upper.size() != 1) return 0;
    const auto& entries = st.menu.menu_entries;
    for (int i = 1; i <= count && i <= static_cast<int>(entries.size()); ++i) {
        const std::string& entry = entries[static_cast<std::size_t>(i - 1)];
        if (st.menu.match_fourth_char && entry.size() >= 4 && entry[3] == upper[0]) return i;
        if (!entry.empty() && entry[0] == upper[0]) return i;
    }
    return 0;
}

MenuChoice run_pulldown(State& st, int top, int left) {
    const int n = st.menu.entry_count;
    apply_colour(st, 14, 1);
    int current = 1;
    draw_all_entries(st, top, left, current);
    // Copied to a local so that the simulated "F" is used once per call; the flag in the state is
    // not changed here. If no entry matches it, the loop goes on to read real keys.
    bool reopen = st.menu.reopen_student_menu;
    for (;;) {
        std::string key;
        if (reopen) {
            key = "F";
            reopen = false;
        } else {
            st.menu.last_key = st.con.wait_key().text();
            key = st.menu.last_key;
            if (key == key::f1_text) {
                show_help(st);
                apply_colour(st, 15, 1);
                continue;
            }
            if (key == key::esc) return {0, std::nullopt};
            if (key == key::enter) return {current, std::nullopt};
            bool arrow = key::is_extended(key);
            // From here an extended key is only its letter, and `arrow` is what still tells it
            // from a typed one.
            if (arrow) key = key.substr(1);
            // Start-up's monitor choice runs before the bar exists: there the
            // arrows only beep, and the letters M and K are ordinary letters.
            bool before_bar = st.menu.bar_selection == 0;
            bool sideways = key.size() == 1 && (key[0] == key::right_letter || key[0] == key::left_letter);
            if (sideways && (arrow || !before_bar)) {
                int next = st.menu.bar_selection + (key[0] == key::right_letter ? 1 : -1);
                // The bar does not wrap round: right from title 3 gives 4 and left from title 1
                // gives 0, and both only beep.
                if (before_bar || next < 1 || next > 3) {
                    st.con.beep();
                    continue;
                }
                st.menu.bar_selection = next;
                draw_main_screen(st);
                return {0, menu_of_title(next)};
            }
            if (key.size() == 1 && key[0] == key::down_letter) {
                if (current < n) {
                    draw_entry_plain(st, top, left, current);
                    draw_entry_highlighted(st, top, left, ++current);
                }
                // Tested after the move, so the tone sounds on reaching the last entry as well as
                // on pressing down again there.
                if (current == n) limit_tone(st);
            } else if (key.size() == 1 && key[0] == key::up_letter) {
                if (current > 1) {
                    draw_entry_plain(st, top, left, current);
                    draw_entry_highlighted(st, top, left, --current);
                }
                if (current == 1) limit_tone(st);
            }
        }
        if (int match = match_first_letter(st, key, n)) {
            // Moves the highlight to the chosen entry before returning, since a letter can pick
            // one far from the current entry.
            draw_all_entries(st, top, left, match);
            return {match, std::nullopt};
        }
    }
}

void show_help(State& st) {
    WindowSpec help{.top = 12, .left = 17, .height = 5, .width = 49, .foreground = 14, .background = 1,
                    .frame = FrameStyle::double_line};
    draw_window(st, help);
    apply_colour(st, 15, 1);
    print_at(st, 13, 22, "Seleccione mediante las flechas del cursor", true);
    print_at(st, 14, 22, "la opción deseada y pulse (INTRO), o bien,"_cp, true);
    print_at(st, 15, 22, "introduzca el primer caracter de la opción"_cp, true);
    print_at(st, 16, 22, "a seleccionar.", true);
    st.con.set_colour(31);
    print_at(st, 17, 53, "Pulse INTRO", true);
    // Only Enter closes the help; other keys are ignored without a beep.
    while (st.con.wait_key() != Key::enter) {
    }
    erase_window(st, help);
    // The help window spans columns 17-67 and the credits panel begins at column 50, so erasing
    // the one damages the other.
    draw_credits_panel(st);
}

}  // namespace korva
