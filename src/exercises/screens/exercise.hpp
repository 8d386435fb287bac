// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// What the exercise screens share: the location numbers of the modules'
// files, the widths of the shown lines, one exercise as the typing screens
// need it, the level's title and the lesson's window.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/content/kinds.hpp"
#include "exercises/screens/locations.hpp"
#include "runtime/base/error.hpp"
#include "ui/primitives.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

inline constexpr Location loc_lessons_read = loc::exercise_lessons;
inline constexpr Location loc_lesson_append = loc::exercise_lessons + 1;
inline constexpr Location loc_student_read = loc::exercise_student;
inline constexpr Location loc_student_write = loc::exercise_student + 1;
inline constexpr Location loc_stats_read = loc::exercise_key_stats;
inline constexpr Location loc_stats_write = loc::exercise_key_stats + 1;
inline constexpr Location loc_history_read = loc::exercise_key_history;
inline constexpr Location loc_history_write = loc::exercise_key_history + 1;

inline constexpr std::string_view review_name = "REPASO";
inline constexpr std::size_t drill_width = 60;
inline constexpr std::size_t speed_width = 74;
inline constexpr std::size_t speed_lines_per_page = 7;

// One exercise as the typing screens need it.
struct Exercise {
    std::string name;   // what goes into the files
    std::string title;
    std::string new_keys;
    std::vector<std::string> lines;  // drill lines, or the wrapped speed text
    std::optional<float> target;     // net keystrokes a minute to pass (none for an examination)
    ExerciseKind kind = ExerciseKind::drill;
    long long time_limit_ms = 0;     // a timed kind: the copy ends this long after the first key
    std::string confusion = {};      // the review: the key to be typed and the one it drills it with
};

// The console's clock in milliseconds (for the lesson's time).
long long now_ms(State& st);

// "Ejercicios de teclado", "Ejercicios Velocidad I" or "... II".
std::string level_title(int level);

// The frame, the help line and the lesson's window with its name (and
// title) on the top border.
void draw_lesson_window(State& st, int level, const Exercise& ex, std::string_view help, WindowSpec window,
                        bool with_title);

}  // namespace korva::exercises
