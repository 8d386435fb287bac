// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The lessons practised, kept in "CURSO.INF": written by the exercise modules,
// read by them and by the lesson history. Records of three text fields (date,
// lesson, time) and five number fields, one after another up to the end of
// the file (or a Ctrl-Z). Reading, writing and the line the history shows are
// plain functions over the stored values, usable without a screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/locations.hpp"
#include "runtime/disk/files.hpp"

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
LessonRecord read_lesson_record(Source& in, Location location) {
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


// One record as it is stored: three text items and five number items, each
// ending in CR LF; read_lesson_record reads it back field for field.
std::string lesson_record_bytes(const LessonRecord& lesson);
// Where the records of a lesson file end as the lesson history reads them:
// `records_end` after the last complete record, `mark` at the first Ctrl-Z
// (the end of what any reader reads; the size when there is none).
struct LessonFileShape {
    std::uint64_t records_end = 0;
    std::uint64_t mark = 0;
    std::uint64_t size = 0;
};
// Reads file 1 (open by parts or for a change) from its start with the
// field reading of the lesson history, in parts of bounded size.
LessonFileShape lesson_file_shape(Files& files, Location location);
// Where the first record starting at or after `from` starts in file 1 (read
// as lesson_file_shape reads it), and how many records come before it; the
// records' end when none does.
struct RecordCut {
    std::uint64_t offset = 0;
    std::size_t records_before = 0;
};
RecordCut first_record_from(Files& files, std::uint64_t from, Location location);

// Adds the record after the complete records the file holds and before a
// Ctrl-Z mark, which stays with what follows it; an incomplete or unreadable
// part between them is first kept aside unchanged (open_aside: CURSO.R00 and
// on). The file is replaced whole, under its lock, so a failure leaves it as
// it was. Returns where the records now end (the mark's place).
std::uint64_t append_lesson(Files& files, const LessonRecord& lesson, Location location);
// The same on file 1 already open for a change of the lesson file (not
// loaded): the new file written, left for the caller to commit.
std::uint64_t write_appended(Files& files, const LessonRecord& lesson, Location location);

// The most recent lessons of the file (those that `wanted` accepts), the
// latest last, at most `count`, and none before the first accepted one for
// which `enough` says the search may stop; among the last
// `lessons_looked_back` records only. Read from the file's end, in bounded
// memory whatever its size; a missing file has none, a damaged tail is left
// out. `mark`, when known, is where the records end (as append_lesson says).
// `name_wanted`, when given, is false for every name `wanted` refuses: such a
// record is passed over before its numbers are read.
inline constexpr std::size_t lessons_looked_back = 1000;
using LessonTest = std::function<bool(const LessonRecord&)>;
using LessonNameTest = std::function<bool(std::string_view)>;
std::vector<LessonRecord> recent_lessons(Files& files, const LessonTest& wanted, std::size_t count,
                                         const LessonTest& enough, Location location,
                                         std::optional<std::uint64_t> mark = std::nullopt,
                                         const LessonNameTest& name_wanted = {});
// Every lesson in the file that the lesson history can read (none when the
// file is missing; a damaged tail is left out).
std::vector<LessonRecord> read_past_lessons(Files& files, Location location);

// The lessons of the file one after another from its start, as the lesson
// history reads them, holding only a part of the file around the reading
// position (memory stays small whatever the file's size). The file is file 1,
// opened by parts: a missing file is error 53, one above the read cap error
// 7; a record cut short by the end is error 62 at its missing field
// (locations `location` to `location` + 7).
class LessonReader {
public:
    LessonReader(Files& files, Location open_location);
    // No record left: the end of the file, or a Ctrl-Z.
    bool at_end();
    LessonRecord next(Location location);

private:
    // Makes the part hold at least `wanted` bytes from the reading position
    // (fewer only at the file's end).
    void fill(std::size_t wanted, Location location);

    Files& files_;
    std::uint64_t size_ = 0;
    std::string part_;
    std::uint64_t base_ = 0;  // the file offset of part_[0]
    std::size_t pos_ = 0;     // the reading position in part_
};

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
