// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The report's workbook, informe.xlsx, written with libxlsxwriter as the
// disks are read: "Resumen" (a row per student), "Lecciones" (a row per
// lesson, numbers as numbers and dates as dates), a sheet per student (their
// figures, keys and fingers; for a school, one sheet "Alumnos" with a block
// per student) and "Notas" (how the figures were made). The
// heads are Spanish and the formats the spreadsheet's own (its built-in
// short date, "0.00"), so a Spanish Excel or LibreOffice shows "05/10/2026"
// and "1,98" with nothing to set. Rows go out as they are written (the
// library's constant-memory mode), so memory stays flat with the class; that
// mode keeps a row buffer of 128 KiB for every sheet, hence one sheet for all
// the students of a school.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "classroom/student_report.hpp"

namespace korva::classroom {

// Students with a sheet each at most; beyond, all on "Alumnos".
inline constexpr std::size_t sheets_of_students = 40;

class Workbook {
public:
    // Opens the workbook as the file `path` (a private temporary place), for
    // a class of `students`. Throws std::runtime_error (Spanish) when the
    // library cannot start it.
    Workbook(const std::string& path, std::size_t students);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    void add(const StudentReport& student, const StudentSummary& summary);
    // Writes the notes sheet and the file. Throws std::runtime_error.
    void close(int course_lessons);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A workbook sheet's name for `label` (a text safe to show): no [ ] : * ? / \, at most 31
// characters, not blank, not starting or ending with an apostrophe, unlike
// every name in `taken` (compared without case), which it joins.
std::string sheet_name(const std::string& label, std::set<std::string>& taken);

}  // namespace korva::classroom
