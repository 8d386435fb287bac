// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "runtime/base/number.hpp"

namespace korva {
namespace {

// Checks the conversions between single-precision numbers and BASIC text. number_text is compared
// with a table of printed forms, value_of with a table of texts that may hold more than a number,
// and parse_number with strtod. The two readers differ on purpose: value_of takes the leading
// number and gives 0 where there is none, while parse_number accepts a whole item or nothing.
struct Printed {
    float value;
    const char* text;
};

TEST(NumberText, PrintsSinglesAsBasicDoes) {
    // A number that is not negative gets a blank in the sign's place, and each text ends in a
    // blank. Seven digits fit, so 1234567 prints in full, but 12345678 is rounded to 1.234568E+07.
    // Minus zero prints without its sign.
    const Printed cases[] = {
        {5, " 5 "},
        {-2.5f, "-2.5 "},
        {0, " 0 "},
        {7.5f, " 7.5 "},
        {0.5f, " .5 "},
        {1234567, " 1234567 "},
        {12345678, " 1.234568E+07 "},
        {1e-4f, " 1E-04 "},
        {0.001f, " .001 "},
        {100, " 100 "},
        {1.0f / 3.0f, " .3333333 "},
        {-1e20f, "-1E+20 "},
        {-0.0f, " 0 "},
        {0.00123456f, " 1.23456E-03 "},
        {9999999, " 9999999 "},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << "value " << c.value;
}

struct Read {
    const char* text;
    float value;
};

TEST(ValueOf, ReadsTheLeadingNumber) {
    // Reading stops at the first character that cannot continue the number, so an exponent letter
    // without digits is left out: "1e" gives 1.
    const Read cases[] = {
        {"  12abc", 12}, {"", 0},       {"abc", 0},       {"-3", -3},   {"7.5", 7.5f},
        {"1E3", 1000},   {" .5", 0.5f}, {"100.5", 100.5f}, {"1e", 1},    {"-", 0},
        {"2.5E-1x", 0.25f},
    };
    for (const auto& c : cases) EXPECT_EQ(value_of(c.text), c.value) << "text \"" << c.text << "\"";
}

// A whole number item: the value strtod gives (D as an exponent too), or
// nothing for what is not one number or passes a single's range.
TEST(ParseNumber, GivesStrtodsValueForAWholeNumberOnly) {
    auto by_strtod = [](std::string text) -> std::optional<float> {
        for (char& c : text)
            if (c == 'D' || c == 'd') c = 'e';
        double v = std::strtod(text.c_str(), nullptr);
        // The range is tested on the double before it is narrowed: 3.4028236e38 gives nothing. Too
        // small is no error, so 1e-400 still yields a number.
        if (!std::isfinite(v) || std::fabs(v) > 3.402823466e38) return std::nullopt;
        return static_cast<float>(v);
    };
    // 16777217 is 2^24 + 1, which a single cannot hold; it and the long fractions test the
    // rounding.
    for (std::string text : {"0", "300", "-7", "+5", ".5", "5.", "1.50", "270.25", "1E3", "1d3", "2.5D-2", "1e+5",
                             "3.4028235e38", "3.4028236e38", "1e39", "1e-45", "1e-400", "0.1000000000000000055511151231257827",
                             "16777217", "123456789012345678901234567890123456789012345678901234567890123456789"}) {
        SCOPED_TRACE(text);
        std::optional<float> got = parse_number(text);
        std::optional<float> want = by_strtod(text);
        // Must be an ASSERT: the lines below read *want after testing only got.
        ASSERT_EQ(got.has_value(), want.has_value());
        if (got) {
            // Compares the bits, so a last-place difference or a zero with the wrong sign fails.
            EXPECT_EQ(std::memcmp(&*got, &*want, sizeof(float)), 0) << *got << " vs " << *want;
        }
    }
    // strtod would read a number from " 5", "0x10" or "inf", so these are checked apart from the
    // comparison above.
    for (std::string text : {"", " 5", "5 ", "1e", "e5", "--5", "5-", "1,5", "0x10", "inf", "nan", "."})
        EXPECT_FALSE(parse_number(text).has_value()) << text;
}

}  // namespace
}  // namespace korva
