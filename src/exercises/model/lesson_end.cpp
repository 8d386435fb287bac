// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/model/lesson_end.hpp"

#include <sys/stat.h>

#include "records/key_history.hpp"
#include "records/key_stats.hpp"
#include "records/student_record.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/base/error_texts.hpp"

namespace korva::exercises {

std::string last_lesson_failure(int code) {
    const ErrorTexts texts = error_texts(code);
    std::string_view why = texts.record_cause.empty() ? texts.cause : texts.record_cause;
    std::string text("La última lección no se anotó en alumno.dat: "_cp);
    text += why.empty() ? "error " + std::to_string(code) : std::string(why) + " (error " + std::to_string(code) + ")";
    return text;
}

std::string locks_refused_note() {
    return std::string("Este disco no admite bloqueos: se grabó sin ellos; avise al administrador"_cp);
}

namespace {

// Whether the results have said that the disk refuses locks.
bool locks_said = false;

bool intent_there() {
    struct stat st {};
    return ::lstat(cp437_to_utf8(intent_file).c_str(), &st) == 0;
}

}  // namespace

LessonEnd record_lesson(Files& files, const LessonRecord& lesson, const std::map<char, KeyTally>& tally,
                        bool note_last_lesson, LessonEndLocations at, const std::map<char, KeyTime>& times,
                        const Confusions& confusions) {
    // All or none: no file is written while another could not take its part.
    take_added_aside();
    Files::check_room(lesson_file, lesson_record_bytes(lesson).size(), lesson_file_read_cap, at.lessons);
    if (note_last_lesson) Files::check_room(student_file, lesson.lesson_name.size(), student_read_cap, at.student);
    // Neither count file, grown too large or damaged since the start, costs
    // the lesson: it is kept aside and starts afresh.
    set_aside_unsound_counts(at.key_stats, at.key_history_read, files.lock_wait());
    Files::check_room(key_stats_file, key_stats_room(tally), key_stats_read_cap, at.key_stats);

    // Every lock first, always in this order (as every program of this
    // system takes them), before any file changes. A lesson end that another
    // program left half done is finished first, so the files agree before
    // this lesson is added to them.
    Files& lessons = files;
    Files stats(files.lock_wait()), history(files.lock_wait());
    for (int attempt = 0;; ++attempt) {
        finish_lesson_end(at.lessons, files.lock_wait());
        lessons.open_change(lesson_file, at.lessons, lesson_file_read_cap, false);
        stats.open_change(key_stats_file, at.key_stats, key_stats_read_cap);
        history.open_change(key_history_file, at.key_history_read, key_history_read_cap);
        if (!intent_there()) break;
        // Left by a program that died between these locks and the last one.
        lessons.discard_all();
        stats.discard_all();
        history.discard_all();
        if (attempt == 3) raise_error(err::file_in_use, at.lessons);
    }
    LessonEnd end;
    Files student(files.lock_wait());
    std::string student_bytes;
    if (note_last_lesson) {
        // The one file the lesson may do without: the results say why.
        try {
            if (!student.open_change(student_file, at.student, student_read_cap))
                raise_error(err::file_not_found, at.student);
            student_bytes = with_last_lesson(student.read_rest(at.student), lesson.lesson_name, at.student);
        } catch (const RunError& e) {
            student.discard_all();
            end.last_lesson_note = last_lesson_failure(e.code);
            note_last_lesson = false;
        }
    }

    // The new versions, written beside the files; nothing is in place yet.
    const std::string old_history = history.read_rest(at.key_history_read);
    end.lessons_end = write_appended(lessons, lesson, at.lessons);
    const KeyStats totals = write_updated_key_stats(stats, tally, at.key_stats);
    KeyHistory kept = history_or_totals(parse_key_history(old_history), totals);
    add_lesson(kept, tally, lesson.lesson_name, times, confusions);
    history.start_rewrite(at.key_history);
    history.write_bytes(key_history_bytes(kept), at.key_history);
    Files* together[] = {&lessons, &stats, &history};
    // alumno.dat's new last lesson goes with them, after them (not part of
    // the change: a kill between leaves the lesson recorded, not noted).
    if (note_last_lesson) {
        try {
            student.start_rewrite(at.student);
            student.write_bytes(student_bytes, at.student);
        } catch (const RunError& e) {
            student.discard_all();
            end.last_lesson_note = last_lesson_failure(e.code);
            note_last_lesson = false;
        }
    }
    if (std::optional<RunError> failed = Files::commit_together(together, at.lessons, note_last_lesson ? &student : nullptr))
        end.last_lesson_note = last_lesson_failure(failed->code);
    if (const std::string added = take_added_aside(); !added.empty()) {
        // All hundred names were taken: what was damaged went on the last.
        std::string note("Los ficheros .R00 a .R99 están ocupados: lo dañado se añadió a "_cp);
        note += added;
        end.aside_note = note;
    }
    if (Files::locks_refused() && !locks_said) {
        locks_said = true;
        end.locks_note = locks_refused_note();
    }
    return end;
}

}  // namespace korva::exercises
