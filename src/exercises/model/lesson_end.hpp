// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A finished lesson recorded on the student's disk, in all its files or in
// none of them: the lesson in "CURSO.INF", the keys typed in "TECLAS.INF"
// and the key history, and, when it is passed, its name as the last lesson
// in "alumno.dat". Every change is made under the file's lock, so two
// modules, or a module and the front end, that save at once take turns.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "exercises/model/typing.hpp"
#include "records/lesson_file.hpp"
#include "runtime/disk/files.hpp"

namespace korva::exercises {

struct LessonEnd {
    // Why the passed lesson could not be noted as the last one in
    // "alumno.dat" (empty when it was, or when it was not to be).
    std::string last_lesson_note;
    // Where the lesson file's records now end.
    std::uint64_t lessons_end = 0;
};

struct LessonEndLocations {
    int lessons, key_stats, key_history_read, key_history, student;
};

// Every file's cap is checked before the first is written. A student record
// that cannot take the last lesson does not stop the rest: the note says why.
// `times` (the lesson's key times) and `confusions` go into the key history
// with the tally.
LessonEnd record_lesson(Files& files, const LessonRecord& lesson, const std::map<char, KeyTally>& tally,
                        bool note_last_lesson, LessonEndLocations at, const std::map<char, KeyTime>& times = {},
                        const Confusions& confusions = {});

// The results' line for a passed lesson that alumno.dat could not take.
std::string last_lesson_failure(int code);

}  // namespace korva::exercises
