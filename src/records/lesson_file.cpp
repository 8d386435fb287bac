// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/lesson_file.hpp"

#include <cmath>
#include <cstdio>
#include <optional>

#include "runtime/error.hpp"
#include "runtime/field_reader.hpp"
#include "runtime/number.hpp"
#include "runtime/text_format.hpp"

namespace korva {

std::vector<LessonRecord> read_lessons(std::string_view bytes) {
    FieldReader reader(bytes);
    std::vector<LessonRecord> lessons;
    while (!reader.at_end()) lessons.push_back(read_lesson_record(reader, loc::lesson_fields));
    return lessons;
}

std::string lesson_record_bytes(const LessonRecord& lesson) {
    std::string out;
    for (const std::string& text : {lesson.lesson_date, lesson.lesson_name, lesson.lesson_time}) out += text + "\r\n";
    for (float v : {lesson.keystrokes, lesson.errors, lesson.gross_rate, lesson.net_rate, lesson.error_percent})
        out += number_text(v) + "\r\n";
    return out;
}

std::vector<LessonRecord> read_past_lessons(Files& files, int location) {
    std::optional<std::string> bytes = read_whole_file(files, lesson_file, lesson_file_read_cap, location);
    return bytes ? read_lessons(*bytes) : std::vector<LessonRecord>{};
}

void append_lesson(Files& files, const LessonRecord& lesson, int location) {
    files.open_append(lesson_file, location, lesson_file_read_cap);
    files.write_bytes(lesson_record_bytes(lesson), location);
    files.close_all(location);
}

namespace {
// One part of "h:m:s": one or two digits with blanks around them.
std::optional<int> time_part(std::string_view part) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (part.empty() || part.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Characters `first` to `last` (counted from 1) of `text`, shorter where the
// text ends sooner.
std::string_view chars(std::string_view text, std::size_t first, std::size_t last) {
    if (first > text.size()) return {};
    return text.substr(first - 1, last - first + 1);
}

// A field of `width` positions; a wider text is written whole behind "%".
std::string number_field(const std::string& text, std::size_t width) {
    if (text.size() > width) return "%" + text;
    return right_aligned(text, width);
}

// The value rounded to `decimals` (0 or 2) places, halves away from zero;
// no minus sign when it rounds to zero.
std::string rounded_text(float value, int decimals) {
    double scale = decimals == 2 ? 100.0 : 1.0;
    double scaled = std::round(std::fabs(static_cast<double>(value)) * scale);
    char buf[64];
    if (scaled < 1e15) {
        auto units = static_cast<long long>(scaled);
        if (decimals == 2)
            std::snprintf(buf, sizeof buf, "%lld.%02lld", units / 100, units % 100);
        else
            std::snprintf(buf, sizeof buf, "%lld", units);
    } else {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, scaled / scale);
    }
    return (value < 0 && scaled != 0 ? "-" : "") + std::string(buf);
}
}  // namespace

std::string format_lesson_time(std::string_view t) {
    auto first = t.find(':');
    auto second = first == std::string_view::npos ? first : t.find(':', first + 1);
    if (second != std::string_view::npos && t.find(':', second + 1) == std::string_view::npos) {
        auto h = time_part(t.substr(0, first));
        auto m = time_part(t.substr(first + 1, second - first - 1));
        auto s = time_part(t.substr(second + 1));
        if (h && m && s) return two_digits(*h) + ":" + two_digits(*m) + ":" + two_digits(*s);
    }
    std::string shown(chars(t, 1, 3));
    if (t.size() >= 6 && t[5] == ':') {
        shown += "0";
        shown += chars(t, 5, 6);
        shown += "0";
        shown += t.back();
    } else {
        shown += chars(t, 5, 7);
        shown += "00";
    }
    return shown;
}

std::string lesson_line(const LessonRecord& r) {
    std::string line = " ";
    line += fitted(r.lesson_date, 8);
    line += "  ";
    line += fitted(r.lesson_name, 9);
    line += " ";
    line += fitted(format_lesson_time(r.lesson_time), 8);
    line += "      ";
    line += number_field(rounded_text(r.keystrokes, 0), 5);
    line += "     ";
    line += number_field(rounded_text(r.errors, 0), 4);
    line += "     ";
    line += number_field(rounded_text(r.gross_rate, 0), 4);
    line += "     ";
    line += number_field(rounded_text(r.net_rate, 0), 4);
    line += "    ";
    line += number_field(rounded_text(r.error_percent, 2), 5);
    return line;
}

}  // namespace korva
