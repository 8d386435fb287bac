// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The main screen: title frame and menu bar on rows 1-3, status line on row
// 23, key-help line on row 24 and the credits panel; and the start-up screen
// under the title sequence.
#pragma once

#include <array>
#include <string_view>

#include "runtime/base/cp437.hpp"
#include "ui/state.hpp"

namespace korva {

inline constexpr std::array<std::string_view, 3> bar_titles = {"Ficheros"_cp, "Tabla Niveles"_cp,
                                                               "Configuración"_cp};
inline constexpr std::array<int, 3> bar_title_columns = {4, 15, 32};

// Clears the screen and draws the title frame with "[ KORVA-TEX ]" and the
// date; leaves apply_colour(14, 1).
void draw_title_frame(State& st);
void draw_main_screen(State& st);
// Titles, rows 23 and 24, highlight and credits panel, without clearing.
void redraw_menu_bar(State& st);
void draw_startup_screen(State& st);

}  // namespace korva
