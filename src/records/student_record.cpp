// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/student_record.hpp"

#include <optional>

#include "runtime/base/error.hpp"
#include "runtime/disk/field_reader.hpp"

namespace korva {

namespace {
// Where line `n` (from 0) of `bytes` begins and ends (its end of line not
// included), lines ending in CR LF, CR or LF; false when there are fewer.
bool find_line(std::string_view bytes, int n, std::size_t& begin, std::size_t& end) {
    std::size_t pos = 0;
    for (int line = 0;; ++line) {
        if (pos >= bytes.size() && line <= n) return false;
        std::size_t stop = bytes.find_first_of("\r\n", pos);
        if (stop == std::string_view::npos) stop = bytes.size();
        if (line == n) {
            begin = pos;
            end = stop;
            return true;
        }
        pos = stop;
        // CR is skipped before LF, so the pair CR LF counts as one end of line, while two LFs in a
        // row leave an empty line between them.
        if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
}
}  // namespace

void read_student_record(StudentRecord& record, Files& files) {
    files.open_read(student_file, loc::read_student_record, student_read_cap);
    read_student_fields(record, files, loc::read_student_record);
    files.close_all(loc::read_student_record + 8);
}

namespace {
// Goes through the fields in the same order as read_student_fields, as only its place tells what a
// line holds. The location is raised before use, so the items report + 1 to + 7 and the close + 8.
void write_fields(const StudentRecord& record, Files& files) {
    const std::string* fields[] = {&record.name,       &record.age,    &record.town,       &record.id_number,
                                   &record.start_date, &record.course, &record.last_lesson};
    Location location = loc::write_student_record;
    for (const std::string* field : fields) files.write_text_item(item_text(*field), ++location);
    files.close_all(loc::write_student_record + 8);
}
}  // namespace

void write_student_record(const StudentRecord& record, Files& files) {
    files.open_write(student_file, loc::write_student_record);
    write_fields(record, files);
}

void save_student_record(StudentRecord& record, Files& files) {
    if (files.open_change(student_file, loc::write_student_record, student_read_cap)) {
        // The file is read into a record of its own, so that the form's fields in `record` are not
        // overwritten by the older ones on disk.
        StudentRecord now;
        try {
            read_student_fields(now, files, loc::write_student_record);
            record.last_lesson = now.last_lesson;
        } catch (const RunError& e) {
            if (e.code != err::read_past_end) throw;  // too short to hold one: ours stays
        }
    }
    // Must come after the read above, which needs the old contents. When there was no file to
    // read, `record` is written as it came.
    files.start_rewrite(loc::write_student_record);
    write_fields(record, files);
}

void save_student_name(Files& files, std::string_view name) {
    if (!files.open_change(student_file, loc::write_student_record, student_read_cap)) {
        files.close_all(loc::write_student_record);
        raise_error(err::file_not_found, loc::write_student_record);
    }
    StudentRecord now;
    // No catch here: error 62 from a short file leaves before start_rewrite, since the missing
    // fields could not be written back.
    read_student_fields(now, files, loc::write_student_record);
    now.name = name;
    files.start_rewrite(loc::write_student_record);
    write_fields(now, files);
}

bool is_free_disk(const StudentRecord& record) { return record.name == free_disk_name; }

std::string read_last_lesson(Files& files, Location location) {
    std::optional<std::string> bytes = read_whole_file(files, student_file, student_read_cap, location);
    // No file counts as no lesson yet, not as an error.
    if (!bytes) return {};
    FieldReader reader(*bytes);
    StudentRecord record;
    try {
        read_student_fields(record, reader, location);
    } catch (const RunError& e) {
        // A short file may have filled some fields already; they stay in the local record and are
        // dropped. Other errors go on to the caller.
        if (e.code == err::read_past_end) return {};
        throw;
    }
    return record.last_lesson;
}

std::string with_last_lesson(std::string_view bytes, std::string_view name, Location location) {
    std::size_t begin = 0, end = 0;
    // Lines count from 0, so 6 is the seventh. A file of six complete lines fails here too, as
    // nothing follows its last end of line.
    if (!find_line(bytes, 6, begin, end)) raise_error(err::read_past_end, location);
    std::string out(bytes.substr(0, begin));
    out += name;
    // The tail starts at the old end of line, which is thus kept as it was, together with anything
    // after the seventh line.
    out += bytes.substr(end);
    // The seventh line had no end of its own: "L3" at the end of the file becomes "L4" plus CR LF.
    if (end == bytes.size()) out += "\r\n";
    return out;
}

void write_last_lesson(Files& files, std::string_view name, Location location) {
    // Read again under the file's lock, so that a save of the front end
    // cannot come between the read and the rewrite.
    if (!files.open_change(student_file, location, student_read_cap)) {
        files.close_all(location);
        raise_error(err::file_not_found, location);
    }
    // The new contents are complete before the rewrite starts, so a file too short for a seventh
    // line raises its error with nothing rewritten.
    std::string updated = with_last_lesson(files.read_rest(location), name, location);
    files.start_rewrite(location);
    files.write_bytes(updated, location);
    files.close_all(location);
}

}  // namespace korva
