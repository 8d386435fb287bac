// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// korvatex-informe: a class's results from its disks, as a CSV (UTF-8, RFC
// 4180, one row per lesson), a self-contained HTML page (a table per student,
// inline SVG charts, no script) and a short summary for the terminal. Disks
// are only read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "classroom/disk.hpp"

namespace korva::classroom {

// One lesson as the report shows it: every value already as text (UTF-8), so
// that the CSV and the page print the same numbers.
struct LessonRow {
    std::string date;        // ISO yyyy-mm-dd, or the stored text when it is no dd-mm-yy date
    std::string lesson;
    std::string seconds;     // time in seconds ("" when the stored time is unreadable)
    std::string keystrokes, errors, gross, net, error_percent;
    std::string passes;      // "sí", "no", or "" when the disk has no readable settings
    float net_value = 0, error_value = 0;
    std::optional<float> target;  // the speed texts' target
};

struct KeyLine {
    std::string key;  // UTF-8
    int typed = 0, missed = 0;
};

struct StudentReport {
    std::string disk;     // the folder as named on the command line (or below it)
    std::string student;  // the record's name, UTF-8 ("" when none)
    bool free_disk = false;
    bool has_record = false;
    std::vector<LessonRow> rows;
    std::vector<KeyLine> missed_keys;
    std::vector<std::string> problems;  // UTF-8 Spanish
    std::optional<float> error_limit;   // the settings' error-message value
    int passed_lessons = 0;             // distinct course lessons passed
};

struct ClassReport {
    std::vector<StudentReport> students;
    std::vector<std::string> problems;  // arguments that are no disk
    int course_lessons = 0;             // lessons in the whole course
};

// Each argument is a disk, or a folder whose sub-folders are disks.
ClassReport gather(const std::vector<std::string>& folders);

std::string csv_of(const ClassReport& report);
std::string html_of(const ClassReport& report, const std::string& generated);
std::string summary_of(const ClassReport& report);

// A CSV field as RFC 4180 has it: quoted when it holds a comma, a quote or a
// line end, with its quotes doubled.
std::string csv_field(const std::string& value);
// The text with & < > " ' as entities.
std::string html_escape(const std::string& text);
// "dd-mm-yy" (or dd-mm-yyyy) as yyyy-mm-dd; other texts unchanged.
std::string iso_date(const std::string& stored);

}  // namespace korva::classroom
