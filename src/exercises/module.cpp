// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/module.hpp"

#include "exercises/exercise_build.hpp"
#include "exercises/introduction.hpp"
#include "exercises/lesson_menu.hpp"
#include "exercises/locations.hpp"
#include "exercises/results_screen.hpp"
#include "exercises/screens.hpp"
#include "exercises/typing_loop.hpp"
#include "exercises/typing_screens.hpp"
#include "records/configuration.hpp"

namespace korva::exercises {

std::string module_name(int level) { return module_display_name(level_entry(level)); }

void run_level_unguarded(State& st, int level) {
    load_configuration(st.records.config, st.files);
    std::string date = st.con.system_date();
    st.date_text = date.substr(3, 3) + date.substr(0, 3) + date.substr(6);
    std::vector<MenuLine> lines = menu_lines(level);
    std::size_t start = first_offered(st, lines, level);
    for (;;) {
        std::optional<std::size_t> chosen = choose_lesson(st, level, lines, start);
        if (!chosen) return;
        start = *chosen;
        std::optional<Exercise> ex = exercise_of(st, level, *chosen);
        if (!ex) continue;
        if (ex->drill && !introduce(st, level, *ex)) continue;
        for (;;) {
            Typing t = typing_for(*ex);
            Ending e;
            if (ex->drill) {
                DrillScreen screen(level, *ex);
                e = type_exercise(st, screen, t);
            } else {
                SpeedScreen screen(level, *ex, st.records.config.error_penalty);
                e = type_exercise(st, screen, t);
            }
            if (e == Ending::leave) return;
            if (e == Ending::repeat) continue;
            st.con.set_cursor_visible(false);
            finish(st, level, *ex, t);
            return;
        }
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
