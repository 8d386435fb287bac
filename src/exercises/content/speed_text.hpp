// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A speed lesson's texts: plain data, code page 437 bytes.
#pragma once

#include <span>
#include <string_view>

namespace korva::exercises {

struct SpeedVariant {
    std::string_view title;  // at most 34 characters
    std::string_view text;   // one paragraph, single blanks, no line breaks
};

struct SpeedText {
    std::string_view name;   // "VELOC1-01" .. for level 2, "VELOC2-01" .. for level 3
    std::string_view title;  // the first text's; at most 34 characters
    std::string_view text;   // the first text: one paragraph, single blanks, no line breaks
    float target;            // net keystrokes per minute needed to pass
    std::span<const SpeedVariant> others = {};  // further texts of the same difficulty
};

}  // namespace korva::exercises
