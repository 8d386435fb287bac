// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// One student's part of the report, as the disk gave it (every text UTF-8
// and safe to show), and what the class's pages keep of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korva::classroom {

// One lesson as the report shows it: every value already as text (UTF-8), so
// that the CSV and the page print the same numbers; the numbers again for
// the workbook.
struct LessonRow {
    std::string date;        // ISO yyyy-mm-dd, or the stored text when it is no dd-mm-yy date
    std::string lesson;
    std::string seconds;     // time in seconds ("" when the stored time is unreadable)
    std::string keystrokes, errors, gross, net, error_percent;
    std::string passes;      // "sí", "no", or "" when the disk has no readable settings
    float net_value = 0, error_value = 0;
    std::optional<float> target;  // the speed texts' target
    // The stored figures (keystrokes, errors, gross, net, error %) and the
    // seconds, for the workbook; empty where the stored value is no finite number.
    std::optional<double> figures[5];
    std::optional<int> seconds_value;
};

struct KeyLine {
    std::string key;  // UTF-8
    int typed = 0, missed = 0;
};

struct SlowKey {
    std::string key;  // UTF-8
    int count = 0;
    double mean_ms = 0;
};

struct FingerLine {
    std::string finger;  // UTF-8 Spanish
    int typed = 0, missed = 0;
};

struct StudentReport {
    std::string disk;         // the folder as named on the command line (or below it), shown safely
    std::string folder_name;  // its last part, shown safely
    std::string student;      // the record's name, UTF-8 ("" when none)
    std::string label;        // how every part of the report names the student (unique in the class)
    std::string last_lesson;  // alumno.dat's last lesson, UTF-8
    bool free_disk = false;
    bool has_record = false;
    bool read = false;        // the disk's folder could be read at all
    std::vector<LessonRow> rows;
    std::vector<KeyLine> missed_keys;
    std::vector<SlowKey> slow_keys;
    std::vector<FingerLine> fingers;
    std::vector<std::string> problems;  // UTF-8 Spanish
    std::optional<float> error_limit;   // the settings' error-message value
    int passed_lessons = 0;             // distinct course lessons passed
};

// What the class's pages and the terminal keep of each student once their
// disk is dropped: a line of the summary.
struct StudentSummary {
    std::string disk, label, last_lesson;
    std::size_t lessons = 0;
    int passed_rows = 0, passed_lessons = 0;
    std::string best_net, mean_error;  // "-" without lessons
    std::vector<std::string> problems;
};

}  // namespace korva::classroom
