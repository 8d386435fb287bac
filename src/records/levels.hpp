// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The contract between the front end and the exercise modules: the table of
// levels and what the common block holds on each way of the hand-over. The
// block's text form and the hand-over itself are the platform layer's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/system/platform.hpp"

namespace korva {

// The first value of the common block: the front end's marker when it hands
// over to a module, 555 when a module hands back.
inline constexpr float front_end_marker = 1991;
inline constexpr float module_return_marker = 555;

struct Level {
    int number;               // the block's exercise_level
    std::string_view module;  // the module file, in the current folder
    std::string_view title;   // the entry of "Tabla Niveles", 26 characters
    float parameter;          // the block's level_parameter
};

inline constexpr std::array<Level, 3> levels = {{
    {1, "nivel-i.tbc", "1 Ejercicios de teclado   ", 0},
    {2, "nivel-ii.tbc", "2 Ejercicios Velocidad I  ", 60},
    {3, "nivel-ii.tbc", "3 Ejercicios Velocidad II ", 80},
}};

// The level with this number (1 to 3).
constexpr const Level& level_entry(int number) { return levels[static_cast<std::size_t>(number - 1)]; }

// The block the front end hands over with, and the one a module hands back with.
constexpr CommonBlock hand_over_block(const Level& level) {
    return {front_end_marker, static_cast<float>(level.number), level.parameter};
}
constexpr CommonBlock hand_back_block(const Level& level) {
    return {module_return_marker, static_cast<float>(level.number), level.parameter};
}

// The level a block from the front end asks for (its marker, and a level
// number with that level's parameter), or nothing.
constexpr std::optional<int> level_of(const CommonBlock& block) {
    if (block.entry_marker != front_end_marker) return std::nullopt;
    for (const Level& level : levels)
        if (block.exercise_level == static_cast<float>(level.number) && block.level_parameter == level.parameter)
            return level.number;
    return std::nullopt;
}

// The module file's name as the error window shows it: in capitals.
std::string module_display_name(const Level& level);

}  // namespace korva
