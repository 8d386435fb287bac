// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// What the exercise modules teach: the key drills of level 1 and the speed
// texts of levels 2 and 3. Plain data; every text is code page 437 bytes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "exercises/content/speed_text.hpp"
#include "records/keyboard_layout.hpp"
#include "records/text_set.hpp"

namespace korva::exercises {

struct DrillLesson {
    std::string_view name;      // "LECCION01" .. : at most 9 characters, kept in the files
    std::string_view title;     // for the lesson menu, at most 34 characters
    std::string_view new_keys;  // the characters this lesson introduces; empty for a review
    std::span<const std::string_view> lines;  // 6 to 10 drill lines of 20 to 60 characters
};

// Level 1, in course order: the home row, the top row, the bottom row, the
// capitals (each hand's letters with the other hand's Shift), the number row,
// then accents and signs; the last lessons are reviews with no new keys. A
// line uses only characters taught by its lesson, and the blank, never at
// either end nor twice in a row. Each keyboard has its forms: the Latin
// American one teaches ° where Spain's teaches º ª (it has no key for them);
// the names, the order and every other lesson are the same.
std::span<const DrillLesson> drill_lessons(KeyboardLayout keyboard = KeyboardLayout::es);

// The net keystrokes a minute a drill needs to pass, besides the error limit
// of the settings: from first_drill_target for the first lesson up to
// last_drill_target for the last, in steps of 5. An index past the last
// lesson has the last one's.
inline constexpr int first_drill_target = 40;
inline constexpr int last_drill_target = 100;
float drill_target(std::size_t index);

// The texts of level 2 (400 to 700 characters, targets 60 to 150) or level 3
// (900 to 1,500 characters, targets 150 to 300) in a text set, easiest first;
// empty for any other level. Both sets have the same lessons: names, targets
// and lengths.
std::span<const SpeedText> speed_texts(int level, TextSet set = TextSet::es);

// The text a speed lesson gives when it has been finished `attempt` times
// before: its first text, then each of the others, in turn.
SpeedVariant speed_text_for(const SpeedText& t, int attempt);

// The characters taught once lesson `index` of drill_lessons() is reached:
// the new keys of lessons 0 to `index`, in that order, then the blank. An
// index past the last lesson counts every lesson.
std::string taught_through(std::size_t index, KeyboardLayout keyboard = KeyboardLayout::es);

}  // namespace korva::exercises
