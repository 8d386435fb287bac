// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Building the exercise a menu entry stands for: a drill lesson, the review
// of the keys missed most, or a speed text wrapped into lines.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "exercises/screens/exercise.hpp"
#include "exercises/screens/lesson_menu.hpp"
#include "exercises/model/typing.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

// The exercise of entry `index` of the level's menu. Nothing when it is the
// review and no key has been missed yet (the student is told so).
std::optional<Exercise> exercise_of(State& st, int level, std::size_t index);
// The same, for entry `index` of `lines`, which may be a teacher's text.
std::optional<Exercise> exercise_of(State& st, int level, const std::vector<MenuLine>& lines, std::size_t index);

// Each speed lesson of `lines` titled with the text it gives next (its texts
// come in turn as it is finished again).
void title_next_texts(State& st, int level, std::vector<MenuLine>& lines);

// The typing of an exercise: corrections in the speed texts only.
Typing typing_for(const Exercise& ex);

}  // namespace korva::exercises
