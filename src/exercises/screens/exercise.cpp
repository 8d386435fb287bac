// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/screens/exercise.hpp"

#include "exercises/screens/pieces.hpp"

#include <chrono>

namespace korva::exercises {

std::string level_title(int level) {
    switch (level) {
        case 1: return "Ejercicios de teclado";
        case 2: return "Ejercicios Velocidad I";
        default: return "Ejercicios Velocidad II";
    }
}

void draw_lesson_window(State& st, int level, const Exercise& ex, std::string_view help, WindowSpec window,
                        bool with_title) {
    draw_exercise_frame(st, level_title(level), help);
    draw_window(st, window);
    apply_colour(st, 14, 1);
    // The name overwrites the top border, so the window has to be drawn first; the title then
    // follows at the cursor.
    print_at(st, window.top, window.left + 3, " " + ex.name + " ");
    if (with_title) st.con.print_text(ex.title.substr(0, 50) + " ");
}

// The date is counted in along with the time of day, so the difference of two readings holds
// across midnight: 23:59:59.500 to 00:00:00.250 is 750 ms.
long long now_ms(State& st) {
    ClockReading t = st.con.now();
    using namespace std::chrono;
    auto day = sys_days{year{t.year} / month{static_cast<unsigned>(t.month)} / static_cast<unsigned>(t.day)};
    auto ms = duration_cast<milliseconds>(day.time_since_epoch()) + hours{t.hour} + minutes{t.minute} +
              seconds{t.second} + milliseconds{t.millisecond};
    return ms.count();
}

}  // namespace korva::exercises
