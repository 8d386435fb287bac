// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "settings/monitor_choice.hpp"

#include <array>

#include "ui/pulldown.hpp"

namespace korva {

namespace {
constexpr std::array<std::string_view, 2> monitor_entries = {"Color    ", "Monocromo"};
const Menu monitor_pulldown{{.top = 6, .left = 1, .height = 2, .width = 12, .foreground = 7, .background = 1},
                            monitor_entries};
}  // namespace

Place startup_monitor_choice(State& st) {
    Configuration& config = st.records.config;
    // The choice itself is drawn in the monochrome attributes.
    config.monitor_mode = "M";
    // bar_selection is 0 during start-up, so Left and Right only beep here.
    MenuChoice choice = open_menu(st, monitor_pulldown);
    if (choice.entry == 0) return Place::enter_main_menu;
    load_configuration(config, st.files);
    config.monitor_mode = choice.entry == 1 ? "C" : "M";
    save_configuration(config, st.files, monitor_mode_field);
    return Place::enter_main_menu;
}

}  // namespace korva
