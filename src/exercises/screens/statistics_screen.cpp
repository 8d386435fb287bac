// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/screens/statistics_screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "exercises/content/course.hpp"
#include "exercises/content/kinds.hpp"
#include "exercises/screens/exercise.hpp"
#include "records/key_stats.hpp"
#include "records/key_history.hpp"
#include "exercises/screens/keyboard_drawing.hpp"
#include "exercises/screens/results_screen.hpp"
#include "exercises/screens/pieces.hpp"
#include "records/lesson_file.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/base/error.hpp"
#include "runtime/console/key.hpp"
#include "runtime/base/text_format.hpp"
#include "ui/primitives.hpp"

namespace korva::exercises {

namespace {

// Also the number of lessons show_statistics asks for, so each one read has a column. With the
// five cells of scale to their left, 27 bars fill columns 53 to 79 of a chart placed at 48.
constexpr std::size_t chart_columns = 27;
constexpr int chart_rows = 6;

// This level's lessons by their names; the target of a speed text.
bool of_level(const std::string& name, int level) { return level_of_lesson(name) == level; }

// Drills are searched at level 1 only, where the index in the list is what gives the target; then
// come the level's speed texts. A name in neither has no target, and its column in the chart gets
// no mark.
std::optional<float> target_of(const std::string& name, int level, TextSet set) {
    auto drills = drill_lessons();
    for (std::size_t i = 0; level == 1 && i < drills.size(); ++i)
        if (drills[i].name == name) return drill_target(i);
    for (const SpeedText& t : speed_texts(level, set))
        if (t.name == name) return t.target;
    return std::nullopt;
}

// The divisor is at least 1, so a key never typed gives no division by zero. 3 missed of 40 gives
// "7.5 %", shown with the decimal comma as "7,5 %".
std::string share_text(const KeyTally& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", 100.0 * t.missed / std::max(1, t.typed));
    std::string s = text;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string key_name(char ch) { return ch == ' ' ? "esp." : std::string(1, ch); }

// Four keys at most: with `top` at 15 they take rows 16 to 19, and draw_confusions puts its
// heading on row 20. A longer list would run into it.
void draw_weakest(State& st, int top, int col, const std::map<char, KeyTally>& stats) {
    apply_colour(st, 14, 0);
    print_at(st, top, col, "Teclas más falladas"_cp);
    std::vector<char> weak = weakest_keys(stats, 4, min_key_samples);
    st.con.set_colour(7, 0);
    if (weak.empty()) {
        print_at(st, top + 1, col, "Ninguna todavía"_cp);
        print_at(st, top + 2, col, "(cuentan con " + std::to_string(min_key_samples) + " o");
        print_at(st, top + 3, col, std::string("más pulsaciones)"_cp));
    }
    for (std::size_t i = 0; i < weak.size(); ++i) {
        // A key typed fewer than sure_key_samples times is uncertain: grey.
        const KeyTally& t = stats.at(weak[i]);
        st.con.set_colour(t.typed < sure_key_samples ? 8 : 7, 0);
        print_at(st, top + 1 + static_cast<int>(i), col,
                 fitted(key_name(weak[i]), 4) + right_aligned(share_text(t), 7) + " de " + std::to_string(t.typed));
    }

}

// The whole course's slowest keys (the longest mean time from the key
// before), from the key history.
void draw_slowest(State& st, int top, int col, const std::map<char, KeyTime>& times) {
    apply_colour(st, 14, 0);
    print_at(st, top, col, "Teclas más lentas (media por pulsación)"_cp);
    // Asks for more samples than the list of missed keys does. The characters come from `times`
    // itself, so looking them up again with at() finds them.
    std::vector<char> slow = slowest_keys(times, 4, sure_key_samples);
    std::string line;
    for (char ch : slow) line += (line.empty() ? "" : "  ") + key_name(ch) + " " + mean_seconds(times.at(ch));
    if (slow.empty())
        line = std::string("Ninguna todavía (cuentan con "_cp) + std::to_string(sure_key_samples) +
               std::string(" o más)"_cp);
    st.con.set_colour(7, 0);
    // 44 columns from column 3 end at 46, clear of the chart, whose axis and note share these two
    // rows from column 48.
    print_at(st, top + 1, col, fitted(line, 44));
}

// The whole course's most frequent confusions ("ñ→l 12": ñ to be typed, l
// typed), from the key history, under the keys missed most.
void draw_confusions(State& st, int top, int col, const Confusions& confusions) {
    apply_colour(st, 14, 0);
    print_at(st, top, col, "Confusiones"_cp);
    std::string line;
    for (const auto& [pair, times] : most_frequent(confusions, 3)) {
        std::string one =
            key_name(pair.first) + std::string("→"_cp) + key_name(pair.second) + " " + std::to_string(times);
        // The block has 20 columns before the chart begins. Pairs of six characters such as "ñ→l
        // 12" fit twice (6 + 2 + 6 = 14); a third would need 22 and ends the list. It stops there
        // rather than trying a shorter, less frequent pair.
        if (line.size() + 2 + one.size() > 20) break;
        line += (line.empty() ? "" : "  ") + one;
    }
    st.con.set_colour(7, 0);
    print_at(st, top + 1, col, line.empty() ? std::string("Ninguna todavía"_cp) : line);
}

// Columns of net rates, oldest left; each lesson's target marked in its column.
void draw_progress(State& st, int top, int col, int level, const std::vector<ProgressPoint>& points) {
    apply_colour(st, 14, 0);
    print_at(st, top, col + 5, "Netas/min de este nivel");
    // The scale starts at 10, so very low rates, or no lessons at all, still give rows of a
    // sensible height.
    float scale = 10;
    for (const ProgressPoint& p : points) scale = std::max({scale, p.net_rate, p.target.value_or(0)});
    // Room above the largest value. Without it a target equal to that value would lie on the top
    // row's upper bound, which the test below excludes, and would not be drawn.
    scale *= 1.1f;
    for (int r = 0; r < chart_rows; ++r) {
        int row = top + 1 + r;
        // Row 0 is the top band. With a largest value of 100 the scale is 110 and each row covers
        // about 18.3: a rate of 50 fills the two lowest rows and, being past 45.8, half of the
        // third.
        float low = scale * static_cast<float>(chart_rows - 1 - r) / chart_rows;
        float high = scale * static_cast<float>(chart_rows - r) / chart_rows;
        st.con.set_colour(7, 0);
        // This sets the cursor for the whole row. The cells after it are printed one by one
        // without a position, so each column must print exactly one character, even where there is
        // no lesson.
        print_at(st, row, col, r == 0 ? right_aligned(std::lround(scale), 4) + "\xB3" : std::string("    \xB3"));
        for (std::size_t i = 0; i < chart_columns; ++i) {
            if (i >= points.size()) {
                st.con.print_text(" ");
                continue;
            }
            const ProgressPoint& p = points[i];
            // The lower bound belongs to the row and the upper one does not, so a target on a
            // boundary is marked in one row, not two.
            bool target_here = p.target && *p.target >= low && *p.target < high;
            bool full = p.net_rate >= high, half = !full && p.net_rate >= (low + high) / 2;
            // The target wins over the bar: where the bar would only half fill this cell, the line
            // alone is shown.
            if (target_here) {
                st.con.set_colour(12, 0);
                st.con.print_text(full ? "\xD8" : "\xC4");  // the target line, through the bar or above it
            } else {
                st.con.set_colour(10, 0);
                st.con.print_text(full ? "\xDB" : half ? "\xDC" : " ");
            }
        }
    }
    st.con.set_colour(7, 0);
    print_at(st, top + 1 + chart_rows, col, "   0\xC0" + std::string(chart_columns, '\xC4'));
    st.con.set_colour(12, 0);
    std::string note = level == 1 ? "\xC4 objetivo de cada lecci\xA2n" : "\xC4 objetivo de cada texto";
    if (points.empty()) note = "sin lecciones de este nivel";
    print_at(st, top + 2 + chart_rows, col + 5, note);
}

}  // namespace

// `min_samples` must be at least 1, as it is what keeps a key with no keystrokes out of the
// divisions in the sort.
std::vector<char> weakest_keys(const std::map<char, KeyTally>& stats, std::size_t count, int min_samples) {
    std::vector<std::pair<char, KeyTally>> keys;
    for (const auto& [ch, t] : stats)
        if (t.typed >= min_samples && t.missed > 0) keys.emplace_back(ch, t);
    // The keys leave the map in character order and the stable sort keeps that order for full
    // ties. 2 missed of 20 and 1 of 10 are equal shares, so the key with 2 misses goes first.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        double sa = static_cast<double>(a.second.missed) / a.second.typed;
        double sb = static_cast<double>(b.second.missed) / b.second.typed;
        if (sa != sb) return sa > sb;
        return a.second.missed > b.second.missed;
    });
    std::vector<char> out;
    for (std::size_t i = 0; i < keys.size() && i < count; ++i) out.push_back(keys[i].first);
    return out;
}

