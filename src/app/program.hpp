// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The program loop: runs the place each screen names as the next one.
#pragma once

#include "app/locations.hpp"
#include "ui/place.hpp"
#include "ui/state.hpp"

namespace korva {

// A run-time error with no error screen to take it (none installed yet, or
// one already showing): the program ends with a short report.
struct FatalError {
    RunError error;
};

// Runs from `first` until the program ends; throws FatalError.
void run_program(State& st, Place first = Place::start_up);

// What a device time-out does: retried, or on to the error screen.
TimeoutHandler timeout_retry(State& st);
// Wires the device time-out retry of the files to the error screens.
void install_timeout_retry(State& st);

}  // namespace korva
