// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/screens/lesson_menu.hpp"

#include <algorithm>
#include <cmath>

#include "exercises/content/course.hpp"
#include "exercises/content/exam.hpp"
#include "exercises/content/kinds.hpp"
#include "exercises/model/typing.hpp"
#include "exercises/screens/exercise.hpp"
#include "records/results.hpp"
#include "exercises/screens/pieces.hpp"
#include "records/configuration.hpp"
#include "records/lesson_file.hpp"
#include "records/student_record.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/console/key.hpp"
#include "runtime/base/text_format.hpp"
#include "ui/primitives.hpp"

namespace korva::exercises {

namespace {

// Short enough for level 1's columns (32 characters after the number).
MenuLine statistics_line() { return {"", std::string("Estadísticas"_cp), std::nullopt, true, {}, {}}; }

}  // namespace

// An entry's place in the returned list is its number on the menu (index plus one) and the index
// that first_offered and choose_lesson work with, so the order of the push_backs is the order on
// screen. `own` is read only on the speed text levels; `keyboard` matters on level 1 alone and
// `texts` on the others.
std::vector<MenuLine> menu_lines(int level, const std::vector<OwnText>& own, KeyboardLayout keyboard, TextSet texts) {
    std::vector<MenuLine> lines;
    if (level == 1) {
        for (const DrillLesson& l : drill_lessons(keyboard))
            lines.push_back({std::string(l.name), std::string(l.title), {}, false, {}, {}});
        lines.push_back(statistics_line());
        lines.push_back({std::string(review_name), std::string("Repaso de las teclas falladas"), {}, false, {}, {}});
    } else {
        for (const SpeedText& t : speed_texts(level, texts))
            lines.push_back({std::string(t.name), std::string(t.title), t.target, false, {}, {}});
        if (level == 3)
            lines.push_back({std::string(exam_entry_name), std::string(exam_entry_title), {}, false, {}, {}});
        for (const OwnText& t : own) {
            // A text without a problem carries its words in `own_text`. A refused one still takes
            // a line, with `refused` filled and no target, so that the teacher sees on the menu
            // that the file was found wanting.
            if (t.problem.empty()) {
                lines.push_back({t.name, t.title, t.target, false, t.text, {}});
                continue;
            }
            // The reason names the folder alone when the problem has no file of its own, else
            // folder and file. File name and problem are converted from UTF-8, to match the CP437
            // text they are joined to.
            std::string why = utf8_to_cp437(t.file.empty() ? std::string(own_texts_folder)
                                                            : std::string(own_texts_folder) + "/" + t.file) +
                              ": " + utf8_to_cp437(t.problem);
            std::string title = std::string("No se ofrece: "_cp) +
                                utf8_to_cp437(t.file.empty() ? std::string(own_texts_folder) : t.file);
            lines.push_back({t.name, title, std::nullopt, false, {}, why});
        }
        lines.push_back(statistics_line());
    }
    return lines;
}

bool typed_entry(const MenuLine& line) { return !line.statistics && line.refused.empty(); }

void show_refusal(State& st, const MenuLine& line) {
    std::vector<std::string> rows = wrap(line.refused, 64);
    // Longer reasons are cut at eight rows, which keeps the window within the screen: height 10
    // then gives top 6.
    if (rows.size() > 8) rows.resize(8);
    const int height = static_cast<int>(rows.size()) + 2;  // the reason, a blank row, the key to press
    // Centred about row 12, the two frame rows counted in. A reason of 3 rows gives height 5 and
    // top 12 - 7 / 2 = 9: the reason on rows 10 to 12, a blank on 13, the key line on 14.
    const int top = 12 - (height + 2) / 2;
    draw_window(st, {.top = top, .left = 6, .height = height, .width = 68, .foreground = 15, .background = 4,
                     .frame = FrameStyle::double_line, .shadow = true});
    apply_colour(st, 14, 4);
    print_at(st, top, 30, " TEXTO NO OFRECIDO ");
    apply_colour(st, 15, 4);
    for (std::size_t i = 0; i < rows.size(); ++i) print_at(st, top + 1 + static_cast<int>(i), 9, rows[i]);
    print_at(st, top + height, 9, "Pulse una tecla para volver al menú."_cp);
    st.con.wait_key();
}

// The entry after the last lesson passed: the student record's last lesson
// when it is one of this level's, else the most recent of this level's
// lessons in the lesson file that passes by today's settings.
std::size_t first_offered(State& st, const std::vector<MenuLine>& lines) {
    // The place of a lesson by its name, or nothing when the name is not on this menu, belongs to
    // a statistics entry or does not mark progress.
    auto index_of = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].statistics && lines[i].name == name && marks_progress(lines[i].name)) return i;
        return std::nullopt;
    };
    // The entry after `i` that is a lesson (the last entry when none is).
    auto next = [&](std::size_t i) {
        // Statistics entries and refused files are passed over. `next` is called only with an
        // index that index_of found, so the list is not empty and the fallback below cannot wrap
        // around.
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (typed_entry(lines[j])) return j;
        return lines.size() - 1;
    };
    if (auto i = index_of(read_last_lesson(st.files, loc_student_read))) return next(*i);
    // The most recent lesson of this level that passes, read from the file's
    // end: as quick with years of lessons as with a few.
    const Configuration& config = st.records.config;
    // Judges a lesson of the file afresh with the error limit and the targets in force now; a name
    // that is not on this menu never counts as passed.
    auto passed_here = [&](const LessonRecord& p) {
        auto i = index_of(p.lesson_name);
        if (!i) return false;
        Results r;
        // Counts read from the file are taken within their meaning.
        r.errors = std::isfinite(p.errors) ? static_cast<int>(std::clamp(p.errors, 0.0f, 1e9f)) : 0;
        r.gross_rate = p.gross_rate;
        r.net_rate = p.net_rate;
        r.error_percent = p.error_percent;
        // A drill is judged here by its errors alone: the lesson file does not
        // say whether it was typed before the drills had a speed target, and a
        // lesson passed then stays passed.
        const bool by_errors = kind_row(lesson_kind(p.lesson_name)->kind).judged_by_errors_when_read;
        return judge(r, config.error_message, by_errors ? std::nullopt : lines[*i].target) == Verdict::passed;
    };
    auto latest = recent_lessons(st.files, passed_here, 1, [](const LessonRecord&) { return true; }, loc_lessons_read,
                                 std::nullopt, [&](std::string_view name) { return index_of(name).has_value(); });
    // With no lesson passed the menu opens on its first entry. The second index_of can be
    // dereferenced unchecked, because passed_here accepts only names that it finds.
    return latest.empty() ? 0 : next(*index_of(latest.back().lesson_name));
}

