// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "runtime/base/cp437.hpp"
#include "support/harness.hpp"
#include "ui/primitives.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::shows;

// The mode is matched exactly: "C" sets the colours asked for and "M" sets 7 on 0. Other texts,
// such as a small "c" or an empty one, leave the console as it was.
TEST(ApplyColour, FollowsTheMonitorSetting) {
    struct Case {
        std::string mode;
        int fg, bg;  // console colour after apply_colour(31, 1) from 3 on 4
    } cases[] = {{"C", 31, 1}, {"M", 7, 0}, {"c", 3, 4}, {"", 3, 4}};
    for (const Case& c : cases) {
        Harness h(c.mode);
        h.st.records.config.monitor_mode = c.mode;
        // The starting colours differ from both possible results, so a call that changes nothing
        // can be told from one that sets a colour.
        h.con.set_colour(3, 4);
        apply_colour(h.st, 31, 1);
        EXPECT_EQ(h.con.foreground(), c.fg) << c.mode;
        EXPECT_EQ(h.con.background(), c.bg) << c.mode;
    }
}

// An unknown mode such as "x" still draws in the colours asked for, unlike apply_colour, which
// leaves the console alone. Only "M" among these cases turns the window to 7 on 0.
TEST(DrawWindow, FramesAndColours) {
    struct Case {
        std::string mode;
        FrameStyle frame;
        std::string_view top, side, bottom;
        int fg, bg;
    } cases[] = {
        {"C", FrameStyle::single, "┌───┐"_cp, "│   │"_cp, "└───┘"_cp, 14, 1},
        {"C", FrameStyle::double_line, "╔═══╗"_cp, "║   ║"_cp, "╚═══╝"_cp, 14, 1},
        {"C", FrameStyle::blank, "     ", "     ", "     ", 14, 1},
        {"M", FrameStyle::single, "┌───┐"_cp, "│   │"_cp, "└───┘"_cp, 7, 0},
        {"x", FrameStyle::single, "┌───┐"_cp, "│   │"_cp, "└───┘"_cp, 14, 1},
    };
    for (const Case& c : cases) {
        Harness h;
        h.st.records.config.monitor_mode = c.mode;
        // Height and width count the inside only. Height 2 from row 4 puts the borders on rows 4
        // and 7, and width 3 gives lines of five characters.
        draw_window(h.st, {.top = 4, .left = 10, .height = 2, .width = 3, .foreground = 14, .background = 1,
                           .frame = c.frame});
        EXPECT_TRUE(shows(h.screen(), 4, 10, c.top, c.fg, c.bg));
        EXPECT_TRUE(shows(h.screen(), 5, 10, c.side, c.fg, c.bg));
        EXPECT_TRUE(shows(h.screen(), 6, 10, c.side, c.fg, c.bg));
        EXPECT_TRUE(shows(h.screen(), 7, 10, c.bottom, c.fg, c.bg));
        EXPECT_TRUE(shows(h.screen(), 8, 10, " ", 7, 0)) << "nothing below the window";
        // The window's colours must not stay behind: in every mode the console ends at 7 on 0.
        EXPECT_EQ(h.con.foreground(), 7);
        EXPECT_EQ(h.con.background(), 0);
    }
}

TEST(DrawWindow, HeightZeroIsTwoBorders) {
    Harness h;
    h.st.records.config.monitor_mode = "C";
    // With no inside rows the two borders touch, on rows 3 and 4. The frame is not given, so this
    // also checks that the default is the single line.
    draw_window(h.st, {.top = 3, .left = 2, .height = 0, .width = 4, .foreground = 7, .background = 1});
    EXPECT_TRUE(shows(h.screen(), 3, 2, "┌────┐"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 4, 2, "└────┘"_cp, 7, 1));
}

TEST(DrawWindow, ShadowBlackensTheLeftAndTheRowBelow) {
    Harness h;
    h.st.records.config.monitor_mode = "C";
    h.con.set_colour(7, 4);
    h.con.clear_screen();  // red everywhere, so the shadow shows
    // The window covers rows 6 to 19 and columns 7 to 76, borders included. Its shadow is expected
    // in columns 5 and 6 beside rows 7 to 19, and along row 20.
    draw_window(h.st, {.top = 6, .left = 7, .height = 12, .width = 68, .foreground = 15, .background = 1,
                       .frame = FrameStyle::double_line, .shadow = true});
    for (int row = 7; row <= 19; ++row) EXPECT_TRUE(shows(h.screen(), row, 5, "  ", 0, 0)) << row;
    EXPECT_TRUE(shows(h.screen(), 6, 5, "  ", 7, 4)) << "the top row has no shadow";
    // The row below is black for 69 columns, 5 to 73, so it ends three columns short of the
    // window's right edge. Column 74 keeps the background.
    EXPECT_TRUE(shows(h.screen(), 20, 5, std::string(69, ' '), 0, 0));
    EXPECT_TRUE(shows(h.screen(), 20, 74, " ", 7, 4));
    EXPECT_TRUE(shows(h.screen(), 6, 7, "╔"_cp, 15, 1));
    EXPECT_TRUE(shows(h.screen(), 19, 76, "╝"_cp, 15, 1));
    // The column right of the window keeps the background, since the shadow falls to the left.
    EXPECT_TRUE(shows(h.screen(), 6, 77, " ", 7, 4));
}

TEST(DrawRule, RowThreeInGreyOnBlue) {
    Harness h;
    h.st.records.config.monitor_mode = "C";
    draw_rule(h.st);
    // The rule fills columns 2 to 78. Column 79 must stay blank, and the cursor ends on the row
    // below.
    EXPECT_TRUE(shows(h.screen(), 3, 2, std::string(77, '\xC4'), 7, 1));
    EXPECT_EQ(h.screen().at(3, 79).ch, ' ');
    EXPECT_EQ(h.screen().cursor_row, 4);
}

TEST(WaitYesNo, BeepsUntilAnAnswer) {
    Harness h;
    // The first four keys are refused with a beep each. That includes "y", as the accepted letters
    // are s and n in either case.
    h.backend.keys({"y", key::enter, key::up, key::esc, "n"});
    EXPECT_EQ(wait_yes_no(h.st), "n");
    EXPECT_EQ(h.backend.tones.size(), 4u);
    for (const char* answer : {"s", "S", "N"}) {
        h.backend.key(answer);
        // The answer comes back as typed, not folded to one case, so callers must handle both.
        EXPECT_EQ(wait_yes_no(h.st), answer);
    }
    // Still the four beeps from before: accepted answers make no sound.
    EXPECT_EQ(h.backend.tones.size(), 4u);
}

}  // namespace
}  // namespace korva
