// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The error screens: every run-time error after start-up has installed one
// shows the error number, its location and a Spanish message, waits for a key
// and continues at a safe place.
#pragma once

#include "runtime/base/error.hpp"
#include "ui/place.hpp"
#include "ui/state.hpp"

namespace korva {

// Shows the screen of the variant installed in `st.errors.screen` and returns
// where the program goes on: the menu bar, or start-up's restart point; Esc
// on the start-up variant ends the program with the short report instead
// (Place::end_with_report).
Place show_error_screen(State& st, const RunError& error);

// A device time-out: counts it in `printer_retries`; true to try the failing
// operation again (silently up to the 24th, after the question on the 25th
// when the answer is "S" or "s"), false to show the error screen.
bool retry_device_timeout(State& st, const RunError& error);

}  // namespace korva
