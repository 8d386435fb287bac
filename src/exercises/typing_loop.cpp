// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/typing_loop.hpp"

#include <chrono>
#include <string>

#include "exercises/screens.hpp"
#include "ui/primitives.hpp"
#include "runtime/cp437.hpp"
#include "runtime/key_texts.hpp"

namespace korva::exercises {

namespace {

// Folds the console's date and time of day into one count of milliseconds. Because the date is
// part of it, a difference stays right across midnight: 23:59:59.500 to 00:00:00.250 gives 750.
long long now_ms(State& st) {
    ClockReading t = st.con.now();
    using namespace std::chrono;
    auto day = sys_days{year{t.year} / month{static_cast<unsigned>(t.month)} / static_cast<unsigned>(t.day)};
    auto ms = duration_cast<milliseconds>(day.time_since_epoch()) + hours{t.hour} + minutes{t.minute} +
              seconds{t.second} + milliseconds{t.millisecond};
    return ms.count();
}

}  // namespace

// The pause of Esc: continue, repeat the lesson or leave for KORVA-TEX.
Ending pause(State& st) {
    st.con.set_cursor_visible(false);
    const WindowSpec box{.top = 10, .left = 19, .height = 5, .width = 42, .foreground = 15, .background = 1,
                         .frame = FrameStyle::double_line, .shadow = true};
    draw_window(st, box);
    apply_colour(st, 14, 1);
    print_at(st, 10, 35, " P A U S A ");
    apply_colour(st, 15, 1);
    print_at(st, 12, 23, "C  Continuar la lección"_cp);
    print_at(st, 13, 23, "R  Repetir la lección desde el principio"_cp);
    print_at(st, 14, 23, "S  Salir a KORVA-TEX (no se guarda nada)");
    for (;;) {
        std::string key = upper_case(st.con.wait_key());
        // `finished` here means "go on typing": type_exercise takes it as the signal to resume and
        // passes the other two endings to its own caller. A second Esc resumes too.
        if (key == "C" || key == key::esc) return Ending::finished;
        if (key == "R") return Ending::repeat;
        if (key == "S") return Ending::leave;
        st.con.beep();
    }
}

Ending type_exercise(State& st, TypingScreen& screen, Typing& t) {
    screen.draw(st, t, now_ms(st));
    for (;;) {
        long long now = now_ms(st);
        std::string key;
        if (t.started()) {
            // A little past the turn of the second, so that one wake-up shows it.
            long long to_next_second = 1000 - t.elapsed_at(now) % 1000 + 5;
            // With 2300 ms elapsed the wait is 1000 - 300 + 5 = 705 ms, so it ends at 3005. A key
            // ends it sooner.
            key = st.con.wait_key_for(std::chrono::milliseconds(to_next_second));
            // Read again after the wait, so that the key carries the time it arrived and not the
            // time the wait began.
            now = now_ms(st);
            if (key.empty()) {
                screen.clock(st, t, now);
                continue;
            }
        } else {
            key = st.con.wait_key();
            now = now_ms(st);
        }
        if (key == key::esc) {
            long long paused_at = now;
            Ending e = pause(st);
            if (e != Ending::finished) return e;
            // Moves the clock on by the length of the pause: Esc at 10000 and a return at 14000
            // shift it by 4000. This comes before the redraw, which already shows the corrected
            // time.
            t.shift_clock(now_ms(st) - paused_at);
            screen.draw(st, t, now_ms(st));
            continue;
        }
        // Must be read before the key is applied, since backspace and type change the position and
        // the screen needs the old one to know what to repaint.
        std::size_t before = t.position();
        if (key == key::backspace) {
            if (!t.backspace()) {
                st.con.beep();
                continue;
            }
        } else if (char c = typed_char(key); c != 0) {
            t.type(c, now);
        } else if (key == key::enter && t.at_line_break()) {
            // At a line break Enter is entered as a space, so either key carries the student on to
            // the next line.
            t.type(' ', now);
        } else {
            st.con.beep();
            continue;
        }
        screen.update(st, t, now, before);
        // Tested after the update, so the last character is on the screen before the loop ends.
        if (t.finished()) return Ending::finished;
    }
}

}  // namespace korva::exercises
