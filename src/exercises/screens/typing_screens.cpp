// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/screens/typing_screens.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "records/results.hpp"
#include "exercises/screens/pieces.hpp"
#include "ui/primitives.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/base/text_format.hpp"

namespace korva::exercises {

namespace {

// "mm:ss" of the time so far, for the running clock.
std::string clock_text(long long ms) {
    // A negative time shows as zero. The minutes stop at 99 while the seconds run on, so the text
    // keeps its five characters: 75 999 ms gives "01:15", and 6125 s gives "99:05".
    long long s = std::max(0LL, ms) / 1000;
    long long m = std::min(s / 60, 99LL);
    s %= 60;
    return {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), ':', static_cast<char>('0' + s / 10),
            static_cast<char>('0' + s % 10)};
}

// Draws the typed characters of a shown line from `line_start` to `line_end`
// (model positions) at `row`, from column `col`; `dim` for a finished line.
void draw_typed(State& st, const Typing& t, std::size_t line_start, std::size_t line_end, int row, int col,
                bool dim = false) {
    // Positions from here to `line_end` are drawn as blanks, which is what removes a character
    // taken back with Backspace. `col` is the column of `line_start`, so a caller drawing only
    // part of a line must shift it by the same amount.
    std::size_t typed = std::min(t.position(), line_end);
    for (std::size_t p = line_start; p < line_end; ++p) {
        if (p < typed) {
            // In a finished line only the right characters are dimmed; errors keep their own
            // colour and stay visible.
            if (dim && t.correct_at(p)) apply_colour(st, 7, 1);
            else typed_colour(st, t.correct_at(p));
            char shown = t.typed()[p];
            // A blank typed for a letter shows where the error is.
            if (!t.correct_at(p) && shown == ' ') shown = '_';
            print_at(st, row, col + static_cast<int>(p - line_start), std::string(1, shown));
        } else {
            apply_colour(st, 15, 1);
            print_at(st, row, col + static_cast<int>(p - line_start), " ");
        }
    }
}

// The end is exclusive: the next line's start, or the model's size for the last line, which has no
// next start. `line` must be an existing line.
std::size_t line_end_of(const Typing& t, std::size_t line) {
    const auto& starts = t.line_starts();
    return line + 1 < starts.size() ? starts[line + 1] : t.model().size();
}

}  // namespace

// ---- the drill screen ----------------------------------------------------

void DrillScreen::draw(State& st, const Typing& t, long long now) {
    // Every key's lit caps and hint before the first key: a key then only looks them up.
    for (char ch : t.model()) hint_for(st, ch);
    // The window goes first because the line and the counters are printed over it. This full draw
    // is also how the screen comes back after a pause.
    draw_lesson_window(st, level, ex,
                       " Escriba el modelo sin corregir.   Fin de línea: espacio o INTRO   Esc Pausa"_cp,
                       {.top = 4, .left = 2, .height = 6, .width = 76, .foreground = 15, .background = 1,
                        .frame = FrameStyle::double_line},
                       true);
    line(st, t);
    status(st, t, now);
}

void DrillScreen::line(State& st, const Typing& t) {
    // Once finished, the position is past the last character, so the last line is chosen directly
    // instead of being looked up.
    std::size_t n = t.finished() ? t.line_starts().size() - 1 : t.line_of(t.position());
    std::size_t start = t.line_starts()[n];
    std::size_t end = line_end_of(t, n);
    apply_colour(st, 14, 1);
    print_at(st, 5, 5,
             std::string("Línea "_cp) + std::to_string(n + 1) + " de " + std::to_string(t.line_starts().size()) +
                 " ");
    // Padded to a fixed width, so a short line wipes out the rest of a longer one before it. Row 6
    // holds the line just finished, row 7 the model and row 8 what is typed; rows 6 and 8 are
    // blanked before they are filled.
    print_at(st, 7, 8, fitted(t.model().substr(start, end - start), drill_width + 2));
    apply_colour(st, 15, 1);
    print_at(st, 6, 8, std::string(drill_width + 2, ' '));
    print_at(st, 8, 8, std::string(drill_width + 2, ' '));
    // The line just finished stays above, with its marks.
    if (n > 0 && !t.finished()) draw_typed(st, t, t.line_starts()[n - 1], start, 6, 8, true);
    draw_typed(st, t, start, end, 8, 8);
    next_key(st, t, true);
    // The cursor is placed last, since the printing above moves it.
    cursor(st, t, start);
}

const DrillScreen::KeyHint& DrillScreen::hint_for(State& st, char next) {
    // The cast is needed where char is signed: in code page 437 ñ is 164, which would be a
    // negative index.
    std::optional<KeyHint>& kept = hints_[static_cast<unsigned char>(next)];
    // Each character's hint is worked out once, with the layout in force at that moment, and then
    // kept; a later change of layout would not reach the entries already filled.
    if (!kept) {
        kept.emplace();
        if (next) {
            const Layout& l = layout_in_force(st);
            kept->lit = lit_for(next, l);
            kept->shown = "Siguiente: " + std::string(next == ' ' ? "espacio" : std::string(1, next));
            kept->how = fingering_of(next, hint_width, l);
        }
        // Both texts are padded to the full width, also for a character of 0, whose hint is all
        // blanks, so that printing one hint erases the previous one.
        kept->shown = fitted(kept->shown, hint_width);
        kept->how = fitted(kept->how, hint_width);
    }
    return *kept;
}