namespace {

// Level 1's entries stand in two columns of at least 13; the speed texts in
// one. Rows 6 to 19 hold them.
struct MenuGeometry {
    // Entries in one column before the next column begins.
    int rows;
    // Characters an entry fills, its leading blank and number included.
    int width;
};

// Rows 6 to 19 of the window; row 20 is kept for the line about the last lesson passed.
constexpr int menu_rows = 14;

// On level 1, 27 entries give 14 rows, while 20 entries still give 13, with 7 in the second
// column. Elsewhere 5 entries give 5 rows and 30 give 14. The count never falls below 1, as
// draw_menu_entry divides by it.
MenuGeometry geometry(int level, std::size_t entries) {
    int n = static_cast<int>(entries);
    if (level == 1) return {std::clamp((n + 1) / 2, 13, menu_rows), 36};
    return {std::clamp(n, 1, menu_rows), 72};
}

// Draws one entry, plain or highlighted, over the same cells, so that drawing it plain wipes the
// highlight. `i` must not be less than `top`, the first entry shown.
void draw_menu_entry(State& st, int level, std::size_t entries, const MenuLine& line, std::size_t i,
                     bool highlighted, std::size_t top = 0) {
    MenuGeometry g = geometry(level, entries);
    // With 13 rows and `top` 0, entry 15 lands on row 6 + 15 % 13 = 8 and in column 4 + 1 * 38 =
    // 42.
    int row = 6 + static_cast<int>(i - top) % g.rows;
    int col = 4 + (static_cast<int>(i - top) / g.rows) * 38;
    std::string number = two_digits(static_cast<long long>(i) + 1) + " ";
    std::string text = line.title;
    // Title, label, rate and unit take 40 + 9 + 3 + 10 = 62 characters, within the 68 that a
    // two-digit number leaves of the width 72.
    if (line.target) text = fitted(text, 40) + "objetivo " + right_aligned(std::lround(*line.target), 3) + " netas/min";
    text = fitted(text, static_cast<std::size_t>(g.width) - number.size() - 1);
    if (highlighted) {
        st.con.set_colour(0, 15);
        print_at(st, row, col, " " + number + text);
        apply_colour(st, 15, 1);
        return;
    }
    apply_colour(st, 15, 1);
    print_at(st, row, col, " ");
    apply_colour(st, 11, 1);
    st.con.print_text(number);
    apply_colour(st, 15, 1);
    st.con.print_text(text);
}

}  // namespace

