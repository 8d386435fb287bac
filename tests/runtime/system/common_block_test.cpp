// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The common block as the environment hands it over, and the number forms it
// is read in.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "runtime/base/number.hpp"
#include "runtime/system/platform.hpp"

namespace korva {
namespace {

// Feeds 5000 random short texts to the loose reader value_of and the strict parse_number, then
// sends random floats through number_text and back. The generator has a fixed seed, so a failing
// text comes up again on the next run.
TEST(NumberForms, GeneratedTextsAgreeWithTheFileReadingAndPrintedNumbersComeBack) {
    std::mt19937 rng(555);
    std::uniform_int_distribution<int> length(0, 12), pick(0, 23);
    // The upper bound 23 in pick is the last index of these 24 characters. Change both together,
    // or the indexing leaves the string.
    const std::string alphabet = "0123456789..--++EeDdx  ,";
    int accepted = 0;
    for (int i = 0; i < 5000; ++i) {
        std::string text(static_cast<std::size_t>(length(rng)), ' ');
        for (char& c : text) c = alphabet[static_cast<std::size_t>(pick(rng))];
        float loose = value_of(text);
        EXPECT_TRUE(std::isfinite(loose)) << text;
        if (auto strict = parse_number(text)) {
            ++accepted;
            // The strict form is one the file reading reads the same way.
            EXPECT_EQ(*strict, loose) << text;
            // A text the strict form accepts must also work as one field of a block, so it cannot
            // contain a blank: three copies joined by single blanks have to give exactly three
            // numbers.
            auto block = parse_common_block(text + " " + text + " " + text);
            ASSERT_TRUE(block.has_value()) << text;
            EXPECT_EQ(block->level_parameter, *strict);
        }
        if (auto block = parse_common_block(text)) {
            EXPECT_TRUE(std::isfinite(block->entry_marker)) << text;
        }
    }
    // Guards against an empty success: if parse_number refused nearly everything, the checks
    // inside the if would hardly run.
    EXPECT_GT(accepted, 200);

    // Every printed number is read back strictly, to its seven digits.
    std::uniform_real_distribution<float> exponent(-40, 38), mantissa(-10, 10);
    for (int i = 0; i < 3000; ++i) {
        // The product can exceed the largest float, about 3.4e38, and become infinite; such values
        // are skipped. At the low end it reaches denormals.
        float v = mantissa(rng) * std::pow(10.0f, exponent(rng));
        if (!std::isfinite(v)) continue;
        std::string printed = number_text(v);
        // Drops a leading blank, if there is one, and the last character. For a printed " 5 " this
        // is substr(1, 1), for "-5 " it is substr(0, 2).
        auto back = parse_number(printed.substr(printed[0] == ' ' ? 1 : 0, printed.size() - 1 - (printed[0] == ' ')));
        ASSERT_TRUE(back.has_value()) << printed;
        // The absolute part of the tolerance matters near zero, where the relative part is smaller
        // than the spacing of denormal floats.
        EXPECT_NEAR(*back, v, std::fabs(v) * 1e-6f + 1e-38f) << printed;
    }
}

TEST(CommonBlock, OnlyDecimalNumbersWithSingleBlanks) {
    // Among the refused rows, 1e39 is too large for a float and "6O" ends in a letter, not a zero.
    const struct {
        const char* text;
        bool accepted;
        CommonBlock block;
    } cases[] = {
        {"555 2 60", true, {555, 2, 60}},
        {"1991 1 0", true, {1991, 1, 0}},
        {" 555 3 80 ", true, {555, 3, 80}},
        {"-2.5 .5 1E+07", true, {-2.5f, 0.5f, 1e7f}},
        {"5.55e2 2 60", true, {555, 2, 60}},
        {"0x22b 2 60", false, {}},
        {"555 0x2 60", false, {}},
        {"555  2 60", false, {}},
        {"555\t2 60", false, {}},
        {"555 2 60\n", false, {}},
        {"inf 2 60", false, {}},
        {"nan 2 60", false, {}},
        {"555 2 1e39", false, {}},
        {"555 2 60 0", false, {}},
        {"555 2", false, {}},
        {"555 2 6O", false, {}},
        {"+555 2 60", true, {555, 2, 60}},
        {"555. 2 60", true, {555, 2, 60}},
        {". 2 60", false, {}},
        {"1e 2 60", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        auto block = parse_common_block(c.text);
        ASSERT_EQ(block.has_value(), c.accepted) << '"' << c.text << '"';
        if (!block) continue;
        EXPECT_EQ(block->entry_marker, c.block.entry_marker) << c.text;
        EXPECT_EQ(block->exercise_level, c.block.exercise_level) << c.text;
        EXPECT_EQ(block->level_parameter, c.block.level_parameter) << c.text;
    }
}

TEST(CommonBlock, TheFormatIsReadBackAsTheSameNumbers) {
    EXPECT_EQ(format_common_block({555, 2, 60}), "555 2 60");
    EXPECT_EQ(format_common_block({1991, 1, 0}), "1991 1 0");
    EXPECT_EQ(format_common_block({1, 2.5f, -3}), "1 2.5 -3");
    std::mt19937 rng(1991);
    std::uniform_real_distribution<float> any(-1e6f, 1e6f);
    std::uniform_int_distribution<int> scale(-30, 30);
    for (int i = 0; i < 2000; ++i) {
        // The first value stays below 1e36 in size, so it is finite, while the third is a
        // reciprocal with a long fraction.
        const CommonBlock block{any(rng) * std::pow(10.0f, static_cast<float>(scale(rng))), any(rng), 1.0f / any(rng)};
        const std::string text = format_common_block(block);
        auto back = parse_common_block(text);
        ASSERT_TRUE(back) << text;
        // Equality is exact here, so the format must write enough digits to identify the float,
        // more than the seven of number_text.
        EXPECT_EQ(back->entry_marker, block.entry_marker) << text;
        EXPECT_EQ(back->exercise_level, block.exercise_level) << text;
        EXPECT_EQ(back->level_parameter, block.level_parameter) << text;
    }
}

}  // namespace
}  // namespace korva