// `whole` draws the complete keyboard and its legend, needed when the screen or the line is drawn
// anew. Otherwise only the caps that differ between the last lit character and the next are
// redrawn.
void DrillScreen::next_key(State& st, const Typing& t, bool whole) {
    char next = t.expected();
    const KeyHint& hint = hint_for(st, next);
    if (whole) {
        draw_keyboard(st, 12, hint.lit);
        draw_accent_key_legend(st, 21);
    } else {
        redraw_changed_caps(st, 12, hint_for(st, lit_shown_).lit, hint.lit);
    }
    // Set only after the redraw above, which needs the old value to know which caps to put out.
    lit_shown_ = next;
    // The same character twice running, as in "ll", leaves the hint text as it is.
    if (!whole && next == hint_shown_) return;
    hint_shown_ = next;
    st.con.set_colour(14, 0);
    print_at(st, 22, 3, hint.shown);
    st.con.set_colour(15, 0);
    print_at(st, 23, 3, hint.how);
}

void DrillScreen::cursor(State& st, const Typing& t, std::size_t start) {
    if (t.finished()) return;
    // `start` must be the start of the line being typed: at position 12 of a line that starts at
    // 10 the cursor stands in column 10.
    st.con.move_cursor(8, 8 + static_cast<int>(t.position() - start));
    st.con.set_cursor_visible(true);
}

void DrillScreen::status(State& st, const Typing& t, long long now) {
    Counts c = t.counts_at(now);
    apply_colour(st, 14, 1);
    // Built in fixed room: the counters change with every key.
    const std::string keystrokes = right_aligned(c.keystrokes, 4);
    const std::string errors = right_aligned(c.errors, 4);
    const std::string time = clock_text(c.elapsed_ms);
    std::array<char, 64> room{};
    std::size_t used = 0;
    for (std::string_view part : {std::string_view("Pulsaciones "), std::string_view(keystrokes),
                                  std::string_view("     Errores "), std::string_view(errors),
                                  std::string_view("     Tiempo "), std::string_view(time)}) {
        // Each part is cut to the room left, so `used` never passes 64 and the subtraction cannot
        // wrap. With four-digit counters the parts take 50 characters.
        std::size_t n = std::min(part.size(), room.size() - used);
        std::copy_n(part.data(), n, room.data() + used);
        used += n;
    }
    print_at(st, 9, 5, std::string_view(room.data(), used));
    // Printing the counters moved the cursor, so it goes back to the typing position.
    if (!t.finished()) {
        std::size_t start = t.line_starts()[t.line_of(t.position())];
        cursor(st, t, start);
    }
}

void DrillScreen::message(State& st, const Typing& t, std::string_view text) {
    apply_colour(st, 14, 1);
    // Padded to 72 columns, so an empty text erases the message; the typing loop clears its paste
    // notice that way.
    print_at(st, 10, 5, fitted(text, 72));
    if (!t.finished()) cursor(st, t, t.line_starts()[t.line_of(t.position())]);
}

void DrillScreen::update(State& st, const Typing& t, long long now, std::size_t before) {
    std::size_t line_before = t.line_of(before);
    // A finished text has no line at its position, so the key that ended it counts as typed on the
    // same line, and only its cell is redrawn.
    std::size_t line_now = t.finished() ? line_before : t.line_of(t.position());
    if (line_now != line_before) {
        line(st, t);
    } else {
        // Only the cells between the old and the new position change; the
        // rest of the line is blank already.
        std::size_t start = t.line_starts()[line_now];
        // Works in both directions. Typing from 12 to 13 and going back from 13 to 12 both draw
        // cells 12 and 13: the first shows the character or a blank, the second is blank. The
        // upper limit keeps this inside the line.
        std::size_t from = std::min(before, t.position());
        std::size_t to = std::min(line_end_of(t, line_now), std::max(before, t.position()) + 1);
        draw_typed(st, t, from, to, 8, 8 + static_cast<int>(from - start));
        next_key(st, t, false);
    }
    status(st, t, now);
}

// ---- the speed screen ----------------------------------------------------

void SpeedScreen::draw(State& st, const Typing& t, long long now) {
    draw_lesson_window(st, level, ex,
                       " Retroceso corrige (el error cuenta)  Fin de línea: espacio o INTRO  Esc Pausa"_cp,
                       {.top = 4, .left = 1, .height = 15, .width = 78, .foreground = 15, .background = 1,
                        .frame = FrameStyle::double_line},
                       true);
    // Set before draw_page, which reads it to choose the lines, and compared in update to notice a
    // change of page.
    page = current_page(t);
    draw_page(st, t);
    status(st, t, now);
}

