// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The end of a lesson: recorded in the modules' files, then its results
// shown with the chart of the level's last lessons and the keys missed.
#pragma once

#include "exercises/exercise.hpp"
#include "exercises/typing.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

// Records a finished lesson: the lesson file, the per-key counts, and the
// student record when it is passed; then the results.
void finish(State& st, int level, const Exercise& ex, const Typing& t);

}  // namespace korva::exercises
