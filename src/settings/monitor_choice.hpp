// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The colour-or-monochrome choice offered when the title is ended with "C".
#pragma once

#include "ui/place.hpp"
#include "ui/state.hpp"

namespace korva {

// Sets and saves `monitor_mode` on a choice; Esc leaves the file alone.
// Either way the main menu comes next.
Place startup_monitor_choice(State& st);

}  // namespace korva
