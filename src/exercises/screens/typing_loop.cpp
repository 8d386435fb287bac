// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/screens/typing_loop.hpp"

#include <chrono>
#include <span>
#include <string_view>
#include <string>

#include "exercises/screens/pieces.hpp"
#include "ui/primitives.hpp"
#include "runtime/base/cp437.hpp"

namespace korva::exercises {


// The pause window and its lines (tests measure them against the frame).
const WindowSpec pause_window{.top = 10, .left = 16, .height = 5, .width = 48, .foreground = 15, .background = 1,
                              .frame = FrameStyle::double_line, .shadow = true};
constexpr int pause_text_col = 20;

std::span<const std::string_view> pause_lines() {
    static const std::string_view lines[] = {
        "C  Continuar la lección"_cp,
        "R  Repetir la lección desde el principio"_cp,
        "S  Salir a KORVA-TEX (no se guarda nada)",
    };
    return lines;
}

Ending pause(State& st) {
    st.con.set_cursor_visible(false);
    draw_window(st, pause_window);
    apply_colour(st, 14, 1);
    print_at(st, 10, 35, " P A U S A ");
    apply_colour(st, 15, 1);
    int row = 12;
    for (std::string_view line : pause_lines()) print_at(st, row++, pause_text_col, line);
    for (;;) {
        const Key key = upper_case(st.con.wait_key());
        if (st.con.last_key_pasted()) continue;  // pasted text chooses nothing
        if (key.is('C') || key == Key::esc) return Ending::resume;
        if (key.is('R')) return Ending::repeat;
        if (key.is('S')) return Ending::leave;
        st.con.beep();
    }
}

Ending type_exercise(State& st, TypingScreen& screen, Typing& t, ExerciseKind kind) {
    const bool drill_lines = kind_row(kind).drill_lines;
    screen.draw(st, t, now_ms(st));
    long long hidden = st.con.hidden_ms();
    // Just after a drill line was finished, a blank or Enter ends it.
    bool line_end_open = false;
    bool pasted_note = false;
    for (;;) {
        long long now = now_ms(st);
        Key key;
        if (t.started()) {
            // A little past the turn of the second, so that one wake-up shows it.
            long long to_next_second = 1000 - t.elapsed_at(now) % 1000 + 5;
            key = st.con.wait_key_for(std::chrono::milliseconds(to_next_second));
            now = now_ms(st);
        } else {
            key = st.con.wait_key();
            now = now_ms(st);
        }
        // Time the screen could not be shown is not the lesson's.
        if (long long h = st.con.hidden_ms(); h != hidden) {
            t.shift_clock(h - hidden);
            hidden = h;
        }
        if (t.time_up(now)) {  // a timed copy ends at its limit; a key at that moment is not typed
            t.stop_at_limit();
            screen.clock(st, t, now);
            return Ending::finished;
        }
        if (key.empty()) {
            screen.clock(st, t, now);
            continue;
        }
        // Text pasted into the terminal is not typing: not typed, said once.
        if (st.con.last_key_pasted()) {
            if (!pasted_note) screen.message(st, t, paste_message);
            pasted_note = true;
            continue;
        }
        if (pasted_note) screen.message(st, t, "");
        pasted_note = false;
        if (key == Key::esc) {
            long long paused_at = now;
            Ending e = pause(st);
            if (e != Ending::resume) return e;  // repeat or leave
            t.shift_clock(now_ms(st) - paused_at);
            hidden = st.con.hidden_ms();
            screen.draw(st, t, now_ms(st));
            continue;
        }
        std::size_t before = t.position();
        bool line_end = line_end_open && (key == Key::enter || key.is(' '));
        line_end_open = false;
        if (line_end) continue;
        if (key == Key::backspace) {
            if (!t.backspace()) {
                st.con.beep();
                continue;
            }
        } else if (char c = key.typed(); c != 0) {
            t.type(c, now);
        } else if (key == Key::enter && t.at_line_break()) {
            t.type(' ', now);
        } else {
            st.con.beep();
            continue;
        }
        screen.update(st, t, now, before);
        if (t.finished()) return Ending::finished;
        line_end_open = drill_lines && t.position() == t.line_starts()[t.line_of(t.position())];
    }
}

}  // namespace korva::exercises
