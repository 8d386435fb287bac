// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/disk.hpp"

#include "runtime/error.hpp"
#include "runtime/field_reader.hpp"
#include "runtime/number.hpp"

namespace korva::exercises {

namespace {
// The file's bytes, or nothing when it is missing.
bool read_bytes(Files& files, std::string_view name, std::string& bytes, int location) {
    try {
        files.open_read(name, location);
    } catch (const RunError& e) {
        if (e.code == err::file_not_found) return false;
        throw;
    }
    bytes = files.read_rest(location);
    files.close_all(location);
    return true;
}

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
        if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
}
}  // namespace

std::string lesson_record_bytes(const LessonEntry& e) {
    std::string out;
    for (const std::string& text : {e.date, e.name, e.time}) out += text + "\r\n";
    for (float v : {static_cast<float>(e.results.keystrokes), static_cast<float>(e.results.errors),
                    e.results.gross_rate, e.results.net_rate, e.results.error_percent})
        out += number_text(v) + "\r\n";
    return out;
}

void append_lesson(Files& files, const LessonEntry& entry, int location) {
    files.open_append(lesson_file, location);
    files.write_bytes(lesson_record_bytes(entry), location);
    files.close_all(location);
}

std::vector<LessonRecord> read_past_lessons(Files& files, int location) {
    std::string bytes;
    if (!read_bytes(files, lesson_file, bytes, location)) return {};
    return read_lessons(bytes);
}

std::string read_last_lesson(Files& files, int location) {
    std::string bytes;
    if (!read_bytes(files, student_file, bytes, location)) return {};
    std::size_t begin = 0, end = 0;
    if (!find_line(bytes, 6, begin, end)) return {};
    return bytes.substr(begin, end - begin);
}

std::string with_last_lesson(std::string_view bytes, std::string_view name, int location) {
    std::size_t begin = 0, end = 0;
    if (!find_line(bytes, 6, begin, end)) raise_error(err::read_past_end, location);
    std::string out(bytes.substr(0, begin));
    out += name;
    out += bytes.substr(end);
    if (end == bytes.size()) out += "\r\n";
    return out;
}

void write_last_lesson(Files& files, std::string_view name, int location) {
    std::string bytes;
    if (!read_bytes(files, student_file, bytes, location)) raise_error(err::file_not_found, location);
    std::string updated = with_last_lesson(bytes, name, location);
    files.open_write(student_file, location);
    files.write_bytes(updated, location);
    files.close_all(location);
}

}  // namespace korva::exercises
