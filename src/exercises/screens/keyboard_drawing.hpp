// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The drawing of a Spanish-language keyboard with its ISO stagger: 1 up-left of Q,
// Z between A and S, the <> key left of Z, and Tab, Bloq Mayús, Mayús, Intro,
// Retroceso, Ctrl, Alt, AltGr and the space bar. Caps are drawn plain, lit, or
// coloured by a count (errors, accuracy), through the primitives, so that a
// monochrome monitor gets its own distinct looks.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "exercises/content/keyboard.hpp"
#include "exercises/model/typing.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

// How a key cap is drawn: plain; lit (the next key); by how often it went
// wrong (once, two or three times, four or more); or, on the accuracy map,
// sure (at least 98 % right).
enum class CapLook { plain, lit, missed_once, missed_some, missed_often, sure };
using CapLooks = std::map<const KeyCap*, CapLook>;

// full: caps of four cells, rows two apart, 75 columns and 9 rows; compact:
// caps of three cells, rows adjacent, 60 columns and 5 rows.
enum class KeyboardSize { full, compact };

inline constexpr int full_keyboard_left = 3;

// The keyboard of the disk's course settings, chosen when the module starts.
const Layout& layout_in_force(const State& st);

// The keyboard in force from `top`, `left`, each cap drawn as its look says.
void draw_keyboard(State& st, int top, const CapLooks& looks, KeyboardSize size = KeyboardSize::full,
                   int left = full_keyboard_left);

// Only the caps whose look differs between `before` (what the keyboard at
// `top`, `left` shows now) and `after`: a lit key moving on redraws its caps
// and no others.
void redraw_changed_caps(State& st, int top, const CapLooks& before, const CapLooks& after,
                         KeyboardSize size = KeyboardSize::full, int left = full_keyboard_left);

// The one-line legend of the stand-in for the ´ key (and of AltGr).
inline constexpr std::size_t legend_width = 76;
std::string_view accent_key_legend();
void draw_accent_key_legend(State& st, int row);

// The colour legend of a key map of errors (`accuracy` false) or of the
// accuracy map, at `row` from `col`: sample caps with their meaning.
void draw_map_legend(State& st, int row, int col, bool accuracy);

// The caps that type `ch` lit (its Shift, AltGr and dead key included).
CapLooks lit_for(char ch, const Layout& l = layout());
// The caps of characters missed in a lesson, by how often each went wrong.
CapLooks missed_looks(const std::map<char, int>& missed, const Layout& l = layout());
// The caps by their share of errors over every character they type (from
// the counts of TECLAS.INF): sure up to 2 %, then once up to 5 %, some up to
// 10 %, often above; caps typed fewer than `min_samples` times stay plain.
CapLooks accuracy_looks(const std::map<char, KeyTally>& counts, int min_samples, const Layout& l = layout());

}  // namespace korva::exercises
