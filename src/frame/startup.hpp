// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Start-up: a fresh start or a module's return, the settings, the start-up
// screen and title, and the common entry into the main menu.
#pragma once

#include "ui/place.hpp"
#include "ui/state.hpp"

namespace korva {

// A module's return goes straight to the main menu; otherwise the settings
// are loaded (with no error screen yet) and the start-up error screen is
// installed.
Place start_up(State& st);
// The restart point: settings again, date, start-up screen; then the title.
Place start_up_restart(State& st);
Place enter_main_menu(State& st);

// dd-mm-yyyy from the system's mm-dd-yyyy.
std::string day_month_year(const std::string& system_date);

}  // namespace korva
