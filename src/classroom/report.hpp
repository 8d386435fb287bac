// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// korvatex-informe: a class's results from its disks, as a CSV (UTF-8, RFC
// 4180, one row per lesson), a workbook (informe.xlsx: the class, every
// lesson, a sheet per student), self-contained HTML pages (inline SVG
// charts, no script) and a short summary for the terminal. Disks are only
// read, one at a time: each disk's part of every output is written before
// the next disk is read, so memory does not grow with the class.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "classroom/disk.hpp"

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

// The disks the arguments name: each a disk, or a folder whose sub-folders
// are disks, in order, each once. Run as root, a symbolic link on the way is
// followed only where the runtime's link rule lets root follow it. What is
// no disk goes to `problems`. Each disk is the pair (name shown, path read).
struct DiskPath {
    std::string shown, path;
};
std::vector<DiskPath> disk_paths(const std::vector<std::string>& arguments, std::vector<std::string>& problems);

// Reads one disk; `label` still empty.
StudentReport read_student(const DiskPath& disk);

// The whole report, written as each disk is read. Every output goes first to
// an unnamed temporary file; commit() puts them into the current folder
// through the runtime's file saving, whole or not at all each.
class ReportWriter {
public:
    // For a class of `students` disks.
    ReportWriter(std::string generated, std::size_t students);
    ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    // Gives the student a label no earlier student has, then writes their part.
    void add(StudentReport& student);
    // The pages' class part, with the arguments that named no disk.
    void finish(const std::vector<std::string>& problems, int course_lessons);
    // The files written, in the current folder. Throws RunError.
    std::vector<std::string> commit();

    const std::vector<StudentSummary>& summaries() const { return summaries_; }
    // One page, or an index page and a page per student.
    bool split() const { return split_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<StudentSummary> summaries_;
    bool split_ = false;
};

// Students on one page at most; beyond, an index page and a page per student.
inline constexpr std::size_t one_page_students = 40;
// No page grows past this: one that would is split as above.
inline constexpr std::size_t page_bytes_cap = 5'000'000;
// The newest lessons a student's charts and table show (all are in the CSV
// and the workbook).
inline constexpr std::size_t page_lessons = 2000;

// The number of distinct lessons in the whole course.
int course_lesson_count();

// The summary table for the terminal (every text safe to print).
std::string summary_of(const std::vector<StudentSummary>& students, const std::vector<std::string>& problems);

// A student's CSV rows; the CSV's first line.
std::string csv_rows(const StudentReport& student);
extern const char* const csv_header;
// A student's section of a page (`index` from 1).
std::string html_section(const StudentReport& student, std::size_t index);

// A CSV field as RFC 4180 has it: quoted when it holds a comma, a quote or a
// line end, with its quotes doubled. A text a spreadsheet would take for a
// formula (starting with = + - @, a tab or a CR, and no plain number) gets a
// leading ' first.
std::string csv_field(const std::string& value);
// The text with & < > " ' as entities.
std::string html_escape(const std::string& text);
// A name from outside (a folder, a record) made safe to show: every byte
// that is not part of valid UTF-8, and every control character (C0, DEL,
// C1), becomes '?'.
std::string shown_safely(const std::string& text);
// "dd-mm-yy" (or dd-mm-yyyy) as yyyy-mm-dd; other texts unchanged.
std::string iso_date(const std::string& stored);
// A workbook sheet's name for `label`: no [ ] : * ? / \, at most 31
// characters, not blank, not starting or ending with an apostrophe, unlike
// every name in `taken` (compared without case), which it joins.
std::string sheet_name(const std::string& label, std::set<std::string>& taken);

}  // namespace korva::classroom
