// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The course's tables as the tests look at them whole: every examination
// text, and the AltGr key among the drawn keys.
#pragma once

#include <vector>

#include "exercises/content/course.hpp"
#include "exercises/content/keyboard.hpp"

namespace korva::exercises {

// A set's examination texts in the order exam_text_for gives them, one turn of
// it (a test fails when the texts do not come round again).
std::vector<SpeedVariant> exam_texts(TextSet set = TextSet::es);

// The AltGr key of control_keys().
const KeyCap& altgr_key();

}  // namespace korva::exercises
