// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The drawing primitives every screen uses: colours that follow the monitor
// setting, framed windows with an optional shadow, the rule under the title
// frame and the yes/no wait.
#pragma once

#include <string>

#include "ui/state.hpp"

namespace korva {

enum class FrameStyle { single = 1, double_line = 2, blank = 3 };

struct WindowSpec {
    int top = 1;
    int left = 1;
    int height = 0;  // interior rows
    int width = 0;   // interior columns
    int foreground = 7;
    int background = 0;
    FrameStyle frame = FrameStyle::single;
    bool shadow = false;
};

// Colour monitor: the colours asked for; monochrome: 7 on 0; anything else:
// the colour stays as it was.
void apply_colour(State& st, int foreground, int background);
// Draws the window (it saves nothing of what it covers); leaves 7 on 0.
void draw_window(State& st, const WindowSpec& window);
// Row 3, columns 2-78: the horizontal rule, with a line end.
void draw_rule(State& st);
// Waits for one of "s", "S", "N", "n", beeping at every other key.
std::string wait_yes_no(State& st);

// Moves to row, column and prints `text`.
void print_at(State& st, int row, int col, std::string_view text, bool line_end = false);

}  // namespace korva
