// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/exercise_build.hpp"

#include <string>
#include <vector>

#include "exercises/course.hpp"
#include "exercises/key_history.hpp"
#include "exercises/lesson_menu.hpp"
#include "exercises/review.hpp"
#include "ui/primitives.hpp"
#include "runtime/cp437.hpp"

namespace korva::exercises {

// Turns a level and a menu index into an exercise: a speed text wrapped to width for levels other
// than 1, a fixed drill for level 1, or, for an index past the last drill, a review planned from
// the key history read at that call. typing_for then turns its lines into what is typed.
std::optional<Exercise> exercise_of(State& st, int level, std::size_t index) {
    Exercise ex;
    if (level != 1) {
        // The index is used unchecked, so the caller must keep it within this level's texts.
        const SpeedText& t = speed_texts(level)[index];
        ex = {std::string(t.name), std::string(t.title), {}, wrap(std::string(t.text), speed_width), t.target, false};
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
    // The test for 0 keeps the unsigned subtraction from wrapping: offered 3 gives
    // taught_through(2), while 1 and 0 both give taught_through(0).
    ReviewPlan plan = plan_review(history, taught_through(offered == 0 ? 0 : offered - 1), drill_width,
                                  times_finished(history, review_name));
    ex.lines = std::move(plan.lines);
    ex.new_keys = std::move(plan.keys);
    return ex;
}

Typing typing_for(const Exercise& ex) { return typing_of_lines(ex.lines, !ex.drill); }

}  // namespace korva::exercises
