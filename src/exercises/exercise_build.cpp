// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/exercise_build.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "exercises/course.hpp"
#include "exercises/exam.hpp"
#include "exercises/key_history.hpp"
#include "exercises/lesson_menu.hpp"
#include "exercises/review.hpp"
#include "ui/primitives.hpp"
#include "runtime/cp437.hpp"

namespace korva::exercises {

std::optional<Exercise> exercise_of(State& st, int level, std::size_t index) {
    Exercise ex;
    if (level != 1) {
        // A text typed before gives way to the next of the same difficulty.
        KeyHistory history = read_key_history(st.files, loc_history_read, loc_stats_read);
        auto texts = speed_texts(level);
        if (index >= texts.size()) {
            const ExamMode& mode = exam_modes()[std::min(index - texts.size(), exam_modes().size() - 1)];
            int done = 0;
            for (const ExamMode& m : exam_modes()) done += times_finished(history, m.name);
            SpeedVariant v = exam_text_for(done);
            ex = {std::string(mode.name), std::string(v.title), {}, wrap(std::string(v.text), speed_width),
                  std::nullopt, false, mode.minutes * 60'000LL};
            return ex;
        }
        const SpeedText& t = texts[index];
        SpeedVariant v = speed_text_for(t, times_finished(history, t.name));
        ex = {std::string(t.name), std::string(v.title), {}, wrap(std::string(v.text), speed_width), t.target, false};
        return ex;
    }
    auto lessons = drill_lessons();
    if (index < lessons.size()) {
        const DrillLesson& l = lessons[index];
        ex = {std::string(l.name), std::string(l.title), std::string(l.new_keys), {}, std::nullopt, true};
        for (std::string_view line : l.lines) ex.lines.emplace_back(line);
        return ex;
    }
    // The review: the keys taught up to the last numbered lesson passed (the
    // first lesson's before any), weighted to those missed lately.
    ex = {std::string(review_name), std::string("Repaso de las teclas falladas"), {}, {}, std::nullopt, true};
    std::size_t offered = first_offered(st, menu_lines(1), 1);
    KeyHistory history = read_key_history(st.files, loc_history_read, loc_stats_read);
    ReviewPlan plan = plan_review(history, taught_through(offered == 0 ? 0 : offered - 1), drill_width,
                                  times_finished(history, review_name));
    ex.lines = std::move(plan.lines);
    ex.new_keys = std::move(plan.keys);
    return ex;
}

Typing typing_for(const Exercise& ex) {
    Typing t = typing_of_lines(ex.lines, !ex.drill);
    t.set_time_limit(ex.time_limit_ms);
    return t;
}

}  // namespace korva::exercises
