// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The lesson menu of a level: its entries, where it opens, and the choice.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/state.hpp"

namespace korva::exercises {

struct MenuLine {
    std::string name;
    std::string title;
    std::optional<float> target;
    bool statistics = false;  // the "Estadísticas" entry: no lesson
};

// The level's entries: the drill lessons, "Estadísticas" and "Repaso", or the
// speed texts and "Estadísticas".
std::vector<MenuLine> menu_lines(int level);

// The entry after the last lesson passed: the student record's last lesson
// when it is one of this level's, else the most recent of this level's
// lessons in the lesson file that passes by today's settings.
std::size_t first_offered(State& st, const std::vector<MenuLine>& lines, int level);

// The lesson menu: arrows, Home and End move, Enter chooses, Esc leaves.
std::optional<std::size_t> choose_lesson(State& st, int level, const std::vector<MenuLine>& lines,
                                         std::size_t start);

}  // namespace korva::exercises
