// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/student_record.hpp"

namespace korva {

namespace {
// A value read from a quoted field may hold a comma or a line end; written
// bare, it would split into two fields at the next read and move every field
// after it. Such a value is written back quoted, so it reads back as it was.
// No value that can be read or typed holds a double quote as well.
std::string item_text(const std::string& value) {
    bool splits = value.find_first_of(",\r\n") != std::string::npos;
    if (splits && value.find('"') == std::string::npos) return '"' + value + '"';
    return value;
}
}  // namespace

void read_student_record(StudentRecord& record, Files& files) {
    files.open_read(student_file, loc::read_student_record);
    std::string* fields[] = {&record.name,       &record.age,    &record.town,       &record.id_number,
                             &record.start_date, &record.course, &record.last_lesson};
    int location = loc::read_student_record;
    for (std::string* field : fields) *field = files.read_text_field(++location);
    files.close_all(loc::read_student_record + 8);
}

void write_student_record(const StudentRecord& record, Files& files) {
    files.open_write(student_file, loc::write_student_record);
    const std::string* fields[] = {&record.name,       &record.age,    &record.town,       &record.id_number,
                                   &record.start_date, &record.course, &record.last_lesson};
    int location = loc::write_student_record;
    for (const std::string* field : fields) files.write_text_item(item_text(*field), ++location);
    files.close_all(loc::write_student_record + 8);
}

bool is_free_disk(const StudentRecord& record) { return record.name == free_disk_name; }

}  // namespace korva
