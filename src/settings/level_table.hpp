// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The "Tabla Niveles" pull-down: choosing a level fills the common block and
// hands control to that level's exercise module.
#pragma once

#include <array>
#include <string_view>

#include "ui/place.hpp"
#include "ui/state.hpp"

namespace korva {

struct Level {
    std::string_view entry;  // 26 characters
    float exercise_level;
    float level_parameter;
    const char* module;
};

inline constexpr std::array<Level, 3> level_table = {{
    {"1 Ejercicios de teclado   ", 1, 0, "nivel-i.tbc"},
    {"2 Ejercicios Velocidad I  ", 2, 60, "nivel-ii.tbc"},
    {"3 Ejercicios Velocidad II ", 3, 80, "nivel-ii.tbc"},
}};

// Returns only to go to the menu bar (Esc) or a neighbouring title's menu;
// a chosen level replaces the program with its module.
Place level_table_menu(State& st);

}  // namespace korva