// Returns the index chosen, or nothing on Esc. It may be a statistics entry or a refused file,
// which the caller has to tell apart. `lines` must not be empty, since the last index is taken as
// its size less one.
std::optional<std::size_t> choose_lesson(State& st, int level, const std::vector<MenuLine>& lines,
                                         std::size_t start) {
    draw_exercise_frame(st, level_title(level),
                        " ↑ ↓ ← → Elegir     INTRO Empezar     Esc Volver a KORVA-TEX"_cp);
    draw_window(st, {.top = 4, .left = 2, .height = 17, .width = 76, .foreground = 14, .background = 1,
                     .frame = FrameStyle::double_line});
    apply_colour(st, 14, 1);
    print_at(st, 4, level == 1 ? 31 : 33, level == 1 ? "[ L E C C I O N E S ]" : "[ T E X T O S ]");
    // `start` is taken as the entry after the last lesson passed, so the lesson to name stands
    // before it. Statistics entries are stepped over: from "Repaso" on level 1 the name shown is
    // the last drill's. With `start` 0 nothing is printed.
    std::size_t passed = start;
    while (passed > 0 && lines[passed - 1].statistics) --passed;
    if (passed > 0) {
        apply_colour(st, 14, 1);
        print_at(st, 20, 5, std::string("Siguiente a la última superada: "_cp) + lines[passed - 1].name);
    }
    std::size_t current = std::min(start, lines.size() - 1);
    // Also the step of the right and left arrows: one column across on level 1, one screenful in a
    // list that scrolls.
    const auto rows = static_cast<std::size_t>(geometry(level, lines.size()).rows);
    // One column longer than the rows scrolls: `top` is the first entry shown.
    const bool scrolls = level != 1 && lines.size() > rows;
    std::size_t top = 0;
    auto draw_column = [&] {
        const std::size_t shown = scrolls ? rows : lines.size();
        for (std::size_t i = top; i < top + shown; ++i) {
            if (scrolls) {
                apply_colour(st, 15, 1);
                print_at(st, 6 + static_cast<int>(i - top), 4, std::string(72, ' '));
            }
            draw_menu_entry(st, level, lines.size(), lines[i], i, false, top);
        }
        if (!scrolls) return;
        apply_colour(st, 14, 1);
        // Column 76 is the first one free beside entries that begin in column 4 and are 72 wide. A
        // blank is printed where nothing is hidden, to wipe an earlier arrow.
        print_at(st, 6, 76, top > 0 ? "↑"_cp : " ");
        print_at(st, 19, 76, top + rows < lines.size() ? "↓"_cp : " ");
    };
    // Moves `top` no further than needed to show entry `i`, and tells whether it redrew the
    // column. With 14 rows and `top` 0, entry 14 gives top 1, which shows entries 1 to 14.
    auto scroll_to = [&](std::size_t i) {
        if (!scrolls) return false;
        std::size_t t = top;
        if (i < t) t = i;
        else if (i >= t + rows) t = i + 1 - rows;
        if (t == top) return false;
        top = t;
        draw_column();
        return true;
    };
    // A start below the first screenful is drawn by scroll_to itself; otherwise the column has not
    // been drawn yet.
    if (!scroll_to(current)) draw_column();
    for (;;) {
        draw_menu_entry(st, level, lines.size(), lines[current], current, true, top);
        const Key key = st.con.wait_key();
        if (key == Key::esc) return std::nullopt;
        if (key == Key::enter) return current;
        // The arrow branches are taken only when there is somewhere to go, so an arrow at the edge
        // beeps like an unknown key. Only Home on the first entry or End on the last leaves `next`
        // equal to `current`, and plays the tone below.
        std::size_t next = current;
        if (key == Key::down && current + 1 < lines.size()) next = current + 1;
        else if (key == Key::up && current > 0) next = current - 1;
        else if (key == Key::right && current + rows < lines.size()) next = current + rows;
        else if (key == Key::left && current >= rows) next = current - rows;
        else if (key == Key::home) next = 0;
        else if (key == Key::end) next = lines.size() - 1;
        else {
            st.con.beep();
            continue;
        }
        if (next == current) {
            st.con.play_tone(300, 0.5);
            continue;
        }
        // The old entry is drawn plain before `current` and `top` change: its row is worked out
        // from the old `top`.
        draw_menu_entry(st, level, lines.size(), lines[current], current, false, top);
        current = next;
        scroll_to(current);
    }
}

}  // namespace korva::exercises
