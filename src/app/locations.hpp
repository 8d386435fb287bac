// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The program loop's location numbers: memory that could not be had, in the
// work of the place the loop runs, or of an error screen.
#pragma once

#include "runtime/base/error.hpp"

namespace korva::loc {

inline constexpr Range program_range{500, 599};

inline constexpr Location allocation{500};
inline constexpr Location allocation_in_error{501};

static_assert(blocks_fit(program_range, {{allocation, 2}}));

}  // namespace korva::loc
