// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The "Tabla Niveles" pull-down: choosing a level fills the common block and
// hands control to that level's exercise module.
#pragma once

#include "ui/place.hpp"
#include "ui/state.hpp"

namespace korva {

// Returns only to go to the menu bar (Esc) or a neighbouring title's menu;
// a chosen level replaces the program with its module.
Place level_table_menu(State& st);

}  // namespace korva
