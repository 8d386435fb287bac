/*
 * Turns the raw counts of a typed lesson into rounded figures and a verdict, and formats its time
 * and date. The functions share no state. compute_results comes first, since judge works on its
 * rounded figures; judge looks at the errors before the speed, so a lesson that fails both reports
 * too_many_errors.
 */
#include "exercises/results.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korva::exercises {

Results compute_results(const Counts& counts, float error_penalty) {
    Results r;
    r.keystrokes = counts.keystrokes;
    r.errors = counts.errors;
    r.elapsed_ms = std::max(0LL, counts.elapsed_ms);
    if (r.elapsed_ms > 0) {
        double minutes = static_cast<double>(r.elapsed_ms) / 60000.0;
        double gross = counts.keystrokes / minutes;
        // 300 keystrokes and 6 errors in 120000 ms with a penalty of 5 give 150 gross and (300 -
        // 30) / 2 = 135 net.
        double net = (counts.keystrokes - static_cast<double>(error_penalty) * counts.errors) / minutes;
        // Whatever the penalty in the settings (a negative or huge one), the
        // net rate lies between 0 and the gross rate.
        if (!(net >= 0)) net = 0;
        r.gross_rate = static_cast<float>(std::round(gross));
        r.net_rate = static_cast<float>(std::round(std::min(net, gross)));
    }
    if (counts.keystrokes > 0)
        r.error_percent = static_cast<float>(std::round(10000.0 * counts.errors / counts.keystrokes) / 100.0);
    return r;
}

Verdict judge(const Results& results, float error_message, std::optional<float> target) {
    if (results.error_percent > error_message) return Verdict::too_many_errors;
    if (target && results.net_rate < *target) return Verdict::too_slow;
    return Verdict::passed;
}

std::string time_text(long long elapsed_ms) {
    // The added 500 rounds to the nearest second: 1499 ms gives 1, 1500 ms gives 2.
    long long seconds = std::clamp((std::max(0LL, elapsed_ms) + 500) / 1000, 0LL, 99LL * 3600 + 59 * 60 + 59);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string lesson_date(const std::string& system_date) {
    // A text too short for mm-dd-yyyy comes back unchanged.
    if (system_date.size() < 10) return system_date;
    return system_date.substr(3, 2) + "-" + system_date.substr(0, 2) + "-" + system_date.substr(8, 2);
}

}  // namespace korva::exercises
