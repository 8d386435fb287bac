// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/base/text_format.hpp"

#include <cstdio>

namespace korva {

// The buffer holds the longest long long, 20 characters with its sign, and the closing zero. A
// minus counts as one of the two places, so -5 gives "-5".
std::string two_digits(long long v) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", v);
    return text;
}

// Cutting first and then resizing covers both cases: "abc" becomes "ab" at width 2 and "abc  " at
// width 5.
std::string fitted(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string right_aligned(std::string_view text, std::size_t width) {
    std::string out;
    // The sizes are unsigned, so without this test a text wider than `width` would wrap the
    // subtraction to a huge count.
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out += text;
    return out;
}

std::string right_aligned(long long v, std::size_t width) { return right_aligned(std::to_string(v), width); }

std::string trimmed(std::string_view text) {
    auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string(text);
    auto last = text.find_last_not_of(' ');
    // `last` is the place of a kept character, hence the + 1: " ab " has first 1 and last 2, so
    // two characters.
    return std::string(text.substr(first, last - first + 1));
}

std::string two_decimals(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

}  // namespace korva
