// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "ui/credits.hpp"

#include <array>

#include "runtime/base/cp437.hpp"
#include "ui/primitives.hpp"

namespace korva {

namespace {
// Six lines about the program's maker, each at most 28 characters.
constexpr std::array<std::string_view, 6> maker_lines = {
    "Programa realizado por"_cp,    "el equipo KORVA-TEX"_cp,        "con fines educativos"_cp,
    "Versión 3.1 para terminal"_cp, "de texto en color, 80 x 25"_cp, "Hecho con C++ y ncursesw"_cp,
};
// Pairs with `maker_lines` by index, so both arrays must change together. The rows have to stay
// within the panel's interior, 5-20.
constexpr std::array<int, 6> maker_rows = {9, 11, 13, 18, 19, 20};
}  // namespace

// The text starts at column 52 and the interior ends at 79, which gives the 28 characters a maker
// line may have.
void draw_credits_panel(State& st) {
    draw_window(st, {.top = 4, .left = 50, .height = 16, .width = 29, .foreground = 15, .background = 2,
                     .frame = FrameStyle::double_line});
    // Needed because `draw_window` leaves 7 on 0, which would print the text without the green
    // background.
    apply_colour(st, 15, 2);
    print_at(st, 5, 55, "M E C A N O G R A F I A", true);
    print_at(st, 6, 55, "         P O R ", true);
    print_at(st, 7, 55, "    O R D E N A D O R", true);
    for (std::size_t i = 0; i < maker_lines.size(); ++i) print_at(st, maker_rows[i], 52, maker_lines[i], true);
    apply_colour(st, 15, 1);
}

}  // namespace korva
