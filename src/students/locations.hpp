// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The student screens' location numbers: opening and closing the lesson
// history (its fields are the records').
#pragma once

#include "runtime/base/error.hpp"

namespace korva::loc {

inline constexpr Range students_range{340, 399};

inline constexpr Location open_lessons{340};
inline constexpr Location close_lessons{341};

static_assert(blocks_fit(students_range, {{open_lessons, 1}, {close_lessons, 1}}));

}  // namespace korva::loc
