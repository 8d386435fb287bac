// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The end of a lesson: recorded in the modules' files, then its results
// shown with the chart of the level's last lessons and the keys missed.
#pragma once

#include <map>
#include <vector>
#include <string_view>

#include "exercises/content/keyboard.hpp"
#include "runtime/base/cp437.hpp"

#include "exercises/screens/exercise.hpp"
#include "exercises/model/typing.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

// Records a finished lesson: the lesson file, the per-key counts, and the
// student record when it is passed; then the results.
// The student's choice on the results: R repeats the lesson, S goes on to the
// next, Esc (or Enter) goes back to KORVA-TEX; nothing more is recorded.
enum class AfterResults { leave, repeat, next };
inline constexpr std::string_view results_help =
    " R Repetir la lección     S Siguiente lección     Esc Volver a KORVA-TEX"_cp;
// R and S typed sooner than this after the results show are taken for typing
// that ran on past the lesson's end, and ignored; so is a drill's line end
// (a blank or Enter as the first key) typed then.
inline constexpr long long results_grace_ms = 700;
AfterResults finish(State& st, int level, const Exercise& ex, const Typing& t);

// This lesson's slowest characters (the longest mean time from the key
// before), up to `count`, each typed right at least `min_samples` times.
// The results show them under the key map.
inline constexpr int min_timed_keys = 3;
std::vector<char> slowest_keys(const std::map<char, KeyTime>& times, std::size_t count, int min_samples);
// A key's mean time in seconds, two decimals: "0,45 s".
std::string mean_seconds(const KeyTime& time);

}  // namespace korva::exercises
