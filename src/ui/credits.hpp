// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The green credits panel on the right of the main screen.
#pragma once

#include "ui/state.hpp"

namespace korva {

// Draws the panel (rows 4-21, columns 50-80); leaves apply_colour(15, 1).
void draw_credits_panel(State& st);

}  // namespace korva
