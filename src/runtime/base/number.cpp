// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/base/number.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korva {

// Turns single-precision numbers into text and text back into numbers, with no state shared
// between calls. number_text rounds to seven significant digits, then picks plain digits or an
// exponent form, with a sign place in front and a blank behind. value_of accepts that text again,
// as it skips leading blanks and stops at the first character that does not fit. parse_number
// wants the whole text to be one number and refuses blanks. Beyond the single range value_of gives
// the nearest limit, parse_number nothing.
std::string number_text(float value) {
    // Negative zero gets the blank too, so it reads the same as zero.
    std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    double v = std::fabs(static_cast<double>(value));
    if (v == 0 || !std::isfinite(v)) return sign + (std::isfinite(v) ? "0" : "1.701412E+38") + " ";

    // Seven significant digits: "d.dddddde[+-]xx".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", v);
    std::string mantissa(buf, 8);  // d.dddddd
    // Index 8 holds the "e", so the exponent's sign is at 9. Any carry from rounding is already in
    // it.
    int exponent = std::atoi(buf + 9);
    std::string digits = mantissa.substr(0, 1) + mantissa.substr(2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int n = static_cast<int>(digits.size());

    std::string body;
    // Plain digits while the value needs at most seven digit places:
    // whole values below 10^7 and fractions down to 0.001.
    bool plain = exponent < 7 && exponent >= -3 && (n - exponent - 1) <= 7;
    // 0.00123 has n = 3 and exponent -3, so 5 decimal places, and stays plain as ".00123";
    // 0.00123456 would need 8 and becomes "1.23456E-03".
    if (plain) {
        if (exponent >= 0) {
            if (n <= exponent + 1) {
                // 1200 has digits "12" and exponent 3: two zeros are put back.
                body = digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
            } else {
                // 12.5 has digits "125" and exponent 1: the point goes after two digits.
                body = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                       digits.substr(static_cast<std::size_t>(exponent + 1));
            }
        } else {
            // No zero stands before the point: 0.05, with exponent -2, gives ".05".
            body = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        body = digits.substr(0, 1);
        if (n > 1) body += "." + digits.substr(1);
        char exp_part[16];
        std::snprintf(exp_part, sizeof exp_part, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        body += exp_part;
    }
    return sign + body + " ";
}

float value_of(std::string_view text) {
    std::size_t i = 0;
    auto blank = [&](std::size_t k) { return k < text.size() && (text[k] == ' ' || text[k] == '\t'); };
    while (blank(i)) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') number += text[i++], digits = true;
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') number += text[i++], digits = true;
    }
    // A sign or a point alone is no number and counts as 0.
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t k = i + 1;
        // Written as "e" whatever the letter was, because strtod does not know "D".
        std::string exp = "e";
        if (k < text.size() && (text[k] == '-' || text[k] == '+')) exp += text[k++];
        std::size_t start = k;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') exp += text[k++];
        // The exponent counts only when it has digits: "2E" is 2, "12D3" is 12000.
        if (k > start) number += exp;
    }
    double v = std::strtod(number.c_str(), nullptr);
    // Limits the value before the cast, which has no defined result for a double outside the float
    // range; "1E40" gives the largest float.
    if (std::fabs(v) > 3.402823466e38) v = v < 0 ? -3.402823466e38 : 3.402823466e38;
    return static_cast<float>(v);
}

std::optional<float> parse_number(std::string_view text) {
    auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false;
    while (digit(i)) ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (digit(i)) ++i, digits = true;
    }
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        // Stricter than value_of: "2E" is refused, not read as 2.
        if (!digit(i)) return std::nullopt;
        while (digit(i)) ++i;
    }
    if (i != text.size()) return std::nullopt;
    // from_chars rounds as strtod does, without its locale and copy: the
    // same double, far quicker (years of lessons are read at a start).
    char number[64];
    if (text.size() < sizeof number) {
        std::size_t n = 0;
        // from_chars takes no leading plus, so that one is dropped, while a plus in the exponent
        // stays: "+1D+5" becomes "1e+5".
        for (char c : text)
            if (c != '+' || n != 0) number[n++] = c == 'D' || c == 'd' ? 'e' : c;
        double v = 0;
        auto [end, ec] = std::from_chars(number, number + n, v);
        if (ec == std::errc() && end == number + n) {
            if (!std::isfinite(v) || std::fabs(v) > 3.402823466e38) return std::nullopt;
            return static_cast<float>(v);
        }
    }
    // Reached by texts of 64 characters or more and by those from_chars reports as out of range.
    // The copy also gives strtod the closing zero byte that a string_view need not have.
    std::string copy(text);
    for (char& c : copy)
        if (c == 'D' || c == 'd') c = 'e';
    double v = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(v) || std::fabs(v) > 3.402823466e38) return std::nullopt;
    return static_cast<float>(v);
}

}  // namespace korva
