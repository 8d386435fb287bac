// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The window every error is shown in, by the front end's error screens and by
// the exercise modules alike: "[ TRATAMIENTO DE ERRORES ]" with the error
// number, its location, the module and the message, and the blinking prompt.
#pragma once

#include <string_view>

#include "runtime/base/error.hpp"
#include "ui/state.hpp"

namespace korva {

struct ErrorMessage {
    std::string_view first;   // row 15
    std::string_view second;  // row 16, empty when none
};

// Closes the open files (without committing a file being written), draws the
// window over whatever the screen shows and waits for a key, which it returns.
Key show_error_window(State& st, const RunError& error, std::string_view module, ErrorMessage message);

}  // namespace korva
