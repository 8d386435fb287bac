// The figures of a finished lesson, the same for every level: keystrokes,
// errors, time, gross and net keystrokes per minute and the error percentage,
// and whether the lesson is passed.
#pragma once

#include <optional>
#include <string>

namespace korva::exercises {

struct Counts {
    int keystrokes = 0;        // character keys typed into the exercise (Backspace not counted)
    int errors = 0;            // keys that did not match the model
    long long elapsed_ms = 0;  // first key to last
};

struct Results {
    int keystrokes = 0;
    int errors = 0;
    long long elapsed_ms = 0;
    float gross_rate = 0;     // keystrokes per minute, whole
    float net_rate = 0;       // (keystrokes - penalty x errors) per minute, whole, from 0 to the gross rate
    float error_percent = 0;  // 100 x errors / keystrokes, two decimals; 0 without keystrokes
};

// Rates are rounded to whole keystrokes per minute and the percentage to two
// decimals, the precision the lesson history shows, so that what is judged is
// what the student sees. No time (no key, or a single one) gives rates of 0.
Results compute_results(const Counts& counts, float error_penalty);

enum class Verdict { passed, too_many_errors, too_slow };

// Too many errors: the percentage above `error_message`; too slow: a target
// is given (levels 2 and 3) and the net rate is below it.
Verdict judge(const Results& results, float error_message, std::optional<float> target);

// hh:mm:ss of a time, to the nearest second (at most 99:59:59).
std::string time_text(long long elapsed_ms);

// The lesson date dd-mm-yy from the system date mm-dd-yyyy.
std::string lesson_date(const std::string& system_date);

}  // namespace korva::exercises
