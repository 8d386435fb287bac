// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The terminal's hand-over text: what one program leaves in the environment
// for the program exec puts in its place.
#include "runtime/terminal/terminal_handoff.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace korva {
namespace {

using namespace std::string_literals;

TerminalHandoff sample() {
    TerminalHandoff h;
    std::memset(&h.mode, 0, sizeof h.mode);
    h.mode.c_lflag = ICANON | ECHO | ISIG;
    h.mode.c_cc[VINTR] = 3;
    h.program = "/disco de Ana/nivel-i.tbc";
    // Every byte value, and the escape character itself.
    for (int b = 0; b < 256; ++b) h.keys += static_cast<char>(b);
    h.keys += "%%41 \r\n\x1b[A";
    return h;
}

TEST(TerminalHandoff, TheTextGivesBackTheModeAndEveryKeyByte) {
    TerminalHandoff h = sample();
    std::string text = format_terminal_handoff(h, 4242, 1000);
    EXPECT_EQ(text.find('\0'), std::string::npos) << "fit for the environment";
    EXPECT_EQ(text.rfind("1 4242 1000 /disco%20de%20Ana/nivel-i.tbc ", 0), 0u) << text.substr(0, 50);
    auto back = parse_terminal_handoff(text, 4242, 1500, h.program);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::memcmp(&back->mode, &h.mode, sizeof h.mode), 0);
    EXPECT_EQ(back->program, h.program);
    EXPECT_EQ(back->keys, h.keys);
    // Plain keys stay readable.
    EXPECT_NE(format_terminal_handoff({h.mode, "/p", "ab\r"}, 1, 0).find(" ab%0d"), std::string::npos);
}

TEST(TerminalHandoff, OnlyThisProcessTakesItAndOnlyFreshKeysMeantForThisProgram) {
    const TerminalHandoff h = sample();
    const std::string self = h.program;
    std::string text = format_terminal_handoff(h, 4242, 1000);
    EXPECT_FALSE(parse_terminal_handoff(text, 4243, 1000, self))
        << "another process (a text left in a shell's environment)";
    auto old = parse_terminal_handoff(text, 4242, 1000 + handoff_key_age_ms + 1, self);
    ASSERT_TRUE(old) << "the mode is still the one to give back";
    EXPECT_TRUE(old->keys.empty()) << "keys typed long ago are not typed ahead";
    auto clock_back = parse_terminal_handoff(text, 4242, 999, self);
    ASSERT_TRUE(clock_back);
    EXPECT_TRUE(clock_back->keys.empty());
    // A module that does not read the text passes it on to the front end:
    // the mode is taken, the module's keys are not.
    auto passed_on = parse_terminal_handoff(text, 4242, 1000, "/usr/bin/korvatex");
    ASSERT_TRUE(passed_on);
    EXPECT_EQ(std::memcmp(&passed_on->mode, &h.mode, sizeof(termios)), 0);
    EXPECT_TRUE(passed_on->keys.empty());
}

TEST(TerminalHandoff, MalformedTextsAreRefused) {
    std::string good = format_terminal_handoff({sample().mode, "/p", "x"}, 7, 5);
    std::string mode_hex = good.substr(9, 2 * sizeof(termios));
    const std::string head = "1 7 5 /p ";
    for (const std::string& bad : {""s, "2"s + good.substr(1), "1 7 5"s, head + mode_hex.substr(2) + " x",
                                   head + mode_hex + " x y", head + mode_hex + " %4", head + mode_hex + " %zz",
                                   "1 x 5 /p " + mode_hex + " x", "1 7 5 /%g " + mode_hex + " x",
                                   head + mode_hex + " " + std::string(handoff_key_limit + 1, 'k')}) {
        EXPECT_FALSE(parse_terminal_handoff(bad, 7, 5, "/p")) << bad.substr(0, 60);
    }
    EXPECT_TRUE(parse_terminal_handoff(good, 7, 5, "/p"));
    EXPECT_TRUE(parse_terminal_handoff(head + mode_hex + " ", 7, 5, "/p")) << "no keys";
}

}  // namespace
}  // namespace korva