std::size_t SpeedScreen::current_page(const Typing& t) const {
    // When finished, the last line decides, so the last page stays on the screen.
    std::size_t line = t.finished() ? t.line_starts().size() - 1 : t.line_of(t.position());
    return line / speed_lines_per_page;
}

void SpeedScreen::draw_page(State& st, const Typing& t) {
    for (std::size_t k = 0; k < speed_lines_per_page; ++k) {
        std::size_t n = page * speed_lines_per_page + k;
        // Each line takes two rows, the model and below it what is typed: the fourth line of a
        // page (k = 3) uses rows 11 and 12. The cursor and the partial redraws repeat this
        // arithmetic and must change with it.
        int row = 5 + 2 * static_cast<int>(k);
        apply_colour(st, 14, 1);
        // Places past the last line are blanked, or a short last page would still show lines of
        // the page before.
        if (n >= t.line_starts().size()) {
            print_at(st, row, 3, std::string(speed_width + 1, ' '));
            apply_colour(st, 15, 1);
            print_at(st, row + 1, 3, std::string(speed_width + 1, ' '));
            continue;
        }
        std::size_t start = t.line_starts()[n], end = line_end_of(t, n);
        print_at(st, row, 3, fitted(t.model().substr(start, end - start), speed_width + 1));
        apply_colour(st, 15, 1);
        print_at(st, row + 1, 3, std::string(speed_width + 1, ' '));
        draw_typed(st, t, start, end, row + 1, 3);
    }
}

void SpeedScreen::status(State& st, const Typing& t, long long now) {
    Counts c = t.counts_at(now);
    Results r = compute_results(c, penalty);
    apply_colour(st, 14, 1);
    std::string figures;
    // The 999 ms round the time left up to the whole second: with 299 500 ms gone of 300 000 it
    // shows "00:01", and "00:00" appears only when the limit is reached.
    if (t.time_limit() > 0)  // an examination: the time left and the corrections
        figures = " Quedan " + clock_text(t.time_limit() - c.elapsed_ms + 999) + "  Pulsaciones " +
                  right_aligned(c.keystrokes, 5) + "  Errores " + right_aligned(c.errors, 4) + "  Retrocesos " +
                  right_aligned(c.corrections, 4) + "  Netas/min " + right_aligned(std::lround(r.net_rate), 4);
    else
        figures = " Tiempo " + clock_text(c.elapsed_ms) + "   Pulsaciones " + right_aligned(c.keystrokes, 5) +
                  "   Errores " + right_aligned(c.errors, 4) + "   Netas/min " +
                  right_aligned(std::lround(r.net_rate), 4) + "   Objetivo " +
                  right_aligned(std::lround(ex.target.value_or(0)), 3);
    print_at(st, 21, 1, fitted(figures, 80));
    place_cursor(st, t);
}

void SpeedScreen::place_cursor(State& st, const Typing& t) {
    if (t.finished()) return;
    std::size_t n = t.line_of(t.position());
    // The remainder gives the line's place on its page, so this row is right only while that page
    // is the one drawn; update changes the page before it calls status.
    int row = 6 + 2 * static_cast<int>(n % speed_lines_per_page);
    st.con.move_cursor(row, 3 + static_cast<int>(t.position() - t.line_starts()[n]));
    st.con.set_cursor_visible(true);
}

void SpeedScreen::message(State& st, const Typing& t, std::string_view text) {
    st.con.set_colour(14, 0);
    // The message has the row under the figures to itself, so status does not overwrite it; it
    // stays until another text, or an empty one, replaces it.
    print_at(st, 22, 2, fitted(text, 78));
    place_cursor(st, t);
}

void SpeedScreen::update(State& st, const Typing& t, long long now, std::size_t before) {
    // A key can cross to another page in either direction, and then every line on the screen
    // changes, so the whole page is drawn.
    if (current_page(t) != page) {
        page = current_page(t);
        draw_page(st, t);
    } else {
        std::size_t from = std::min(before, t.position());
        std::size_t n = t.line_of(from);
        int row = 6 + 2 * static_cast<int>(n % speed_lines_per_page);
        std::size_t start = t.line_starts()[n];
        // Drawn from the lower of the two positions to the line's end. With lines starting at 0
        // and 40, Backspace from 40 to 39 redraws cell 39 on the first line, and the branch below
        // then draws the second.
        draw_typed(st, t, from, line_end_of(t, n), row, 3 + static_cast<int>(from - start));
        // Backspace over a line's start reaches back into the line above.
        if (before > t.position() && t.line_of(before) != n) {
            std::size_t m = t.line_of(before);
            draw_typed(st, t, t.line_starts()[m], line_end_of(t, m),
                       6 + 2 * static_cast<int>(m % speed_lines_per_page), 3);
        }
    }
    // Runs after either kind of redraw: besides the figures it puts the cursor back at the typing
    // position.
    status(st, t, now);
}

}  // namespace korva::exercises
