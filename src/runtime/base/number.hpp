// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Numbers as text: the printed form of a single-precision value and the value
// of a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korva {

// Sign place (minus or blank), up to seven significant digits without trailing
// zeros (no point for whole values, no zero before the point), an exponent
// part when plain digits do not fit, then one blank: " 5 ", "-2.5 ", " .5 ",
// " 1E+07 ".
std::string number_text(float value);

// Leading blanks are skipped; reading stops at the first character that cannot
// continue a number; an empty or non-numeric text is 0.
float value_of(std::string_view text);

// The whole text as exactly one decimal number of the forms value_of reads:
// an optional sign, digits with at most one point (at least one digit), an
// optional exponent part (E, e, D or d, an optional sign, digits); no blanks,
// no other notation; the value must be finite in single precision. Anything
// else is no number.
std::optional<float> parse_number(std::string_view text);

}  // namespace korva
