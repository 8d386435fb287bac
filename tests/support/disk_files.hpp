// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The exercise modules' files as the tests set them up and read them back:
// TECLAS.INF and HISTORIA.INF written whole, and every lesson of CURSO.INF.
#pragma once

#include <string_view>
#include <vector>

#include "records/key_history.hpp"
#include "records/key_stats.hpp"
#include "records/lesson_file.hpp"
#include "runtime/disk/files.hpp"

namespace korva {

namespace exercises {

// Rewrites the whole file, in one write.
void write_key_stats(Files& files, const KeyStats& stats, Location location);
// Replaces the file whole (one write, committed at the close).
void write_key_history(Files& files, const KeyHistory& history, Location location);

}  // namespace exercises

// Every lesson of a lesson file's bytes. The end is looked for before each
// record only, so a record cut short raises error 62 at its missing field
// (locations from loc::lesson_fields).
std::vector<LessonRecord> read_lessons(std::string_view bytes);

}  // namespace korva
