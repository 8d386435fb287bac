// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/program/module.hpp"

#include "exercises/model/lesson_end.hpp"
#include "exercises/program/exercise_build.hpp"
#include "exercises/screens/introduction.hpp"
#include "exercises/screens/lesson_menu.hpp"
#include "exercises/screens/locations.hpp"
#include "exercises/screens/results_screen.hpp"
#include "exercises/screens/pieces.hpp"
#include "exercises/screens/statistics_screen.hpp"
#include "exercises/screens/typing_loop.hpp"
#include "exercises/screens/typing_screens.hpp"
#include "records/configuration.hpp"
#include "records/course_settings.hpp"

namespace korva::exercises {

std::string module_name(int level) { return module_display_name(level_entry(level)); }

namespace {

enum class Next { leave, menu };

// Runs entry `index` of the menu, and on from the results: again (R) or the
// next entry (S), until the student leaves for KORVA-TEX or the menu.
Next run_entry(State& st, int level, const std::vector<MenuLine>& lines, std::size_t& index) {
    bool introduced = false;
    if (lines[index].statistics) {
        show_statistics(st, level);
        return Next::menu;
    }
    if (!lines[index].refused.empty()) {
        show_refusal(st, lines[index]);
        return Next::menu;
    }
    for (;;) {
        std::optional<Exercise> ex = exercise_of(st, level, lines, index);
        if (!ex) return Next::menu;
        const KindRow& kind = kind_row(ex->kind);
        if (kind.introduced && !introduced && !introduce(st, level, *ex)) return Next::menu;
        introduced = true;
        Typing t = typing_for(*ex);
        Ending e;
        if (kind.drill_lines) {
            DrillScreen screen(level, *ex);
            e = type_exercise(st, screen, t, ex->kind);
        } else {
            SpeedScreen screen(level, *ex, st.records.config.error_penalty);
            e = type_exercise(st, screen, t, ex->kind);
        }
        switch (e) {
            case Ending::leave: return Next::leave;
            case Ending::repeat: continue;
            case Ending::resume:  // the pause's own answer: the typing goes on and never ends with it
            case Ending::finished: break;
        }
        st.con.set_cursor_visible(false);
        AfterResults after = finish(st, level, *ex, t);
        if (after == AfterResults::leave) return Next::leave;
        if (after == AfterResults::next) {
            do ++index;
            while (index < lines.size() && !typed_entry(lines[index]));
            if (index >= lines.size()) return Next::menu;
            introduced = false;
        }
    }
}

}  // namespace

void run_level_unguarded(State& st, int level) {
    load_configuration(st.records.config, st.files);
    // A lesson end killed half-way is finished before anything reads its files.
    finish_lesson_end(loc::exercise_lesson_end);
    try {
        set_aside_unsound_counts(loc::exercise_key_stats + 1, loc::exercise_key_history + 1);
    } catch (const RunError&) {
        // Left as they are (a disk that cannot be written): the lesson end says why.
    }
    // The modules' own settings only loosen or tighten the course: a file
    // that cannot be read leaves their defaults.
    try {
        st.records.course = read_course_settings(st.files, loc::read_course_settings);
    } catch (const RunError&) {
        st.records.course = {};
    }
    std::string date = st.con.system_date();
    st.date_text = date.substr(3, 3) + date.substr(0, 3) + date.substr(6);
    // The teacher's own texts: a file that cannot be used is an entry saying why.
    std::vector<OwnText> own;
    if (level != 1) own = own_texts_of(read_own_texts(st.files, loc::read_own_texts), level);
    std::vector<MenuLine> lines =
        menu_lines(level, own, st.records.course.keyboard, text_set_in_force(st.records.course));
    std::size_t start = first_offered(st, lines);
    for (;;) {
        title_next_texts(st, level, lines);
        std::optional<std::size_t> chosen = choose_lesson(st, level, lines, start);
        if (!chosen) return;
        start = *chosen;
        if (run_entry(st, level, lines, start) == Next::leave) return;
    }
}

void run_level(State& st, int level) {
    try {
        memory_checked(loc::exercise_memory, [&] { run_level_unguarded(st, level); });
    } catch (const RunError& error) {
        show_module_error(st, error, module_name(level));
    }
}

}  // namespace korva::exercises
