// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// "Estadísticas": what the disk's whole course says about the student. The
// accuracy per key as a heat map on the keyboard (from TECLAS.INF), the
// errors per finger as shares of each finger's keystrokes, the keys missed
// most, the course's most frequent confusions and slowest keys (from the key
// history), and this level's net rates over time as a chart with each
// lesson's target marked.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exercises/content/keyboard.hpp"
#include "exercises/model/typing.hpp"
#include "records/lesson_file.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

// Keys typed fewer times than this are left out of the map and the list of
// keys missed most; below sure_key_samples they are shown as uncertain (in
// grey, with their count). The slowest keys need sure_key_samples times.
inline constexpr int min_key_samples = 5;
inline constexpr int sure_key_samples = 20;

// Up to `count` characters by their share of errors (highest first; then by
// misses, then by code), only those typed at least `min_samples` times and
// missed at least once.
std::vector<char> weakest_keys(const std::map<char, KeyTally>& stats, std::size_t count, int min_samples);

// One column of the progress chart: a lesson's net rate and its target.
struct ProgressPoint {
    float net_rate;
    std::optional<float> target;
};
// This level's lessons in the file, oldest first, the last `count` of them;
// each point carries its lesson's target in the text set `set` (none for the
// review).
std::vector<ProgressPoint> progress_of(const std::vector<LessonRecord>& past, int level, std::size_t count,
                                       TextSet set = TextSet::es);

// Shows the screen until Esc or Enter.
void show_statistics(State& st, int level);

}  // namespace korva::exercises
