// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Small text formatting helpers shared by the screens and the records: fixed
// widths, right alignment, two-digit fields and numbers without blanks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korva {

// `v` in at least two digits, zero-padded: "07", "42", "123".
std::string two_digits(long long v);

// `text` cut or padded with blanks to exactly `width` characters.
std::string fitted(std::string_view text, std::size_t width);

// `text` with blanks before it up to `width` characters; a wider text whole.
std::string right_aligned(std::string_view text, std::size_t width);
std::string right_aligned(long long v, std::size_t width);

// `text` without the blanks at its ends.
std::string trimmed(std::string_view text);

// `v` with exactly two decimals: "14.19".
std::string two_decimals(float v);

}  // namespace korva
