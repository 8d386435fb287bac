// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The disk tool's and the report's location numbers: reading a disk's file,
// writing one.
#pragma once

#include "runtime/base/error.hpp"

namespace korva::loc {

inline constexpr Range classroom_range{1000, 1099};

inline constexpr Location classroom_read{1000};
inline constexpr Location classroom_write{1001};

static_assert(blocks_fit(classroom_range, {{classroom_read, 1}, {classroom_write, 1}}));

}  // namespace korva::loc
