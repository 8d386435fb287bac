// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "students/field_editor.hpp"

#include "ui/primitives.hpp"

namespace korva {

namespace {
// Edits one form field in place, with the typed string as the only state and the cells redrawn
// from it after each change. edit_field() shows the initial text, then loops on keys until
// finish() restores the marker cell and the colour. The initial text is display only: the first
// accepted character replaces it whole.
void text_colour(State& st) { apply_colour(st, 15, 1); }
void blinking_white(State& st) { st.con.set_colour(31); }

bool typeable(Key key) {
    if (!key.is_character()) return false;
    unsigned char c = key.code();
    return c >= 32 && c != ',' && c != '"';
}
}  // namespace

std::string field_text(std::string_view value, int length) {
    auto n = static_cast<std::size_t>(length);
    std::string text(value.substr(0, n));
    // Pads or leaves exactly n characters: "Ana" with length 5 gives "Ana..". A negative length
    // would become a huge size.
    text.resize(n, '.');
    return text;
}

FieldResult edit_field(State& st, const FieldSpec& field) {
    const auto length = static_cast<std::size_t>(field.length);
    std::string typed;

    auto start = [&] {
        typed.clear();
        text_colour(st);
        print_at(st, field.row, field.column, std::string_view(field.initial_text).substr(0, length));
        blinking_white(st);
        print_at(st, field.row, field.column - 1, ">");
        text_colour(st);
    };
    auto redraw = [&] {
        // The extra blank wipes the input mark when the field is full, as it then stands one cell
        // past the end; that cell must be free in the form. The subtraction relies on typed never
        // exceeding length.
        print_at(st, field.row, field.column, typed + std::string(length - typed.size(), '.') + " ");
    };
    auto draw_mark = [&] {
        blinking_white(st);
        print_at(st, field.row, field.column + static_cast<int>(typed.size()), std::string(1, input_mark));
        text_colour(st);
    };
    auto finish = [&](FieldResult result) {
        print_at(st, field.row, field.column - 1, " ");
        apply_colour(st, 7, 1);
        return result;
    };

    start();
    for (;;) {
        const Key key = st.con.wait_key();
        if (key.empty()) continue;
        // Must precede the general Enter case, which refuses an empty entry with a beep and starts
        // over.
        if (key == Key::enter && field.keep_on_empty && typed.empty()) return finish({field.current_value, false});
        if (key == Key::esc) return finish({"", true});
        if (key.is_named()) {
            st.con.beep();
        } else if (key == Key::enter) {
            // Drawn without the mark, so that none is left behind in the finished field.
            redraw();
            if (!typed.empty()) return finish({typed, false});
            st.con.beep();
            start();
        } else if (key == Key::backspace) {
            if (typed.empty()) {
                st.con.beep();
                continue;
            }
            typed.pop_back();
            redraw();
            draw_mark();
        } else if (typed.size() >= length || !typeable(key)) {
            st.con.beep();
        } else {
            typed += static_cast<char>(key.code());
            redraw();
            draw_mark();
        }
    }
}

}  // namespace korva
