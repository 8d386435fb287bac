// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The records' location numbers: the student record's read and save number
// their steps from their first number (open, the seven fields, close), the
// lesson fields are numbered in order, and the settings' load and save
// number their steps from theirs (open, the six fields, close).
#pragma once

#include "runtime/base/error.hpp"

namespace korva::loc {

inline constexpr Range student_records_range{300, 339};
inline constexpr Range configuration_range{400, 429};
inline constexpr Range course_settings_range{600, 609};

inline constexpr Location read_student_record{300};
inline constexpr Location write_student_record{310};
inline constexpr Location lesson_fields{330};
inline constexpr Location load_configuration{410};
inline constexpr Location save_configuration{420};
inline constexpr Location read_course_settings{600};
inline constexpr Location write_course_settings{601};

static_assert(blocks_fit(student_records_range,
                         {{read_student_record, 9}, {write_student_record, 9}, {lesson_fields, 8}}));
static_assert(blocks_fit(configuration_range, {{load_configuration, 8}, {save_configuration, 8}}));
static_assert(blocks_fit(course_settings_range, {{read_course_settings, 1}, {write_course_settings, 1}}));

}  // namespace korva::loc
