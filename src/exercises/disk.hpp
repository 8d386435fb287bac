// What the exercise modules read and write on the student's disk: the
// settings, the lessons of "CURSO.INF" (appended, one record per finished
// lesson), the per-key counts and the last passed lesson in "alumno.dat".
//
// Every change is made under the file's lock (see Files), so two modules, or
// a module and the front end, that save at the same moment take turns and
// lose nothing. Damaged files do not stop the course: what can be read is
// used, and what cannot is kept aside unchanged in a file beside it, named
// like the file with the extension R00 to R99 (the first one free), before
// the file is written again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/results.hpp"
#include "exercises/typing.hpp"
#include "runtime/files.hpp"
#include "students/lesson_file.hpp"

namespace korva::exercises {

inline constexpr std::string_view student_file = "alumno.dat";

// One lesson as the lesson history reads it back.
struct LessonEntry {
    std::string date;  // dd-mm-yy
    std::string name;  // at most 9 characters
    std::string time;  // hh:mm:ss
    Results results;
};

// Three text items and five number items, each ending in CR LF.
std::string lesson_record_bytes(const LessonEntry& entry);

// Where the records of a lesson file end as the lesson history reads them:
// `records_end` after the last complete record, `mark` at the first Ctrl-Z
// (the end of what any reader reads; the size when there is none).
struct LessonFileShape {
    std::uint64_t records_end = 0;
    std::uint64_t mark = 0;
    std::uint64_t size = 0;
};
// Reads file 1 (open by parts or for a change) from its start with the
// field reading of the lesson history, in parts of bounded size.
LessonFileShape lesson_file_shape(Files& files, int location);

// The name of the file beside `name` that keeps a damaged part aside: the
// first of NAME.R00 ... NAME.R99 not on the disk (error 67 when none is free).
std::string aside_name(std::string_view name, int location);

// Adds the record after the complete records the file holds and before a
// Ctrl-Z mark, which stays with what follows it; an incomplete or unreadable
// part between them is first kept aside. The file is replaced whole, under
// its lock, so a failure leaves it as it was. Returns where the records now
// end (the mark's place).
std::uint64_t append_lesson(Files& files, const LessonEntry& entry, int location);

// The most recent lessons of the file (those that `wanted` accepts), the
// latest last, at most `count`, and none before the first accepted one for
// which `enough` says the search may stop; among the last
// `lessons_looked_back` records only. Read from the file's end, in bounded
// memory; a missing file has none, a damaged tail is left out.
inline constexpr std::size_t lessons_looked_back = 2000;
using LessonTest = std::function<bool(const LessonRecord&)>;
// `mark`, when known, is where the records end (as append_lesson says).
std::vector<LessonRecord> recent_lessons(Files& files, const LessonTest& wanted, std::size_t count,
                                         const LessonTest& enough, int location,
                                         std::optional<std::uint64_t> mark = std::nullopt);

// Every lesson in the file that the lesson history can read (none when the
// file is missing; a damaged tail is left out).
std::vector<LessonRecord> read_past_lessons(Files& files, int location);

// The seventh line of "alumno.dat" ("" when the file is missing or shorter).
std::string read_last_lesson(Files& files, int location);
// `bytes` with its seventh line replaced by `name`; every other byte stays.
// A file of fewer than seven lines is error 62.
std::string with_last_lesson(std::string_view bytes, std::string_view name, int location);
// Rewrites the seventh line of "alumno.dat" under its lock, the file read
// again under that lock; every other byte stays.
void write_last_lesson(Files& files, std::string_view name, int location);

// The figures of a finished lesson recorded on the disk.
struct LessonEnd {
    // Why the passed lesson could not be noted as the last one in
    // "alumno.dat" (empty when it was, or when the lesson was not passed).
    std::string last_lesson_note;
    // Where the lesson file's records now end.
    std::uint64_t lessons_end = 0;
};
struct LessonEndLocations {
    int lessons, key_stats, student;
};
// Records a finished lesson in all its files: the lesson in "CURSO.INF",
// the keys typed in "TECLAS.INF" and, when `passed`, its name as the last
// lesson in "alumno.dat". Each file's cap is checked before the first is
// written. A damaged "alumno.dat" does not stop the rest: the note says why.
LessonEnd record_lesson(Files& files, const LessonEntry& entry, const std::map<char, KeyTally>& tally, bool passed,
                        LessonEndLocations at);

}  // namespace korva::exercises
