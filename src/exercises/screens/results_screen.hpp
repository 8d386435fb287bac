// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The end of a lesson: recorded in the modules' files, then its results
// shown with the chart of the level's last lessons and the keys missed.
#pragma once

#include <map>
#include <vector>
#include <string_view>

#include "exercises/content/keyboard.hpp"
#include "exercises/content/kinds.hpp"
#include "runtime/base/cp437.hpp"

#include "exercises/screens/exercise.hpp"
#include "exercises/model/typing.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

// Records a finished lesson: the lesson file, the per-key counts, and the
// student record when it is passed; then the results.
// The student's choice on the results: R repeats the lesson, S goes on to the
// next, Esc (or Enter) goes back to KORVA-TEX; nothing more is recorded.
// After a lesson not passed S first asks; when the course settings
// (CURSO.CFG) forbid moving on unpassed it is not offered. The review and
// the examination lead to nothing next: only R and Esc.
enum class AfterResults { leave, repeat, next };
inline constexpr std::string_view results_help =
    " R Repetir la lección     S Siguiente lección     Esc Volver a KORVA-TEX"_cp;
inline constexpr std::string_view results_help_unpassed =
    " R Repetir la lección     S Pasar a la siguiente     Esc Volver a KORVA-TEX"_cp;
inline constexpr std::string_view results_help_stay =
    " R Repetir la lección   Esc Volver a KORVA-TEX   Hay que superarla para seguir"_cp;
inline constexpr std::string_view results_help_review = kind_row(ExerciseKind::review).results_help;
inline constexpr std::string_view results_help_exam = kind_row(ExerciseKind::examination).results_help;
inline constexpr std::string_view move_on_question = " ¿Pasar a la siguiente sin superar esta? (S/N)"_cp;
// Each whole on the help line (79 columns).
static_assert(results_help.size() <= 79 && results_help_unpassed.size() <= 79 && results_help_stay.size() <= 79 &&
              results_help_review.size() <= 79 && results_help_exam.size() <= 79 && move_on_question.size() <= 79);
// Keys typed sooner than this after the results show are taken for typing
// that ran on past the lesson's end: R, S and any other key beep and choose
// nothing; a drill's line end (a blank or Enter as the first key) typed then
// is that line's end, silently. Esc leaves at once.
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
