// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The student's personal record kept in "alumno.dat": seven text lines, in
// the order of the members below, code page 437, each ending in CR LF. The
// front end reads and writes it whole; the exercise modules read it the same
// way and rewrite only the last lesson.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "records/locations.hpp"
#include "runtime/disk/files.hpp"

namespace korva {

struct StudentRecord {
    std::string name;
    std::string age;
    std::string town;
    std::string id_number;
    std::string start_date;
    std::string course;
    std::string last_lesson;
};

inline constexpr std::string_view student_file = "alumno.dat";
// Seven short lines: a larger file is no student record.
inline constexpr std::size_t student_read_cap = 64 * Files::KiB;
// The positions of the form's name field: the longest name a disk is given.
inline constexpr std::size_t student_name_length = 38;
// The name that marks a disk belonging to no student yet.
inline constexpr std::string_view free_disk_name = "KORVA-TEX";

// Reads the seven fields in order from anything with the field reading of the
// files (Files, FieldReader), numbered `location` + 1 to `location` + 7; a
// failure (a short file is error 62) leaves the fields read before it with
// their new values and the rest as they were.
template <class Source>
void read_student_fields(StudentRecord& record, Source& in, Location location) {
    std::string* fields[] = {&record.name,       &record.age,    &record.town,       &record.id_number,
                             &record.start_date, &record.course, &record.last_lesson};
    for (std::string* field : fields) *field = in.read_text_field(++location);
}

// The file's seven fields; anything after the seventh is ignored. A missing
// file is error 53.
void read_student_record(StudentRecord& record, Files& files);
// Rewrites the whole file; the old file stays intact when the save fails.
void write_student_record(const StudentRecord& record, Files& files);
// The save of the front end's form: the file is read again under its lock
// and its last lesson (which only the exercise modules write) stays as the
// file holds it now; every other field is `record`'s. `record` then holds
// what was saved.
void save_student_record(StudentRecord& record, Files& files);
// The name alone changed: the file is read again under its lock and every
// other field is written back as it holds it now; a missing file is error 53,
// one of fewer than seven fields error 62, and the file is then unchanged.
void save_student_name(Files& files, std::string_view name);
// The name is exactly "KORVA-TEX".
bool is_free_disk(const StudentRecord& record);

// The last lesson as read_student_record reads it ("" when the file is
// missing or has fewer than seven fields).
std::string read_last_lesson(Files& files, Location location);
// `bytes` with its seventh line replaced by `name`; every other byte stays.
// A file of fewer than seven lines is error 62.
std::string with_last_lesson(std::string_view bytes, std::string_view name, Location location);
// Rewrites the file with only its last lesson changed; a missing file is
// error 53.
void write_last_lesson(Files& files, std::string_view name, Location location);

}  // namespace korva
