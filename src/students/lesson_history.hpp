// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// "Consultar lecciones": the student's name and start date and a table of
// every lesson in "CURSO.INF", eleven to a page.
#pragma once

#include <string>

#include "ui/place.hpp"
#include "ui/state.hpp"

namespace korva {

// Ends by drawing the main screen; the Files menu opens again.
Place show_lesson_history(State& st);
// "Pulsa (ENTER)" on row 21; waits for Enter or Esc (every other key beeps)
// and returns which.
Key wait_page_key(State& st);

}  // namespace korva
