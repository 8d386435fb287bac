// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The student's personal record kept in "alumno.dat": seven text lines, in
// the order of the members below, code page 437, each ending in CR LF.
#pragma once

#include <string>
#include <string_view>

#include "runtime/files.hpp"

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
// The name that marks a disk belonging to no student yet.
inline constexpr std::string_view free_disk_name = "KORVA-TEX";

// Reads the seven fields in order; anything after the seventh is ignored. A
// failure (a missing file is error 53, a short file error 62) leaves the
// fields read before it with their new values and the rest as they were.
void read_student_record(StudentRecord& record, Files& files);
// Rewrites the whole file; the old file stays intact when the save fails.
void write_student_record(const StudentRecord& record, Files& files);
// The name is exactly "KORVA-TEX".
bool is_free_disk(const StudentRecord& record);

}  // namespace korva
