// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include <string>

#include "runtime/base/number.hpp"

namespace korva {
namespace {

struct Printed {
    float value;
    const char* text;
};

TEST(NumberText, PrintsSinglesAsBasicDoes) {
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
    const Read cases[] = {
        {"  12abc", 12}, {"", 0},       {"abc", 0},       {"-3", -3},   {"7.5", 7.5f},
        {"1E3", 1000},   {" .5", 0.5f}, {"100.5", 100.5f}, {"1e", 1},    {"-", 0},
        {"2.5E-1x", 0.25f},
    };
    for (const auto& c : cases) EXPECT_EQ(value_of(c.text), c.value) << "text \"" << c.text << "\"";
}

}  // namespace
}  // namespace korva
