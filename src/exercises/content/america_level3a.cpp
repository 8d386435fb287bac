// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/content/text_sets.hpp"

namespace korva::exercises::text_sets {

// Until the Americas' own texts are written, Spain's.
std::span<const SpeedText> america_level3_first() { return spain_level3().first(6); }

}  // namespace korva::exercises::text_sets
