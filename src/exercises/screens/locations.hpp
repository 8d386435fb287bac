// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The exercise modules' location numbers: memory, then the lesson file, the
// student record, the per-key counts and the key history, each read and then written; the
// lesson end another program left half done.
#pragma once

#include "runtime/base/error.hpp"

namespace korva::loc {

inline constexpr Range exercises_range{900, 989};

inline constexpr Location exercise_memory{900};
inline constexpr Location exercise_lessons{910};      // 910 read, 911 append
inline constexpr Location exercise_student{920};      // 920 read, 921 write
inline constexpr Location exercise_key_stats{930};    // 930 read, 931 write
inline constexpr Location exercise_key_history{940};  // 940 read, 941 write
inline constexpr Location exercise_lesson_end{950};   // a half-done lesson end finished at the start
inline constexpr Location read_own_texts{960};        // the teacher's texts in TEXTOS

static_assert(blocks_fit(exercises_range, {{exercise_memory, 1},
                                           {exercise_lessons, 2},
                                           {exercise_student, 2},
                                           {exercise_key_stats, 2},
                                           {exercise_key_history, 2},
                                           {exercise_lesson_end, 1},
                                           {read_own_texts, 1}}));

}  // namespace korva::loc
