// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "settings/level_table.hpp"

#include <array>
#include <string_view>

#include "records/levels.hpp"
#include "settings/locations.hpp"
#include "ui/pulldown.hpp"

namespace korva {

namespace {
// The entries keep the order of the `levels` table, so reordering that table also reorders the
// menu.
constexpr std::array<std::string_view, 3> level_entries = {levels[0].title, levels[1].title, levels[2].title};
const Menu level_pulldown{{.top = 3, .left = 13, .height = 3, .width = 28, .foreground = 7, .background = 1},
                          level_entries};
}  // namespace

Place level_table_menu(State& st) {
    MenuChoice choice = open_menu(st, level_pulldown);
    if (choice.moved_to) return *choice.moved_to;
    // Set before the Esc test, so leaving for the menu bar keeps the marker too; a move to a
    // neighbouring title returns above without it.
    st.common.entry_marker = front_end_marker;
    if (choice.entry == 0) return Place::menu_bar_loop;
    const Level& level = level_entry(choice.entry);
    // This assignment replaces the whole block, the marker above included, so it must come before
    // the hand-over that passes the block on.
    st.common = hand_over_block(level);
    st.platform.hand_over(level.module, st.common, loc::hand_over);
    return Place::menu_bar_loop;  // not reached: the hand-over either replaces us or raises
}

}  // namespace korva
