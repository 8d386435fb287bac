// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The drawing pieces of the exercise screens: the title frame, the error
// window, the colours of typed text and the fingering hints (the keyboard is
// in keyboard_drawing.hpp). Everything goes through the primitives, so a
// monochrome monitor is honoured.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/content/keyboard.hpp"
#include "exercises/screens/keyboard_drawing.hpp"
#include "exercises/model/typing.hpp"
#include "runtime/base/error.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

// Clears the screen and draws the title frame: "[ KORVA-TEX ]", the level's
// title and the date on rows 1-3, and `help` on row 24.
void draw_exercise_frame(State& st, std::string_view level_title, std::string_view help);

// Colours of typed text: right in the text colour, wrong marked (white on red
// on a colour monitor, reversed on a monochrome one).
void typed_colour(State& st, bool right);

// How `ch` is typed, every stroke in order with its finger: "a (meñique
// izquierdo)", "Mayús derecha + A (meñique izquierdo)", "AltGr + 2 (anular
// izquierdo)", "Mayús izquierda + acento (meñique derecho), suéltelas, luego
// u (índice derecho)". Shorter names (and no "suelte") where the text would
// be wider than `width`; empty when the keyboard cannot type `ch`.
inline constexpr std::size_t hint_width = 76;
std::string fingering_of(char ch, std::size_t width = hint_width, const Layout& l = layout());

// Errors by the finger of the key that was to be typed, from per-character
// counts (a lesson's tally or the course's TECLAS.INF).
std::map<Finger, int> errors_by_finger(const std::map<char, KeyTally>& counts, const Layout& l = layout());

// The keystrokes to be typed by each finger, from the same counts.
std::map<Finger, int> keystrokes_by_finger(const std::map<char, KeyTally>& counts, const Layout& l = layout());

// "Errores por dedo" at `top`, `col`: the left and the right hand side by
// side, then the thumb; 8 + 2 x `value_width` columns wide, 7 rows. With
// `keystrokes` each finger's errors are a share of its keystrokes ("4,5 %",
// "-" for a finger that typed nothing); else counts.
void draw_finger_errors(State& st, int top, int col, const std::map<Finger, int>& errors, int value_width,
                        const std::map<Finger, int>& keystrokes = {});

// The error window of the exercise modules, in the look of the front end's:
// number, location, module name and message; waits for a key.
void show_module_error(State& st, const RunError& error, std::string_view module_name);

}  // namespace korva::exercises
