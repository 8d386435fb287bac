// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The lesson menu of a level: its entries, where it opens, and the choice.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "exercises/content/own_texts.hpp"
#include "records/keyboard_layout.hpp"
#include "records/text_set.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

struct MenuLine {
    std::string name;
    std::string title;
    std::optional<float> target;
    bool statistics = false;  // the "Estadísticas" entry: no lesson
    std::string own_text;     // a teacher's text: what is typed
    std::string refused;      // a teacher's file that is not offered: why (shown when chosen)
};

// The level's entries: the drill lessons, "Estadísticas" and "Repaso", or the
// speed texts (the examination too on level 3), the teacher's own texts
// `own` of the level, and "Estadísticas". Level 1's lessons are those of
// `keyboard`, the speed texts those of `texts`.
std::vector<MenuLine> menu_lines(int level, const std::vector<OwnText>& own = {},
                                 KeyboardLayout keyboard = KeyboardLayout::es, TextSet texts = TextSet::es);

// Whether the entry is something to type: not "Estadísticas", not a refused file.
bool typed_entry(const MenuLine& line);

// The reason a refused entry is not offered, in a window, until a key.
void show_refusal(State& st, const MenuLine& line);

// The entry after the last lesson passed: the student record's last lesson
// when it is one of this level's, else the most recent of this level's
// lessons in the lesson file that passes by today's settings.
std::size_t first_offered(State& st, const std::vector<MenuLine>& lines);

// The lesson menu: arrows, Home and End move, Enter chooses, Esc leaves. A
// column longer than the menu's 14 rows scrolls, with arrows at its edges
// where entries are hidden.
std::optional<std::size_t> choose_lesson(State& st, int level, const std::vector<MenuLine>& lines,
                                         std::size_t start);

}  // namespace korva::exercises
