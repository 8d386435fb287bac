// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The figures of a finished lesson, the same for every level: keystrokes,
// errors, time, gross and net keystrokes per minute and the error percentage,
// and whether the lesson is passed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/lesson_file.hpp"

namespace korva::exercises {

struct Counts {
    int keystrokes = 0;        // character keys typed into the exercise (Backspace not counted)
    int errors = 0;            // keys that did not match the model
    long long elapsed_ms = 0;  // first key to last
    int corrections = 0;       // Backspace presses that took a character back
};

struct Results {
    int keystrokes = 0;
    int errors = 0;
    long long elapsed_ms = 0;
    float gross_rate = 0;     // keystrokes per minute, whole
    float net_rate = 0;       // (keystrokes - penalty x errors) per minute, whole, from 0 to the gross rate
    float error_percent = 0;  // 100 x errors / keystrokes, two decimals; 0 without keystrokes
    int corrections = 0;      // Backspace presses (shown for an examination)
};

// Rates are rounded to whole keystrokes per minute and the percentage to two
// decimals, the precision the lesson history shows, so that what is judged is
// what the student sees. No time (no key, or a single one) gives rates of 0;
// a time under a second counts as one second (so that a burst of keys does
// not give rates in the millions, and the chart shows what the results do).
inline constexpr long long shortest_rated_ms = 1000;
Results compute_results(const Counts& counts, float error_penalty);

// too_many_errors: the percentage above `error_message`; penalty: the error
// penalty took the net rate to 0, or below the target although the gross rate
// reaches it; too_slow: a target is given (levels 2 and 3) and the gross rate
// is below it. A net rate of 0 never passes.
enum class Verdict { passed, too_many_errors, penalty, too_slow };

Verdict judge(const Results& results, float error_message, std::optional<float> target);

// Numbers as the modules' screens write them: whole numbers of five digits
// or more grouped by threes with a blank ("1490", "14 900"), decimals with a
// comma and at most two of them ("0,33", "5").
std::string whole_text(long long value);
std::string decimal_text(float value);

// The verdict's cause with its numbers, in code page 437, e.g. "149 errores
// x 10 = 1490 pulsaciones restadas; netas 0, objetivo 60" or "14,19 % de
// errores, máximo 5 %".
std::string verdict_cause(const Results& results, Verdict verdict, float error_penalty, float error_message,
                          std::optional<float> target);

// hh:mm:ss of a time, to the nearest second (at most 99:59:59).
std::string time_text(long long elapsed_ms);

// The lesson date dd-mm-yy from the system date mm-dd-yyyy.
std::string lesson_date(const std::string& system_date);

// A finished lesson as "CURSO.INF" keeps it: its date, its name (cut to nine
// characters) and its time and figures.
LessonRecord lesson_record(std::string date, std::string_view name, const Results& results);

}  // namespace korva::exercises
