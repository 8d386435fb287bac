// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Tables indexed by an enum: the check that row i is the row of id i, so
// that looking a row up by its id is an index.
#pragma once

#include <array>
#include <cstddef>

namespace korva {

template <class Row, std::size_t N, class Id>
constexpr bool rows_follow_ids(const std::array<Row, N>& rows, Id Row::*id) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].*id) != i) return false;
    return true;
}

}  // namespace korva
