// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The menu bar: the resting state of the program, choosing one of the three
// titles whose menus open below it.
#pragma once

#include "ui/place.hpp"
#include "ui/state.hpp"

namespace korva {

// The main screen with no pull-down open. Returns the menu of the title
// chosen, or the quit question (Esc).
Place menu_bar_loop(State& st);

}  // namespace korva
