// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The lesson's introduction: its new keys named with their fingers and lit on
// the keyboard.
#pragma once

#include "exercises/screens/exercise.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

// False: the student went back to the menu with Esc.
bool introduce(State& st, int level, const Exercise& ex);

}  // namespace korva::exercises
