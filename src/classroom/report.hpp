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
#include "classroom/student_report.hpp"

namespace korva::classroom {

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
}  // namespace korva::classroom
