// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/model/lesson_end.hpp"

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

LessonEnd record_lesson(Files& files, const LessonRecord& lesson, const std::map<char, KeyTally>& tally,
                        bool note_last_lesson, LessonEndLocations at, const std::map<char, KeyTime>& times,
                        const Confusions& confusions) {
    // All or none: no file is written while another could not take its part.
    Files::check_room(lesson_file, lesson_record_bytes(lesson).size(), lesson_file_read_cap, at.lessons);
    Files::check_room(key_stats_file, key_stats_room(tally), key_stats_read_cap, at.key_stats);
    if (note_last_lesson) Files::check_room(student_file, lesson.lesson_name.size(), student_read_cap, at.student);

    LessonEnd end;
    // The files' renames reach the disk together, once the last is in place.
    FolderFlushes flushes;
    // The key history is changed under its lock from before TECLAS.INF
    // changes (a fresh history starts from its totals) to its own rewrite;
    // nothing else here opens it, so the lock holds all that time.
    Files history_file;
    history_file.open_change(key_history_file, at.key_history_read, Files::default_read_cap);
    KeyHistory history = history_or_totals(parse_key_history(history_file.read_rest(at.key_history_read)), files,
                                           at.key_stats);
    end.lessons_end = append_lesson(files, lesson, at.lessons);
    update_key_stats(files, tally, at.key_stats);
    add_lesson(history, tally, lesson.lesson_name, times, confusions);
    history_file.start_rewrite(at.key_history);
    history_file.write_bytes(key_history_bytes(history), at.key_history);
    history_file.close_all(at.key_history);
    if (note_last_lesson) {
        // The lesson is recorded whatever happens to the student record; the
        // results say why it could not be noted there.
        try {
            write_last_lesson(files, lesson.lesson_name, at.student);
        } catch (const RunError& e) {
            files.discard_all();
            end.last_lesson_note = last_lesson_failure(e.code);
        }
    }
    flushes.flush(at.lessons);
    return end;
}

}  // namespace korva::exercises
