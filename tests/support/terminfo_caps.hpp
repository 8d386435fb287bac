// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The capabilities of a named terminal, for the frame writer's tests.
#pragma once

#include <optional>

#include "runtime/terminal/terminfo.hpp"

namespace korva::terminfo {

// The capabilities of the terminal named `term`, read from the terminfo
// database and let go again (the entry loaded for the program's terminal, if
// any, is kept); nothing when it is unknown.
std::optional<Caps> caps_of(const char* term);

}  // namespace korva::terminfo
