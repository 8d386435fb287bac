// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The lessons practised, kept in "CURSO.INF": written by the exercise modules,
// read by them and by the lesson history. Records of three text fields (date,
// lesson, time) and five number fields, one after another up to the end of
// the file (or a Ctrl-Z). Reading, writing and the line the history shows are
// plain functions over the stored values, usable without a screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/locations.hpp"
#include "runtime/files.hpp"

namespace korva {

// One lesson as stored.
struct LessonRecord {
    std::string lesson_date;  // dd-mm-yy
    std::string lesson_name;  // at most 9 characters
    std::string lesson_time;  // hh:mm:ss
    float keystrokes = 0;
    float errors = 0;
    float gross_rate = 0;  // keystrokes per minute
    float net_rate = 0;
    float error_percent = 0;
};

inline constexpr std::string_view lesson_file = "CURSO.INF";
// A lesson takes about a hundred bytes, so this holds decades of lessons.
inline constexpr std::size_t lesson_file_read_cap = 16 * Files::MiB;

// Reads the eight fields of one lesson from anything with the field reading
// of the files (Files, FieldReader). The fields are numbered `location` to
// `location` + 7 in order; a record cut short by the end is error 62.
template <class Source>
LessonRecord read_lesson_record(Source& in, int location) {
    LessonRecord r;
    r.lesson_date = in.read_text_field(location);
    r.lesson_name = in.read_text_field(location + 1);
    r.lesson_time = in.read_text_field(location + 2);
    r.keystrokes = in.read_number_field(location + 3);
    r.errors = in.read_number_field(location + 4);
    r.gross_rate = in.read_number_field(location + 5);
    r.net_rate = in.read_number_field(location + 6);
    r.error_percent = in.read_number_field(location + 7);
    return r;
}

// Every lesson of a lesson file's bytes. The end is looked for before each
// record only, so a record cut short raises error 62 at its missing field
// (locations from loc::lesson_fields).
std::vector<LessonRecord> read_lessons(std::string_view bytes);

// One record as it is stored: three text items and five number items, each
// ending in CR LF; read_lesson_record reads it back field for field.
std::string lesson_record_bytes(const LessonRecord& lesson);
// Adds the record after every byte the file had; the file is replaced whole,
// so a failure leaves it as it was.
void append_lesson(Files& files, const LessonRecord& lesson, int location);
// The lessons in the file (none when it is missing).
std::vector<LessonRecord> read_past_lessons(Files& files, int location);

// The time shown for a stored time: "h:m:s" with one or two digits each
// (blanks around them allowed) is shown as hh:mm:ss. Any other text keeps
// its first three characters as the hours part; when its sixth character is
// a colon, the fifth and sixth follow behind a "0" and then a "0" and its
// last character; otherwise its fifth to seventh characters follow, then
// "00".
std::string format_lesson_time(std::string_view stored);

// The text of one line of the history (76 characters when every value fits):
//   " \      \  \       \ \      \      #####     ####     ####     ####    ##.##"
// date and lesson cut or filled to 8 and 9, the time formatted and cut or
// filled to 8, the counts and rates rounded to whole numbers (halves away
// from zero) and right-aligned, the error percentage with two decimals. A
// value wider than its positions is written whole behind a "%", moving the
// rest of the line right.
std::string lesson_line(const LessonRecord& lesson);

}  // namespace korva
