// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The exercise modules: what runs between the front end's hand-over and the
// hand back. Level 1 offers the key drills, levels 2 and 3 the speed texts;
// a finished lesson is recorded and its results shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/levels.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

// The module file the front end starts for a level, as the error window
// names it.
std::string module_name(int level);

// Runs the level until the student has finished a lesson (recorded, results
// seen) or left with Esc. A run-time error is shown on the module's error
// window; then it returns too. Every way out ends in the hand back.
void run_level(State& st, int level);

// The same without the error window: run-time errors propagate (for tests).
void run_level_unguarded(State& st, int level);

}  // namespace korva::exercises
