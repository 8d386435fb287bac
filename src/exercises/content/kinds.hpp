// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The kinds of exercise, in one table: for each kind its names in the files
// with their levels, whether passing it moves the student on in the course,
// how it is typed, whether a clock ends it, how its results judge it and
// what they say. The modules, the lesson menu and the report decide by this
// table; a kind added is a row here (and an id, which every switch over the
// ids then names the places to handle).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "runtime/base/cp437.hpp"
#include "runtime/base/table_rows.hpp"

namespace korva::exercises {

enum class ExerciseKind { drill, speed_text, review, examination, own_text };

// One form of a kind's lesson names in the files, and the level it is of.
struct LessonNames {
    std::string_view text;  // the name itself, or what each name of the form starts with
    bool prefix;            // "VELOC1-" starts "VELOC1-01" ..; else the whole name ("REPASO")
    int level;
};

// How the results judge an exercise.
enum class Judged {
    verdict,  // passed by the error limit, a net rate above 0 and its target if it has one
    copy,     // a timed copy: its net rate and errors summed up, within the error limit or not
};

struct KindRow {
    ExerciseKind kind;
    std::span<const LessonNames> names;
    bool marks_progress;              // passed, it becomes the last lesson of alumno.dat
    bool introduced;                  // its keys shown with their fingers before it is typed
    bool drill_lines;                 // typed on the drill screen line by line, no Backspace: a blank
                                      // or Enter just after a line's last key ends the line
    bool timed;                       // the copy ends at the exercise's time limit
    bool leads_on;                    // the results offer S, the next entry of the menu
    bool judged_by_errors_when_read;  // read back from CURSO.INF, judged by its errors alone:
                                      // one passed before it had a speed target stays passed
    Judged judged;
    std::string_view results_label;    // the results' first figure, before the name
    std::string_view passed_text;      // the results' last line, passed
    std::string_view not_passed_text;  // and not passed; empty: "REPETIR: " and the cause
    std::string_view results_help;     // the help line of results that lead nowhere next
    std::string_view keys_label;       // the introduction's line of keys
};

namespace detail {
inline constexpr LessonNames drill_names[] = {{"LECCION", true, 1}};
inline constexpr LessonNames speed_names[] = {{"VELOC1-", true, 2}, {"VELOC2-", true, 3}};
inline constexpr LessonNames review_names[] = {{"REPASO", false, 1}};
inline constexpr LessonNames exam_names[] = {{"EXAMEN05", false, 3}, {"EXAMEN10", false, 3}};
inline constexpr LessonNames own_names[] = {{"PROF2-", true, 2}, {"PROF3-", true, 3}};
}  // namespace detail

inline constexpr std::array<KindRow, 5> exercise_kinds = {{
    {.kind = ExerciseKind::drill,
     .names = detail::drill_names,
     .marks_progress = true,
     .introduced = true,
     .drill_lines = true,
     .timed = false,
     .leads_on = true,
     .judged_by_errors_when_read = true,
     .judged = Judged::verdict,
     .results_label = "Lección .......: "_cp,
     .passed_text = "LECCION SUPERADA",
     .not_passed_text = {},
     .results_help = {},
     .keys_label = "Teclas nuevas: "},
    {.kind = ExerciseKind::speed_text,
     .names = detail::speed_names,
     .marks_progress = true,
     .introduced = false,
     .drill_lines = false,
     .timed = false,
     .leads_on = true,
     .judged_by_errors_when_read = false,
     .judged = Judged::verdict,
     .results_label = "Lección .......: "_cp,
     .passed_text = "LECCION SUPERADA",
     .not_passed_text = {},
     .results_help = {},
     .keys_label = {}},
    // Taken at any point of the course: the student's place stays where it was.
    {.kind = ExerciseKind::review,
     .names = detail::review_names,
     .marks_progress = false,
     .introduced = true,
     .drill_lines = true,
     .timed = false,
     .leads_on = false,
     .judged_by_errors_when_read = false,
     .judged = Judged::verdict,
     .results_label = "Lección .......: "_cp,
     .passed_text = "REPASO TERMINADO: objetivo logrado",
     .not_passed_text = "REPASO TERMINADO: siga practicando",
     .results_help = " R Otro repaso     Esc Volver a KORVA-TEX",
     .keys_label = "Teclas más falladas: "_cp},
    {.kind = ExerciseKind::examination,
     .names = detail::exam_names,
     .marks_progress = false,
     .introduced = false,
     .drill_lines = false,
     .timed = true,
     .leads_on = false,
     .judged_by_errors_when_read = false,
     .judged = Judged::copy,
     .results_label = "Examen ........: ",
     .passed_text = "EXAMEN TERMINADO",
     .not_passed_text = "EXAMEN TERMINADO",
     .results_help = " R Otro examen     Esc Volver a KORVA-TEX",
     .keys_label = {}},
    // The teacher's own text (TEXTOS): typed as a speed text, but it leaves the
    // lesson the menu opens at to the course's.
    {.kind = ExerciseKind::own_text,
     .names = detail::own_names,
     .marks_progress = false,
     .introduced = false,
     .drill_lines = false,
     .timed = false,
     .leads_on = true,
     .judged_by_errors_when_read = false,
     .judged = Judged::verdict,
     .results_label = "Lección .......: "_cp,
     .passed_text = "LECCION SUPERADA",
     .not_passed_text = {},
     .results_help = {},
     .keys_label = {}},
}};

static_assert(rows_follow_ids(exercise_kinds, &KindRow::kind), "the rows follow the kinds, one each");

// The row of `kind`.
constexpr const KindRow& kind_row(ExerciseKind kind) { return exercise_kinds[static_cast<std::size_t>(kind)]; }

// A lesson name of the files with its kind and level.
struct LessonKind {
    ExerciseKind kind;
    int level;
};

// The kind and level of a lesson name in the files ("LECCION07", "VELOC2-03",
// "REPASO", "EXAMEN10", "PROF2-01"); nothing for any other name.
constexpr std::optional<LessonKind> lesson_kind(std::string_view name) {
    for (const KindRow& row : exercise_kinds)
        for (const LessonNames& n : row.names)
            if (n.prefix ? name.substr(0, n.text.size()) == n.text : name == n.text)
                return LessonKind{row.kind, n.level};
    return std::nullopt;
}

// The level a lesson name in the files belongs to (1 to 3); 0 for any other name.
constexpr int level_of_lesson(std::string_view name) {
    std::optional<LessonKind> k = lesson_kind(name);
    return k ? k->level : 0;
}

// Whether passing the lesson makes it the student's last lesson in
// "alumno.dat": the numbered drills and the speed texts do; the review, the
// examinations and the teacher's texts are taken at any point and leave the
// student's place in the course where it was.
constexpr bool marks_progress(std::string_view name) {
    std::optional<LessonKind> k = lesson_kind(name);
    return k && kind_row(k->kind).marks_progress;
}

}  // namespace korva::exercises
