// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The frame screens' location numbers.
#pragma once

#include "runtime/base/error.hpp"

namespace korva::loc {

inline constexpr Range frame_range{200, 299};

inline constexpr Location dos_shell{250};

static_assert(blocks_fit(frame_range, {{dos_shell, 1}}));

}  // namespace korva::loc
