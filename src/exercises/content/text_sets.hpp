// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The texts of each text set, one content file each; speed_texts() and
// exam_text_for() choose among them. Within the course's content only.
#pragma once

#include <span>

#include "exercises/content/speed_text.hpp"

namespace korva::exercises::text_sets {

std::span<const SpeedText> spain_level2();
std::span<const SpeedText> spain_level3();
std::span<const SpeedVariant> spain_exams();

// The Americas' texts: the same lessons (names, targets, lengths) as Spain's.
std::span<const SpeedText> america_level2();         // VELOC1-01 .. VELOC1-12
std::span<const SpeedText> america_level3_first();   // VELOC2-01 .. VELOC2-06
std::span<const SpeedText> america_level3_second();  // VELOC2-07 .. VELOC2-12
std::span<const SpeedVariant> america_exams();

}  // namespace korva::exercises::text_sets
