// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "frame/startup.hpp"

#include "runtime/console/key_texts.hpp"
#include "ui/main_screen.hpp"

namespace korva {

// Swaps the first two fields, each taken with its dash, and adds the last four characters:
// "07-15-2026" gives "15-" + "07-" + "2026". The text must have that fixed layout.
std::string day_month_year(const std::string& system_date) {
    return system_date.substr(3, 3) + system_date.substr(0, 3) + system_date.substr(system_date.size() - 4);
}

Place start_up(State& st) {
    if (st.common.entry_marker == module_return_marker) return Place::enter_main_menu;
    load_configuration(st.records.config, st.files);
    st.con.hide_soft_keys();
    st.errors.screen = ErrorScreen::startup;
    return Place::start_up_restart;
}

Place start_up_restart(State& st) {
    load_configuration(st.records.config, st.files);
    st.errors.history_flag = "N";
    st.date_text = day_month_year(st.con.system_date());
    draw_startup_screen(st);
    return Place::title_sequence;
}

// Reached from the title and also directly from start_up on a module's return, which skips
// start_up_restart. It therefore sets the date and loads the settings itself.
Place enter_main_menu(State& st) {
    st.con.hide_soft_keys();
    st.errors.screen = ErrorScreen::main;
    st.date_text = day_month_year(st.con.system_date());
    st.con.define_soft_key(1, key::f1_text);
    load_configuration(st.records.config, st.files);
    // Set before the drawing so that the bar agrees with the level table menu opened next.
    st.menu.bar_selection = 2;
    draw_main_screen(st);
    return Place::level_table_menu;
}

}  // namespace korva
