// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/program/exercise_build.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "exercises/content/course.hpp"
#include "exercises/content/exam.hpp"
#include "exercises/content/keyboard.hpp"
#include "records/key_history.hpp"
#include "exercises/screens/lesson_menu.hpp"
#include "exercises/model/review.hpp"
#include "ui/primitives.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/console/key.hpp"

namespace korva::exercises {

namespace {

// The examination's length: 5 for five minutes, 0 for ten; Esc goes back to
// the menu.
std::optional<ExamMode> choose_exam_length(State& st) {
    draw_window(st, {.top = 9, .left = 20, .height = 5, .width = 40, .foreground = 15, .background = 1,
                     .frame = FrameStyle::double_line, .shadow = true});
    apply_colour(st, 14, 1);
    print_at(st, 9, 31, " E X A M E N ");
    apply_colour(st, 15, 1);
    print_at(st, 10, 23, "Elija la duración de la copia:"_cp);
    print_at(st, 11, 26, std::string(exam_modes()[0].title));
    print_at(st, 12, 26, std::string(exam_modes()[1].title));
    print_at(st, 13, 23, "Esc  Volver al menú"_cp);
    for (;;) {
        const Key key = st.con.wait_key();
        if (key == Key::esc) return std::nullopt;
        if (key.is('5')) return exam_modes()[0];
        if (key.is('0')) return exam_modes()[1];
        st.con.beep();
    }
}

}  // namespace

std::optional<Exercise> exercise_of(State& st, int level, std::size_t index) {
    Exercise ex;
    if (level != 1) {
        // A text typed before gives way to the next of the same difficulty.
        KeyHistory history = read_key_history(st.files, loc_history_read, loc_stats_read);
        auto texts = speed_texts(level, text_set_in_force(st.records.course));
        // A text may hold a sign the disk's keyboard lacks (Spain's n.º on
        // the Latin American one): it is typed as its nearest stand-in.
        const Layout& keys = layout(st.records.course.keyboard);
        if (index >= texts.size()) {
            std::optional<ExamMode> chosen = choose_exam_length(st);
            if (!chosen) return std::nullopt;
            const ExamMode& mode = *chosen;
            int done = 0;
            for (const ExamMode& m : exam_modes()) done += times_finished(history, m.name);
            SpeedVariant v = exam_text_for(done, text_set_in_force(st.records.course));
            ex = {std::string(mode.name), std::string(v.title), {}, wrap(typeable_form(v.text, keys), speed_width),
                  std::nullopt, ExerciseKind::examination, mode.minutes * 60'000LL};
            return ex;
        }
        const SpeedText& t = texts[index];
        SpeedVariant v = speed_text_for(t, times_finished(history, t.name));
        ex = {std::string(t.name), std::string(v.title), {}, wrap(typeable_form(v.text, keys), speed_width), t.target,
              ExerciseKind::speed_text};
        return ex;
    }
    auto lessons = drill_lessons(st.records.course.keyboard);
    if (index < lessons.size()) {
        const DrillLesson& l = lessons[index];
        ex = {std::string(l.name), std::string(l.title), std::string(l.new_keys), {}, drill_target(index),
              ExerciseKind::drill};
        for (std::string_view line : l.lines) ex.lines.emplace_back(line);
        return ex;
    }
    // The review: the keys taught up to the last numbered lesson passed (the
    // first lesson's before any), weighted to those missed lately.
    // Its target is that of the last lesson taught.
    std::size_t offered = first_offered(st, menu_lines(1, {}, st.records.course.keyboard));
    const std::size_t taught = offered == 0 ? 0 : offered - 1;
    ex = {std::string(review_name), std::string("Repaso de las teclas falladas"), {}, {}, drill_target(taught),
          ExerciseKind::review};
    KeyHistory history = read_key_history(st.files, loc_history_read, loc_stats_read);
    ReviewPlan plan = plan_review(history, taught_through(taught, st.records.course.keyboard), drill_width,
                                  times_finished(history, review_name));
    ex.lines = std::move(plan.lines);
    ex.confusion = std::move(plan.pair);
    ex.new_keys = std::move(plan.keys);
    if (ex.new_keys.empty()) ex.title = "Repaso de las teclas aprendidas";  // nothing missed lately
    return ex;
}

std::optional<Exercise> exercise_of(State& st, int level, const std::vector<MenuLine>& lines, std::size_t index) {
    const MenuLine& line = lines[index];
    if (line.own_text.empty()) return exercise_of(st, level, index);
    return Exercise{line.name, line.title, {}, wrap(line.own_text, speed_width), line.target, ExerciseKind::own_text};
}

void title_next_texts(State& st, int level, std::vector<MenuLine>& lines) {
    const TextSet set = text_set_in_force(st.records.course);
    auto texts = speed_texts(level, set);
    if (texts.empty()) return;
    KeyHistory history;
    try {
        history = read_key_history(st.files, loc_history_read, loc_stats_read);
    } catch (const RunError&) {
        return;  // only the titles depend on it: the lesson itself reports the file
    }
    int exams = 0;
    for (const ExamMode& m : exam_modes()) exams += times_finished(history, m.name);
    for (MenuLine& line : lines) {
        for (const SpeedText& t : texts)
            if (line.name == t.name) line.title = std::string(speed_text_for(t, times_finished(history, t.name)).title);
        if (line.name == exam_entry_name) line.title = exam_entry_for(exams, set);
    }
}

Typing typing_for(const Exercise& ex) {
    const KindRow& kind = kind_row(ex.kind);
    Typing t = typing_of_lines(ex.lines, !kind.drill_lines);
    t.set_time_limit(kind.timed ? ex.time_limit_ms : 0);
    return t;
}

}  // namespace korva::exercises
