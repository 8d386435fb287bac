// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The "Configuración" pull-down, the configuration display and its
// "Modificar" submenu, which changes one setting at a time in place and saves
// the file after every change.
#pragma once

#include "ui/place.hpp"
#include "ui/state.hpp"

namespace korva {

// Visualizar leads to the display in view mode, Actualizar to the display in
// update mode; Esc to the menu bar.
Place configuration_menu(State& st);

enum class DisplayMode {
    view,    // waits for a key, then erases the display
    update,  // leaves the display on the screen for the submenu
};
void show_configuration(State& st, DisplayMode mode);
// The display in view mode, then the configuration pull-down again.
Place view_configuration(State& st);
// The display in update mode, then its "Modificar" submenu.
Place update_configuration(State& st);

// Runs until Esc (the main screen, then the configuration pull-down) or a
// move to a neighbouring title.
Place modify_menu(State& st);

// Each waits for its key (H/V, C/M), sets its field and shows the new value.
void choose_adapter(State& st);
void choose_monitor(State& st);
// Each reads typed numbers until one is in its range, and stores it.
void enter_error_penalty(State& st);
void enter_error_message(State& st);

}  // namespace korva
