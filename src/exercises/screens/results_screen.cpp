// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/screens/results_screen.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "exercises/content/course.hpp"
#include "records/key_history.hpp"
#include "records/key_stats.hpp"
#include "exercises/screens/keyboard_drawing.hpp"
#include "exercises/model/lesson_end.hpp"
#include "records/results.hpp"
#include "exercises/screens/pieces.hpp"
#include "records/configuration.hpp"
#include "records/lesson_file.hpp"
#include "records/student_record.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/console/key.hpp"
#include "runtime/base/number.hpp"
#include "runtime/base/text_format.hpp"
#include "ui/primitives.hpp"

namespace korva::exercises {

namespace {

// Why a lesson must be typed again.
std::string_view repeat_text(Verdict v) {
    // Handles each verdict by name. A penalty is worded as too many errors; too_slow leaves the
    // switch for the speed text. ending_text deals with a pass before it calls here.
    switch (v) {
        case Verdict::too_many_errors:
        case Verdict::penalty: return "REPETIR: demasiados errores";
        case Verdict::passed:
        case Verdict::too_slow: break;
    }
    return "REPETIR: velocidad insuficiente";
}

// A kind's own wording for a failed lesson goes before the general reason; the general one is used
// only when the kind has none.
std::string_view ending_text(const KindRow& kind, Verdict v) {
    if (v == Verdict::passed) return kind.passed_text;
    return kind.not_passed_text.empty() ? repeat_text(v) : kind.not_passed_text;
}

// An examination's figures against the disk's error limit: "Copia de 5
// minutos: 182 ppm netas, 1,25 % de errores (máximo 20 %)".
std::string exam_summary(const Exercise& ex, const Results& r, float error_message) {
    // Whole minutes by integer division: a limit of 300,000 ms reads as 5.
    return "Copia de " + std::to_string(ex.time_limit_ms / 60'000) + " minutos: " +
           whole_text(std::lround(r.net_rate)) + " ppm netas, " + decimal_text(r.error_percent) +
           std::string(" % de errores (máximo "_cp) + decimal_text(error_message) + " %)";
}

// The help must offer S exactly where the key loop of show_results takes it: after a pass, or
// after a failure when the course lets students move on. Kinds that do not lead on have a help
// line of their own.
std::string_view help_of(const State& st, const KindRow& kind, Verdict v) {
    if (!kind.leads_on) return kind.results_help;
    if (v == Verdict::passed) return results_help;
    return st.records.course.move_on_unpassed ? results_help_unpassed : results_help_stay;
}

// The text is fitted to 79 columns, so that the help and the question, which take turns on this
// row, cover each other.
void draw_help(State& st, std::string_view help, int colour) {
    st.con.set_colour(colour, 0);
    print_at(st, 24, 1, fitted(std::string(help), 79));
}

// "¿Pasar a la siguiente sin superar esta? (S/N)" on the help line: S says
// yes; N or Esc puts the help back.
bool move_on_anyway(State& st, std::string_view help) {
    // The answer has to be a deliberate one: pasted keys are ignored, and Enter beeps like any
    // other key that is not S, N or Esc. After S the help is not put back, as the results are left
    // at once.
    draw_help(st, move_on_question, 14);
    for (;;) {
        Key key = st.con.wait_key();
        if (key.empty() || st.con.last_key_pasted()) continue;
        key = upper_case(key);
        if (key.is('S')) return true;
        if (key.is('N') || key == Key::esc) break;
        st.con.beep();
    }
    draw_help(st, help, 15);
    return false;
}

// This level's lessons in the file, by their names.
bool of_level(const std::string& name, int level) { return level_of_lesson(name) == level; }

// The error percentage beside the disk's limit, within the figures' column:
// "0,33 (máximo 20 %)", or "(máx. 20 %)" where that would not fit.
constexpr std::size_t figure_width = 18;
// "0,33 (máximo 20 %)" has exactly 18 characters and stays; "12,33 (máximo 20 %)" has 19 and
// becomes "12,33 (máx. 20 %)".
std::string percent_with_limit(float percent, float limit) {
    std::string value = decimal_text(percent) + std::string(" (máximo "_cp) + decimal_text(limit) + " %)";
    if (value.size() > figure_width)
        value = decimal_text(percent) + std::string(" (máx. "_cp) + decimal_text(limit) + " %)";
    return value;
}

// The bars of the chart.
constexpr std::size_t chart_lessons = 8;

void draw_chart(State& st, const std::vector<LessonRecord>& past, int level, std::optional<float> target) {
    draw_window(st, {.top = 4, .left = 41, .height = 8, .width = 37, .foreground = 15, .background = 1,
                     .frame = FrameStyle::double_line});
    apply_colour(st, 14, 1);
    print_at(st, 4, 45, " Netas/min: últimas lecciones "_cp);
    std::vector<LessonRecord> mine;
    for (const LessonRecord& p : past)
        if (of_level(p.lesson_name, level)) mine.push_back(p);
    // One lesson for each of the window's rows 5 to 12; the surplus is dropped from the front.
    if (mine.size() > 8) mine.erase(mine.begin(), mine.end() - 8);
    // A rate read from the file is shown within its meaning: 0 to a bound
    // no typist reaches.
    for (LessonRecord& p : mine) p.net_rate = std::clamp(std::isfinite(p.net_rate) ? p.net_rate : 0.0f, 0.0f, 99999.0f);
    // The scale takes in the target as well as the rates, so that the target's mark falls within
    // the bars' room even when no lesson reached it.
    float top = target.value_or(0);
    for (const LessonRecord& p : mine) top = std::max(top, p.net_rate);
    // A tenth is added, and the floor of 10 keeps the divisions below away from zero. With target
    // 100 and a best rate of 120 the top is 132: the longest bar is 18 of the 20 cells and the
    // mark stands at cell 15.
    top = std::max(top * 1.1f, 10.0f);
    constexpr int bar_room = 20;
    // Without a target, -1 matches no cell, so no mark is drawn.
    int target_col = target ? static_cast<int>(std::lround(*target / top * bar_room)) : -1;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        int row = 5 + static_cast<int>(i);
        apply_colour(st, 15, 1);
        print_at(st, row, 43, fitted(mine[i].lesson_name, 9) + " ");
        int len = static_cast<int>(std::lround(mine[i].net_rate / top * bar_room));
        for (int c = 0; c < bar_room; ++c) {
            bool bar = c < len;
            // The target's cell keeps its own colour under a bar too, so that the mark still shows
            // where a lesson went past it.
            if (c == target_col) {
                apply_colour(st, 12, 1);
                st.con.print_text(bar ? "█"_cp : "│"_cp);
            } else {
                apply_colour(st, bar ? 10 : 15, 1);
                st.con.print_text(bar ? "█"_cp : " ");
            }
        }
        apply_colour(st, 15, 1);
        // Five columns hold the largest rate the clamp above lets through, 99999.
        st.con.print_text(right_aligned(std::lround(mine[i].net_rate), 5));
    }
    apply_colour(st, 12, 1);
    if (target)
        print_at(st, 13, 44, std::string(" │ objetivo "_cp) + std::to_string(std::lround(*target)) + " netas/min ");
    else print_at(st, 13, 44, " sin objetivo de velocidad ");
}

// Draws the whole screen first and then waits for the choice. The lesson is already recorded by
// `finish` at this point, so the keys only decide where to go next.
AfterResults show_results(State& st, int level, const Exercise& ex, const Results& r, Verdict v,
                          const std::map<char, KeyTally>& tally, const std::map<char, KeyTime>& times,
                          const Confusions& confusions,
                          const std::vector<LessonRecord>& past, const std::string& notes) {
    const Configuration& config = st.records.config;
    const KindRow& kind = kind_row(ex.kind);
    const bool copy = kind.judged == Judged::copy;
    const std::string_view help = help_of(st, kind, v);
    draw_exercise_frame(st, level_title(level), help);
    draw_window(st, {.top = 4, .left = 2, .height = 8, .width = 36, .foreground = 15, .background = 1,
                     .frame = FrameStyle::double_line});
    apply_colour(st, 14, 1);
    print_at(st, 4, 12, " R E S U L T A D O S ");
    struct Figure {
        std::string_view label;
        std::string value;
    };
    // Seven figures for rows 5 to 11; row 12 is left for the verdict. The corrections are shown
    // for a copy only.
    const Figure figures[] = {
        {kind.results_label, ex.name},
        {"Tiempo ........: ", time_text(r.elapsed_ms)},
        {"Pulsaciones ...: ", std::to_string(r.keystrokes)},
        {"Errores .......: ",
         std::to_string(r.errors) + (copy ? " (retroc. " + std::to_string(r.corrections) + ")" : "")},
        {"ppm brutas ....: ", whole_text(std::lround(r.gross_rate))},
        {"ppm netas .....: ", whole_text(std::lround(r.net_rate))},
        {"% de error ....: ", percent_with_limit(r.error_percent, config.error_message)},
    };
    for (std::size_t i = 0; i < std::size(figures); ++i) {
        apply_colour(st, 14, 1);
        print_at(st, 5 + static_cast<int>(i), 4, figures[i].label);
        apply_colour(st, 15, 1);
        st.con.print_text(fitted(figures[i].value, figure_width));
    }
    // A copy is coloured by its error percentage alone, whatever the verdict says; a percentage
    // equal to the limit is still good. Other kinds follow the verdict.
    const bool good = copy ? r.error_percent <= config.error_message : v == Verdict::passed;
    if (good) apply_colour(st, 10, 1);
    else st.con.set_colour(31);
    print_at(st, 12, 4, std::string(ending_text(kind, v)));
    draw_chart(st, past, level, ex.target);

    // Only the characters that went wrong; both the list below and the colours of the keyboard
    // come from it.
    std::map<char, int> missed;
    for (const auto& [ch, t] : tally)
        if (t.missed > 0) missed[ch] = t.missed;
    std::vector<std::pair<char, int>> worst(missed.begin(), missed.end());
    // The sort is stable, so characters missed equally often stay in the map's order. The list
    // then takes the first ten.
    std::stable_sort(worst.begin(), worst.end(), [](auto& a, auto& b) { return a.second > b.second; });
    std::string list(worst.empty() ? "Ninguna tecla fallada. ¡Muy bien!"_cp : "Teclas falladas:"_cp);
    for (std::size_t i = 0; i < worst.size() && i < 10; ++i)
        list += "  " + std::string(worst[i].first == ' ' ? "espacio" : std::string(1, worst[i].first)) + " " +
                std::to_string(worst[i].second);
    st.con.set_colour(14, 0);
    if (!notes.empty()) {
        // The record could not take the lesson, or the disk refuses locks:
        // that goes first (the missed keys stay on the key map).
        list = notes;
        st.con.set_colour(12, 0);
    }
    print_at(st, 14, 3, fitted(list, 76));
    // `good` gives this line the same colour sense as the verdict. A copy shows its figures
    // against the limit, other kinds the cause of the verdict.
    st.con.set_colour(good ? 10 : 12, 0);
    print_at(st, 15, 3,
             fitted(copy ? exam_summary(ex, r, config.error_message)
                                       : verdict_cause(r, v, config.error_penalty, config.error_message, ex.target),
                    76));
    if (!confusions.empty()) {
        // Which key came instead of which, the most frequent first.
        std::string line("Confusiones:"_cp);
        for (const auto& [pair, times] : most_frequent(confusions, 3)) {
            std::string one = "  " + confusion_text(pair, times);
            if (line.size() + one.size() > 57) break;  // a blank before the finger table
            line += one;
        }
        st.con.set_colour(7, 0);
        print_at(st, 16, 3, line);
    }
    // The compact keyboard takes rows 17 to 21 and columns 1 to 60. That leaves row 22 for its
    // legend, and the columns from 62 on for the finger table.
    draw_keyboard(st, 17, missed_looks(missed, layout_in_force(st)), KeyboardSize::compact, 1);
    draw_map_legend(st, 22, 3, false);
    // Up to six keys, which all come from `times`, so times.at cannot fail below. When no key has
    // enough samples the row stays empty.
    std::vector<char> slow = slowest_keys(times, 6, min_timed_keys);
    if (!slow.empty()) {
        // Whole keys only: one that would not fit the row is left out.
        std::string line("Más lentas:"_cp);
        for (char ch : slow) {
            std::string key = "  " + std::string(ch == ' ' ? "espacio" : std::string(1, ch)) + " " +
                              mean_seconds(times.at(ch));
            if (line.size() + key.size() > 76) break;
            line += key;
        }
        st.con.set_colour(7, 0);
        print_at(st, 23, 3, fitted(line, 76));
    }
    // Values of 5 columns make the table 8 + 2 * 5 = 18 wide, columns 62 to 79, on rows 16 to 22.
    draw_finger_errors(st, 16, 62, errors_by_finger(tally, layout_in_force(st)), 5);
    // Letters typed on past the lesson's last key must not choose for the
    // student: R and S count once the results have shown for a moment, and
    // sooner they beep. A drill ends with its last key, so a blank or Enter
    // typed then is that line's end, as on every other line: the first key,
    // within that moment.
    const long long shown = now_ms(st);
    // Open for the first real key only, and only after a drill.
    bool line_end_open = kind.drill_lines;
    for (;;) {
        // Within the moment the wait lasts only for what is left of it. If it ends without a key,
        // the empty key goes round the loop, and the next wait has no limit.
        long long left = results_grace_ms - (now_ms(st) - shown);
        Key key = left > 0 ? st.con.wait_key_for(std::chrono::milliseconds(left)) : st.con.wait_key();
        if (key.empty() || st.con.last_key_pasted()) continue;  // pasted text chooses nothing
        key = upper_case(key);
        // Measured again after the wait, since the key may have come when the moment was already
        // over.
        const bool at_once = now_ms(st) - shown < results_grace_ms;
        const bool line_end = line_end_open && (key == Key::enter || key.is(' '));
        line_end_open = false;
        // Must stand before the test for Enter, or the Enter that ends a drill's last line would
        // close the results unseen. A second Enter leaves, even within the moment.
        if (line_end && at_once) continue;
        if (key == Key::enter || key == Key::esc) return AfterResults::leave;
        if (!at_once && key.is('R')) return AfterResults::repeat;
        // S after a failure asks first, where the course allows it at all. A refusal there goes
        // back to waiting without a beep; where moving on is not allowed, S falls through to the
        // beep.
        if (!at_once && key.is('S') && kind.leads_on) {
            if (v == Verdict::passed) return AfterResults::next;
            if (st.records.course.move_on_unpassed && move_on_anyway(st, help)) return AfterResults::next;
            if (st.records.course.move_on_unpassed) continue;
        }
        st.con.beep();
    }
}

}  // namespace

// The keys by mean time, slowest first and at most `count` of them; equal means keep the map's
// order. `min_samples` has to be at least 1, so that no key with a count of 0 reaches the
// division.
std::vector<char> slowest_keys(const std::map<char, KeyTime>& times, std::size_t count, int min_samples) {
    std::vector<std::pair<char, double>> keys;
    for (const auto& [ch, kt] : times)
        if (kt.count >= min_samples) keys.emplace_back(ch, static_cast<double>(kt.total_ms) / kt.count);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<char> out;
    for (std::size_t i = 0; i < keys.size() && i < count; ++i) out.push_back(keys[i].first);
    return out;
}

// Adding half the divisor rounds to the nearest hundredth: 1234 ms over 5 keys is (1234 + 25) / 50
// = 25, shown as "0,25 s". A count of 0 is divided as 1.
std::string mean_seconds(const KeyTime& kt) {
    long long mean_cs = (kt.total_ms + 5LL * kt.count) / (10LL * std::max(1, kt.count));  // hundredths of a second
    return std::to_string(mean_cs / 100) + "," + two_digits(mean_cs % 100) + " s";
}

// Judges and records the lesson before showing it. The earlier lessons are read after that,
// because recent_lessons is given the `lessons_end` that record_lesson returns.
AfterResults finish(State& st, int level, const Exercise& ex, const Typing& t) {
    const Configuration& config = st.records.config;
    Results r = compute_results(t.counts(), config.error_penalty);
    Verdict v = judge(r, config.error_message, ex.target);
    const LessonRecord lesson = lesson_record(lesson_date(st.con.system_date()), ex.name, r);
    // Only a pass in a lesson that marks progress is noted as the student's last one.
    // first_offered applies the same marks_progress test when it looks that name up.
    bool note_last = v == Verdict::passed && marks_progress(lesson.lesson_name);
    LessonEnd recorded = record_lesson(st.files, lesson, t.tally(), note_last,
                                       {loc_lesson_append, loc_stats_write, loc_history_read, loc_history_write,
                                        loc_student_write},
                                       t.key_times(), t.confusions());
    auto here = [&](const LessonRecord& p) { return of_level(p.lesson_name, level); };
    auto past = recent_lessons(st.files, here, chart_lessons, [](const LessonRecord&) { return false; },
                               loc_lessons_read, recorded.lessons_end);
    // The notes that are not empty are joined with ". " into one line; show_results prints it in
    // place of the missed keys.
    std::string notes = recorded.last_lesson_note;
    for (const std::string* more : {&recorded.aside_note, &recorded.locks_note})
        if (!more->empty()) notes += (notes.empty() ? "" : ". ") + *more;
    return show_results(st, level, ex, r, v, t.tally(), t.key_times(), t.confusions(), past, notes);
}

}  // namespace korva::exercises
