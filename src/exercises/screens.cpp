// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/screens.hpp"

#include <algorithm>

#include "runtime/cp437.hpp"
#include "runtime/key_texts.hpp"
#include "ui/error_messages.hpp"
#include "ui/error_window.hpp"
#include "ui/main_screen.hpp"
#include "ui/primitives.hpp"

namespace korva::exercises {

namespace {
constexpr int cap_pitch = 5;  // a cap of four cells and a gap

// Left column of a cap: the rows are staggered as on the keyboard.
int cap_column(const KeyCap& k) {
    static constexpr int row_start[] = {6, 8, 9, 4};
    // Row 4 has no entry in row_start, so it must return before the lookup below. Elsewhere, index
    // 2 of row 1 lands in column 8 + 5 * 2 = 18.
    if (k.row == 4) return 24;
    return row_start[k.row] + cap_pitch * k.index;
}

int cap_width(const KeyCap& k) { return k.row == 4 ? 24 : 4; }

void cap_colour(State& st, CapLook look) {
    bool mono = st.records.config.monitor_mode == "M";
    if (look == CapLook::plain) {
        apply_colour(st, 0, 7);
        return;
    }
    // A monochrome monitor shows every marked cap reversed.
    if (mono) {
        st.con.set_colour(0, 7);
        return;
    }
    // plain has returned above, so the default stands for missed_often.
    switch (look) {
        case CapLook::lit: apply_colour(st, 15, 2); break;
        case CapLook::missed_once: apply_colour(st, 0, 6); break;
        case CapLook::missed_some: apply_colour(st, 15, 5); break;
        default: apply_colour(st, 15, 4); break;
    }
}
}  // namespace

void draw_exercise_frame(State& st, std::string_view level_title, std::string_view help) {
    st.con.set_cursor_visible(false);
    draw_title_frame(st);
    apply_colour(st, 11, 1);
    print_at(st, 2, 4, level_title.substr(0, 1));
    apply_colour(st, 14, 1);
    // Continues at the cursor after the first letter, which has its own colour. The title must not
    // be empty: substr(1) would throw.
    st.con.print_text(level_title.substr(1));
    st.con.set_colour(15, 0);
    print_at(st, 24, 1, help.substr(0, 79));
}

void draw_keyboard(State& st, int top, const CapLooks& looks) {
    for (const KeyCap& k : keyboard()) {
        // Caps are looked up by address, so the looks must point into the same table that
        // keyboard() returns; a copied KeyCap would not be found and its cap would be drawn plain.
        auto found = looks.find(&k);
        cap_colour(st, found == looks.end() ? CapLook::plain : found->second);
        std::string cap(static_cast<std::size_t>(cap_width(k)), ' ');
        // The label starts one cell in. Up to three characters keep a four-cell cap at its width;
        // a longer one would lengthen the text.
        if (!k.label.empty()) cap.replace(1, k.label.size(), k.label);
        print_at(st, top + 2 * k.row, cap_column(k), cap);
    }
    st.con.set_colour(7, 0);
}

CapLooks lit_for(char ch) {
    CapLooks looks;
    for (const KeyCap* k : keys_for(ch)) looks[k] = CapLook::lit;
    return looks;
}

CapLooks missed_looks(const std::map<char, int>& missed) {
    std::map<const KeyCap*, int> per_cap;
    for (const auto& [ch, times] : missed) {
        auto keys = keys_for(ch);
        // The last cap is the one charged, so a Shift or dead key used with it is not blamed.
        // Characters that end on the same cap add up: 1 and 2 misses make 3, which is missed_some.
        if (!keys.empty() && times > 0) per_cap[keys.back()] += times;
    }
    CapLooks looks;
    for (const auto& [cap, times] : per_cap)
        looks[cap] = times >= 4 ? CapLook::missed_often : times >= 2 ? CapLook::missed_some : CapLook::missed_once;
    return looks;
}

void typed_colour(State& st, bool right) {
    if (right) {
        apply_colour(st, 15, 1);
    } else if (st.records.config.monitor_mode == "M") {
        st.con.set_colour(0, 7);
    } else {
        apply_colour(st, 15, 4);
    }
}

// Walks the caps twice: first those before the last, where a dead key becomes the "acento" prefix,
// then, after the last cap's finger, once more to add each Shift as a suffix. A character without
// caps gives an empty text.
std::string fingering_of(char ch) {
    auto keys = keys_for(ch);
    if (keys.empty()) return {};
    std::string text;
    const KeyCap* last = keys.back();
    for (const KeyCap* k : keys) {
        if (k == last) break;
        if (k->role == KeyRole::dead_accent) {
            text += std::string("acento ("_cp) + std::string(finger_name(k->finger)) + "), luego ";
        }
    }
    text += finger_name(last->finger);
    for (const KeyCap* k : keys) {
        if (k->role != KeyRole::shift) continue;
        text += k->index == 0 ? std::string(" + Mayúscula izquierda"_cp) : std::string(" + Mayúscula derecha"_cp);
    }
    return text;
}

void show_module_error(State& st, const RunError& error, std::string_view module_name) {
    st.con.set_cursor_visible(false);
    const ErrorTexts info = error_texts(error.code);
    show_error_window(st, error, module_name, {info.message, info.second_line});
}

char typed_char(const std::string& key) {
    if (key.size() != 1) return 0;
    // Goes through unsigned char because, where char is signed, a code page 437 letter such as ñ
    // (164) would be negative and fall under the c < 32 test.
    auto c = static_cast<unsigned char>(key[0]);
    if (c < 32 || c == 127) return 0;
    return static_cast<char>(c);
}

}  // namespace korva::exercises