std::vector<ProgressPoint> progress_of(const std::vector<LessonRecord>& past, int level, std::size_t count,
                                       TextSet set) {
    std::vector<ProgressPoint> points;
    for (const LessonRecord& p : past)
        if (of_level(p.lesson_name, level)) points.push_back({p.net_rate, target_of(p.lesson_name, level, set)});
    // `past` is taken in file order, oldest first, so the surplus is dropped from the front and
    // the newest lessons stay.
    if (points.size() > count) points.erase(points.begin(), points.end() - static_cast<std::ptrdiff_t>(count));
    return points;
}

void show_statistics(State& st, int level) {
    // Read outside the try below: a RunError raised here, or while the lessons are read, goes on
    // to the caller instead of giving a partial screen.
    KeyStats stats = read_key_stats(st.files, loc_stats_read);
    // Only the lessons the chart shows are read, from the file's end.
    auto here = [&](const LessonRecord& p) { return of_level(p.lesson_name, level); };
    std::vector<ProgressPoint> points = progress_of(
        recent_lessons(st.files, here, chart_columns, [](const LessonRecord&) { return false; }, loc_lessons_read),
        level, chart_columns, text_set_in_force(st.records.course));
    // A history that cannot be read only leaves the slowest keys and the
    // confusions out.
    KeyHistory history;
    try {
        // The assignment happens only after the read has returned, so a failed one leaves
        // `history` as it was constructed and the screen is still drawn.
        history = read_key_history(st.files, loc_history_read, loc_stats_read);
    } catch (const RunError&) {
    }
    // Drawing starts once all the reading is done, so an error that leaves this function does so
    // before it has drawn anything.
    draw_exercise_frame(st, level_title(level), " Esc Volver al menú"_cp);
    apply_colour(st, 14, 0);
    print_at(st, 4, 3, "E S T A D I S T I C A S   Aciertos por tecla en todo el curso (TECLAS.INF)");
    draw_keyboard(st, 5, accuracy_looks(stats, min_key_samples, layout_in_force(st)));
    draw_map_legend(st, 14, 3, true);
    draw_finger_errors(st, 15, 3, errors_by_finger(stats, layout_in_force(st)), 7, keystrokes_by_finger(stats, layout_in_force(st)));
    // The blocks fit together by fixed positions: fingers from column 3, missed keys and
    // confusions from 28, the chart from 48. Moving or widening one means checking its neighbours'
    // widths and rows.
    draw_weakest(st, 15, 28, stats);
    draw_progress(st, 15, 48, level, points);
    draw_slowest(st, 22, 3, history.times);
    draw_confusions(st, 20, 28, history.confusions);
    for (;;) {
        const Key key = st.con.wait_key();
        if (key == Key::esc || key == Key::enter) return;
        st.con.beep();
    }
}

}  // namespace korva::exercises
