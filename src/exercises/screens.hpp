// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The drawing pieces of the exercise screens: the title frame, the keyboard
// with lit keys, the error window, and the colours of typed text. Everything
// goes through the primitives, so a monochrome monitor is honoured.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/keyboard.hpp"
#include "runtime/error.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

// Clears the screen and draws the title frame: "[ KORVA-TEX ]", the level's
// title and the date on rows 1-3, and `help` on row 24.
void draw_exercise_frame(State& st, std::string_view level_title, std::string_view help);

// How a key cap is drawn.
enum class CapLook { plain, lit, missed_once, missed_some, missed_often };
using CapLooks = std::map<const KeyCap*, CapLook>;

// The keyboard on rows top to top + 8, each cap drawn as its look says.
void draw_keyboard(State& st, int top, const CapLooks& looks);
// The caps that type `ch` lit (its Shift and dead key included).
CapLooks lit_for(char ch);
// The caps of characters missed in a lesson, by how often each went wrong.
CapLooks missed_looks(const std::map<char, int>& missed);

// Colours of typed text: right in the text colour, wrong marked (white on red
// on a colour monitor, reversed on a monochrome one).
void typed_colour(State& st, bool right);

// "meñique izquierdo", or for a capital "meñique izquierdo + Mayúscula
// derecha", or for an accented letter "acento (meñique derecho), luego
// meñique izquierdo": how `ch` is typed.
std::string fingering_of(char ch);

// The error window of the exercise modules, in the look of the front end's:
// number, location, module name and message; waits for a key.
void show_module_error(State& st, const RunError& error, std::string_view module_name);

// One key text of the student's: a typed character, or 0 for anything else
// (extended keys, control keys).
char typed_char(const std::string& key);

}  // namespace korva::exercises
