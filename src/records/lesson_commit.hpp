// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The files a lesson's end changes in one commit, "CURSO.INF", "TECLAS.INF"
// and "HISTORIA.INF", and the finishing of one that a program left half done,
// which every program that changes them runs first.
#pragma once

#include <array>
#include <string_view>

#include "records/key_history.hpp"
#include "records/key_stats.hpp"
#include "records/lesson_file.hpp"
#include "runtime/disk/files.hpp"

namespace korva {

// In the order their locks are taken.
inline constexpr std::array<std::string_view, 3> lesson_end_files = {lesson_file, exercises::key_stats_file,
                                                                     exercises::key_history_file};

// Finishes a lesson end that a program left half done (killed between its
// files' renames), so that the three files agree.
Files::Interrupted finish_lesson_end(Location location,
                                     std::chrono::milliseconds wait = Files::default_lock_wait);

// A TECLAS.INF or HISTORIA.INF over its read cap, or one that does not read
// back whole, kept aside whole (TECLAS.Rnn, HISTORIA.Rnn) and replaced by an
// empty one, so that counting (or the history) starts afresh: at the
// module's start, before a key is typed, and again before a lesson end, so
// that neither can cost a lesson.
void set_aside_unsound_counts(Location stats_location, Location history_location,
                              std::chrono::milliseconds wait = Files::default_lock_wait);

}  // namespace korva
