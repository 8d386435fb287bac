// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/exercise_build.hpp"

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exercises/course.hpp"
#include "exercises/key_stats.hpp"
#include "ui/primitives.hpp"
#include "runtime/cp437.hpp"

namespace korva::exercises {

namespace {

// The words of the drill lessons, for the review of the keys missed most.
std::vector<std::string> course_words() {
    std::set<std::string> seen;
    std::vector<std::string> words;
    for (const DrillLesson& l : drill_lessons()) {
        for (std::string_view line : l.lines) {
            std::istringstream in{std::string(line)};
            std::string w;
            while (in >> w)
                if (w.size() >= 3 && seen.insert(w).second) words.push_back(w);
        }
    }
    return words;
}

}  // namespace

std::optional<Exercise> exercise_of(State& st, int level, std::size_t index) {
    Exercise ex;
    if (level != 1) {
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
    ex = {std::string(review_name), std::string("Repaso de las teclas falladas"), {}, {}, std::nullopt, true};
    std::vector<char> keys = most_missed(read_key_stats(st.files, loc_stats_read), 6);
    ex.lines = review_lines(keys, course_words(), drill_width);
    if (!keys.empty()) {
        for (char k : keys) ex.new_keys += k;
        return ex;
    }
    // Nothing missed yet: say so and go back to the menu.
    draw_window(st, {.top = 9, .left = 14, .height = 4, .width = 50, .foreground = 15, .background = 1,
                     .frame = FrameStyle::double_line, .shadow = true});
    apply_colour(st, 15, 1);
    print_at(st, 10, 17, "Todavía no hay teclas falladas en este disco."_cp);
    print_at(st, 11, 17, "Practique antes otras lecciones.");
    st.con.set_colour(31);
    print_at(st, 12, 49, "Pulse INTRO");
    st.con.wait_key();
    return std::nullopt;
}

Typing typing_for(const Exercise& ex) { return typing_of_lines(ex.lines, !ex.drill); }

}  // namespace korva::exercises
