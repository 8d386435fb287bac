// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The generic pull-down every menu of the program uses: a table of entry texts
// in a framed window, chosen with the arrows, Enter or the first letter, with
// F1's help window and Left/Right moves to the neighbouring title's menu.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "ui/place.hpp"
#include "ui/primitives.hpp"
#include "ui/state.hpp"

namespace korva {

// One menu: its window and its entries. A caption, when given, is printed on
// the window's top border at `caption_col`, in apply_colour(15, 1).
struct Menu {
    WindowSpec window;
    std::span<const std::string_view> entries;
    std::string_view caption = {};
    int caption_col = 0;
};

// What a pull-down ended with: the entry chosen (0 for Esc), or, when the
// student moved to a neighbouring title, that title's menu, where the caller
// then goes at once without doing anything more.
struct MenuChoice {
    int entry = 0;
    std::optional<Place> moved_to;
};

// Sets the entries, draws the window (and caption) and runs the pull-down.
[[nodiscard]] MenuChoice open_menu(State& st, const Menu& menu);
// Sets the entries and runs the pull-down in the window already drawn.
[[nodiscard]] MenuChoice run_menu(State& st, const Menu& menu);
// Runs the pull-down of `st.menu.menu_entries` (1 to `entry_count`) in the
// box drawn at top, left.
[[nodiscard]] MenuChoice run_pulldown(State& st, int top, int left);

// Erases a window as the screens do: the same area drawn blank on black.
void erase_window(State& st, WindowSpec window);

void show_help(State& st);

// The place that opens the menu of title 1-3.
Place menu_of_title(int title);

// Number of the first of `st.menu.menu_entries[0..count)` matching the key, or 0.
int match_first_letter(const State& st, std::string_view key, int count);

}  // namespace korva
