// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/results.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/base/cp437.hpp"
#include "runtime/base/number.hpp"
#include "runtime/base/text_format.hpp"

namespace korva::exercises {

// Works in doubles and narrows to float only when storing. With 300 keystrokes, 10 errors, 60000
// ms and a penalty of 10, gross is 300, net is 300 - 100 = 200 and the percentage is 3.33.
Results compute_results(const Counts& counts, float error_penalty) {
    Results r;
    r.keystrokes = counts.keystrokes;
    r.errors = counts.errors;
    // A negative time becomes 0, which skips the rate block and leaves both rates at their default
    // 0.
    r.elapsed_ms = std::max(0LL, counts.elapsed_ms);
    r.corrections = counts.corrections;
    if (r.elapsed_ms > 0) {
        // A lesson typed in one burst takes well under a second: its rates
        // come from a second, not from a few milliseconds.
        double minutes = static_cast<double>(std::max(r.elapsed_ms, shortest_rated_ms)) / 60000.0;
        double gross = counts.keystrokes / minutes;
        double net = (counts.keystrokes - static_cast<double>(error_penalty) * counts.errors) / minutes;
        // Whatever the penalty in the settings (a negative or huge one), the
        // net rate lies between 0 and the gross rate.
        if (!(net >= 0)) net = 0;
        r.gross_rate = static_cast<float>(std::round(gross));
        // Rounding comes after the limits; since it keeps order, the stored net rate cannot exceed
        // the stored gross rate.
        r.net_rate = static_cast<float>(std::round(std::min(net, gross)));
    }
    // Kept outside the time check, so a lesson with keystrokes but no measured time still gets its
    // percentage.
    if (counts.keystrokes > 0)
        r.error_percent = static_cast<float>(std::round(10000.0 * counts.errors / counts.keystrokes) / 100.0);
    return r;
}

// The order of the tests decides which cause is reported: a percentage over the limit wins even
// when the net rate is also 0 or below the target.
Verdict judge(const Results& results, float error_message, std::optional<float> target) {
    if (results.error_percent > error_message) return Verdict::too_many_errors;
    if (results.net_rate <= 0 && results.errors > 0) return Verdict::penalty;
    if (target && results.net_rate < *target)
        return results.gross_rate >= *target ? Verdict::penalty : Verdict::too_slow;
    // Only a net rate of 0 without errors gets this far, for example when no time was measured.
    if (results.net_rate <= 0) return Verdict::too_slow;
    return Verdict::passed;
}

namespace {

// A value too large for whole digits (a setting such as a penalty of 1e40
// read from the file): in the files' own number form, never a wrapped integer.
constexpr double largest_grouped = 1e15;
std::string beyond_grouping(double v) { return trimmed(number_text(static_cast<float>(v))); }

}  // namespace

std::string whole_text(long long v) {
    // Adding 1 before negating keeps the lowest long long from overflowing: -5 becomes 4, then 5
    // as unsigned.
    std::string digits = std::to_string(v < 0 ? -(v + 1) + 1ULL : static_cast<unsigned long long>(v));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The blank goes where a multiple of three digits remains: "14900" gets it at i = 2,
        // "1490" is too short.
        if (i > 0 && digits.size() > 4 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return (v < 0 ? "-" : "") + out;
}

std::string decimal_text(float v) {
    // The negated comparison also sends a NaN to the fallback, so llround never receives one.
    if (!(std::fabs(static_cast<double>(v)) * 100 < largest_grouped)) return beyond_grouping(v);
    long long hundredths = std::llround(static_cast<double>(v) * 100);
    // The sign is written separately because the whole part can be 0: -0.33 gives -33 hundredths
    // and "-0,33".
    std::string text = (hundredths < 0 ? "-" : "") + whole_text(std::llabs(hundredths) / 100);
    if (hundredths % 100 != 0) {
        char rest[8];
        std::snprintf(rest, sizeof rest, ",%02lld", std::llabs(hundredths % 100));
        text += rest;
    }
    return text;
}

std::string verdict_cause(const Results& r, Verdict verdict, float error_penalty, float error_message,
                          std::optional<float> target) {
    std::string goal = target ? ", objetivo " + whole_text(std::lround(*target)) : std::string();
    std::string net = "netas " + whole_text(std::lround(r.net_rate));
    std::string errors = std::to_string(r.errors) + (r.errors == 1 ? " error" : " errores");
    std::string percent =
        decimal_text(r.error_percent) + std::string(" % de errores, máximo "_cp) + decimal_text(error_message) + " %";
    switch (verdict) {
        case Verdict::too_many_errors: return percent;
        case Verdict::penalty:
        {
            // Checked against the limit below before llround, whose result is unspecified when the
            // value does not fit.
            const double subtracted = static_cast<double>(r.errors) * error_penalty;
            return errors + " x " + decimal_text(error_penalty) + " = " +
                   (std::fabs(subtracted) < largest_grouped ? whole_text(std::llround(subtracted))
                                                            : beyond_grouping(subtracted)) +
                   " pulsaciones restadas; " + net + goal;
        }
        case Verdict::too_slow:
            return "brutas " + whole_text(std::lround(r.gross_rate)) + ", " + net + goal;
        case Verdict::passed: break;
    }
    return net + goal + "; " + percent;
}

std::string time_text(long long elapsed_ms) {
    // Adding 500 rounds to the nearest second (1499 ms gives 1, 1500 gives 2); limiting afterwards
    // keeps the hours to two digits.
    long long seconds = std::clamp((std::max(0LL, elapsed_ms) + 500) / 1000, 0LL, 99LL * 3600 + 59 * 60 + 59);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string lesson_date(const std::string& system_date) {
    // Shorter text is returned unchanged, as the fixed positions below need ten characters:
    // "03-15-2026" becomes "15-03-26".
    if (system_date.size() < 10) return system_date;
    return system_date.substr(3, 2) + "-" + system_date.substr(0, 2) + "-" + system_date.substr(8, 2);
}

LessonRecord lesson_record(std::string date, std::string_view name, const Results& results) {
    // Values are matched by position, so their order must follow the fields of LessonRecord;
    // corrections are not stored.
    return {std::move(date),
            std::string(name.substr(0, 9)),
            time_text(results.elapsed_ms),
            static_cast<float>(results.keystrokes),
            static_cast<float>(results.errors),
            results.gross_rate,
            results.net_rate,
            results.error_percent};
}

}  // namespace korva::exercises
