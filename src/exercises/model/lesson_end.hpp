// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A finished lesson recorded on the student's disk: the lesson in
// "CURSO.INF", the keys typed in "TECLAS.INF" and the key history in
// "HISTORIA.INF", and, when it is passed, its name as the last lesson in
// "alumno.dat".
//
// The three files take the lesson together or not at all: their locks (and
// alumno.dat's) are all taken before any file changes, so a lock another
// program holds past the wait, a file too large, a link root refuses or a
// full disk changes none of them; and they are replaced in one commit
// (Files::commit_together), so a program killed at any moment leaves each
// lesson in all three or in none once the next module or korvatex-disco has
// started (finish_lesson_end). What is kept aside of a damaged file
// (CURSO.R00, TECLAS.R00) may stay from a lesson end that did not happen.
// alumno.dat is the one exception: its new last lesson is renamed into place
// just after the three files and is not part of their commit, so a lesson
// may be recorded without being noted there as the last one (a kill in
// between, or a record that cannot take it: the results say why); it is
// never noted without being recorded.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "exercises/model/typing.hpp"
#include "records/key_history.hpp"
#include "records/key_stats.hpp"
#include "records/lesson_commit.hpp"
#include "records/lesson_file.hpp"
#include "runtime/disk/files.hpp"

namespace korva::exercises {

struct LessonEnd {
    // Why the passed lesson could not be noted as the last one in
    // "alumno.dat" (empty when it was, or when it was not to be).
    std::string last_lesson_note;
    // What was kept aside of a damaged file went on its .R99, all hundred
    // names being taken (empty otherwise).
    std::string aside_note;
    // The disk's file system refused record locks, said once in a run (empty
    // otherwise): the files were written without them.
    std::string locks_note;
    // Where the lesson file's records now end.
    std::uint64_t lessons_end = 0;
};

struct LessonEndLocations {
    Location lessons, key_stats, key_history_read, key_history, student;
};

// Every file's cap is checked before the first is written. A student record
// that cannot take the last lesson does not stop the rest: the note says why.
// `times` (the lesson's key times) and `confusions` go into the key history
// with the tally.
LessonEnd record_lesson(Files& files, const LessonRecord& lesson, const std::map<char, KeyTally>& tally,
                        bool note_last_lesson, LessonEndLocations at, const std::map<char, KeyTime>& times = {},
                        const Confusions& confusions = {});

// The results' line for a disk whose file system refuses record locks.
std::string locks_refused_note();

// The results' line for a passed lesson that alumno.dat could not take.
std::string last_lesson_failure(int code);

}  // namespace korva::exercises
