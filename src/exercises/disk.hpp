// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// What the exercise modules read and write on the student's disk: the
// settings, the lessons of "CURSO.INF" (appended, one record per finished
// lesson) and the last passed lesson in "alumno.dat".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exercises/results.hpp"
#include "records/lesson_file.hpp"
#include "runtime/files.hpp"

namespace korva::exercises {

inline constexpr std::string_view student_file = "alumno.dat";

// One lesson as the lesson history reads it back.
struct LessonEntry {
    std::string date;  // dd-mm-yy
    std::string name;  // at most 9 characters
    std::string time;  // hh:mm:ss
    Results results;
};

// Three text items and five number items, each ending in CR LF.
std::string lesson_record_bytes(const LessonEntry& entry);
// Adds the record after every byte the file had; the file is replaced whole,
// so a failure leaves it as it was.
void append_lesson(Files& files, const LessonEntry& entry, int location);

// The lessons in the file, read as the lesson history reads them (none when
// the file is missing).
std::vector<LessonRecord> read_past_lessons(Files& files, int location);

// The seventh line of "alumno.dat" ("" when the file is missing).
std::string read_last_lesson(Files& files, int location);
// `bytes` with its seventh line replaced by `name`; every other byte stays.
// A file of fewer than seven lines is error 62.
std::string with_last_lesson(std::string_view bytes, std::string_view name, int location);
void write_last_lesson(Files& files, std::string_view name, int location);

}  // namespace korva::exercises
