// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The settings screens' location numbers: the hand-over to a module, and
// the file listing's directory command, then reading "ascii" (open, a line,
// close).
#pragma once

#include "runtime/base/error.hpp"

namespace korva::loc {

inline constexpr Range settings_range{430, 499};

inline constexpr Location hand_over{430};
inline constexpr Location list_command{440};
inline constexpr Location read_listing{441};

static_assert(blocks_fit(settings_range, {{hand_over, 1}, {list_command, 1}, {read_listing, 3}}));

}  // namespace korva::loc
