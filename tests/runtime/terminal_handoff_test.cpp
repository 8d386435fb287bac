// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The terminal's hand-over text: what one program leaves in the environment
// for the program exec puts in its place.
#include "runtime/terminal_handoff.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace korva {
namespace {

using namespace std::string_literals;

TerminalHandoff sample() {
    TerminalHandoff h;
    // The round trip is checked with memcmp over the whole struct, so the fields not set below,
    // and any padding, need known bytes.
    std::memset(&h.mode, 0, sizeof h.mode);
    h.mode.c_lflag = ICANON | ECHO | ISIG;
    h.mode.c_cc[VINTR] = 3;
    // Every byte value, and the escape character itself.
    for (int b = 0; b < 256; ++b) h.keys += static_cast<char>(b);
    // Were the percent sign not escaped itself, the typed text %41 would come back as the letter
    // A.
    h.keys += "%%41 \r\n\x1b[A";
    return h;
}

TEST(TerminalHandoff, TheTextGivesBackTheModeAndEveryKeyByte) {
    TerminalHandoff h = sample();
    std::string text = format_terminal_handoff(h, 4242, 1000);
    EXPECT_EQ(text.find('\0'), std::string::npos) << "fit for the environment";
    EXPECT_EQ(text.rfind("1 4242 1000 ", 0), 0u);
    // Read 500 after it was written at 1000, so the keys still have to count as fresh.
    auto back = parse_terminal_handoff(text, 4242, 1500);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::memcmp(&back->mode, &h.mode, sizeof h.mode), 0);
    EXPECT_EQ(back->keys, h.keys);
    // Plain keys stay readable.
    EXPECT_NE(format_terminal_handoff({h.mode, "ab\r"}, 1, 0).find(" ab%0d"), std::string::npos);
}

TEST(TerminalHandoff, OnlyThisProcessTakesItAndOnlyFreshKeys) {
    std::string text = format_terminal_handoff(sample(), 4242, 1000);
    EXPECT_FALSE(parse_terminal_handoff(text, 4243, 1000)) << "another process (a text left in a shell's environment)";
    // One past the age limit: the keys are dropped, yet the parse succeeds.
    auto old = parse_terminal_handoff(text, 4242, 1000 + handoff_key_age_ms + 1);
    ASSERT_TRUE(old) << "the mode is still the one to give back";
    EXPECT_TRUE(old->keys.empty()) << "keys typed long ago are not typed ahead";
    // A reading time before the writing time gives a negative age, which must not pass as fresh.
    auto clock_back = parse_terminal_handoff(text, 4242, 999);
    ASSERT_TRUE(clock_back);
    EXPECT_TRUE(clock_back->keys.empty());
}

TEST(TerminalHandoff, MalformedTextsAreRefused) {
    std::string good = format_terminal_handoff({sample().mode, "x"}, 7, 5);
    // The mode starts at index 6, after "1 7 5 ", with two hex digits a byte; a longer process
    // number or time would shift it.
    std::string mode_hex = good.substr(6, 2 * sizeof(termios));
    // In turn: empty, another leading number, no mode, a mode one byte short, a bare space in the
    // keys, an escape cut off, one that is not hex, a process that is no number, and one key too
    // many.
    for (const std::string& bad : {""s, "2"s + good.substr(1), "1 7 5"s, "1 7 5 " + mode_hex.substr(2) + " x",
                                   "1 7 5 " + mode_hex + " x y", "1 7 5 " + mode_hex + " %4",
                                   "1 7 5 " + mode_hex + " %zz", "1 x 5 " + mode_hex + " x",
                                   "1 7 5 " + mode_hex + " " + std::string(handoff_key_limit + 1, 'k')}) {
        EXPECT_FALSE(parse_terminal_handoff(bad, 7, 5)) << bad.substr(0, 60);
    }
    EXPECT_TRUE(parse_terminal_handoff(good, 7, 5));
    EXPECT_TRUE(parse_terminal_handoff("1 7 5 " + mode_hex + " ", 7, 5)) << "no keys";
}

}  // namespace
}  // namespace korva
