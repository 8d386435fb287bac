// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The run-time services' location numbers: the console's checks.
#pragma once

#include "runtime/base/error.hpp"

namespace korva::loc {

inline constexpr Range console_range{100, 199};

inline constexpr Location number_overflow{100};
inline constexpr Location set_colour{101};
inline constexpr Location move_cursor{102};
inline constexpr Location soft_key{103};
inline constexpr Location tone{104};
inline constexpr Location repeat_char{105};
inline constexpr Location wait_keys{106};

static_assert(blocks_fit(console_range, {{number_overflow, 1}, {set_colour, 1}, {move_cursor, 1}, {soft_key, 1},
                                         {tone, 1}, {repeat_char, 1}, {wait_keys, 1}}));

}  // namespace korva::loc
