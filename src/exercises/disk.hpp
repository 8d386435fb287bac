// What the exercise modules read and write on the student's disk: the
// settings, the lessons of "CURSO.INF" (appended, one record per finished
// lesson) and the last passed lesson in "alumno.dat".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exercises/results.hpp"
#include "runtime/files.hpp"

namespace korva::exercises {

inline constexpr const char* lesson_file = "CURSO.INF";
inline constexpr const char* student_file = "alumno.dat";

// One lesson as the lesson history reads it back.
struct LessonEntry {
    std::string date;  // dd-mm-yy
    std::string name;  // at most 9 characters
    std::string time;  // hh:mm:ss
    Results results;
};

// Three text items and five number items, each ending in CR LF.
std::string lesson_record_bytes(const LessonEntry& entry);
// Adds the record after every byte the file had; the file is replaced whole,
// so a failure leaves it as it was.
void append_lesson(Files& files, const LessonEntry& entry, int location);

// The names and net rates of the lessons in the file (empty when it is missing).
struct PastLesson {
    std::string name;
    float net_rate = 0;
    float error_percent = 0;
};
std::vector<PastLesson> read_past_lessons(Files& files, int location);

// The seventh line of "alumno.dat" ("" when the file is missing).
std::string read_last_lesson(Files& files, int location);
// `bytes` with its seventh line replaced by `name`; every other byte stays.
// A file of fewer than seven lines is error 62.
std::string with_last_lesson(std::string_view bytes, std::string_view name, int location);
void write_last_lesson(Files& files, std::string_view name, int location);

}  // namespace korva::exercises
