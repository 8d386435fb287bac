// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/screens/introduction.hpp"

#include <cmath>
#include <map>
#include <string>

#include "exercises/content/keyboard.hpp"
#include "exercises/screens/pieces.hpp"
#include "records/results.hpp"
#include "ui/primitives.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/console/key.hpp"
#include "runtime/base/text_format.hpp"

namespace korva::exercises {

// Draws the whole screen once, gathering in `looks` the caps to light while it lists the new keys,
// and then waits for a key. Without new keys `looks` stays empty and the keyboard is drawn with no
// cap lit.
bool introduce(State& st, int level, const Exercise& ex) {
    draw_lesson_window(st, level, ex, " INTRO Empezar la lección     Esc Volver al menú"_cp,
                       {.top = 4, .left = 2, .height = 7, .width = 76, .foreground = 15, .background = 1,
                        .frame = FrameStyle::double_line},
                       false);
    apply_colour(st, 15, 1);
    print_at(st, 5, 5, ex.title);
    if (ex.confusion.size() == 2) {
        // The review's confusion, drilled beside its keys.
        apply_colour(st, 14, 1);
        print_at(st, 5, 42, std::string("Confusión: "_cp) + std::string(1, ex.confusion[0]) +
                                std::string(" → "_cp) + std::string(1, ex.confusion[1]));
    }
    CapLooks looks;
    if (ex.new_keys.empty()) {
        print_at(st, 7, 5, "Repaso: sin teclas nuevas. Escriba cada línea tal como aparece."_cp);
    } else {
        apply_colour(st, 14, 1);
        print_at(st, 6, 5, kind_row(ex.kind).keys_label);
        apply_colour(st, 15, 1);
        std::string keys;
        for (char k : ex.new_keys) keys += std::string{k, ' '};
        // Each key takes two cells, so 54 characters show at most 27 keys; any beyond that are cut
        // here but still go through the loop below.
        st.con.print_text(keys.substr(0, 54));
        // The new keys by the finger that strikes them, in two columns.
        std::map<Finger, std::string> by_finger;
        bool shifted = false, shifted_sign = false, accented = false, third = false;
        // Ñ and É are single bytes of code page 437 outside A to Z, so they need tests of their
        // own, or they would count as shifted signs.
        auto capital_letter = [](char k) { return (k >= 'A' && k <= 'Z') || k == "Ñ"_cp[0] || k == "É"_cp[0]; };
        for (char k : ex.new_keys) {
            auto caps = keys_for(k, layout_in_force(st));
            // A character without caps in the layout in force gets no finger and lights nothing;
            // the check also keeps back() off an empty list.
            if (caps.empty()) continue;
            by_finger[caps.back()->finger] += std::string{k, ' '};
            for (std::size_t i = 0; i < caps.size(); ++i) {
                const KeyCap* c = caps[i];
                shifted |= c->role == KeyRole::shift;
                shifted_sign |= c->role == KeyRole::shift && !capital_letter(k);
                accented |= c->role == KeyRole::dead_accent;
                third |= c->role == KeyRole::altgr;
                // The dead key is struck too, by its own finger: the table says so.
                if (c->role != KeyRole::dead_accent) continue;
                // The cap before decides the name: a Shift directly ahead of the dead key makes it
                // a diéresis, otherwise it is an accent.
                std::string name(i > 0 && caps[i - 1]->role == KeyRole::shift ? "diéresis "_cp : "acento "_cp);
                std::string& listed = by_finger[c->finger];
                // The name is added once per finger, so several accented vowels still give a
                // single "acento".
                if (listed.find(name) == std::string::npos) listed += name;
            }
            for (auto& [cap, look] : lit_for(k, layout_in_force(st))) looks[cap] = look;
        }
        int slot = 0;
        for (const auto& [finger, chars] : by_finger) {
            if (slot >= 8) break;
            apply_colour(st, 14, 1);
            // Slots fill four rows, then a second column: slot 5 goes to row 8, column 42. Name
            // and keys take 19 + 17 = 36 cells, which leaves one free before that column.
            print_at(st, 7 + slot % 4, 5 + (slot / 4) * 37, fitted(std::string(narrow_finger_name(finger)) + ":", 19));
            apply_colour(st, 15, 1);
            st.con.print_text(fitted(chars, 17));
            ++slot;
        }
        apply_colour(st, 15, 1);
        // A single hint is shown, so the order of the tests is a priority. shifted_sign has to
        // come before shifted, because a shifted sign sets both.
        if (third)
            print_at(st, 11, 5, "AltGr: manténgala con el pulgar derecho y pulse la tecla del signo."_cp);
        else if (accented)
            print_at(st, 11, 5, "Acentos: pulse y suelte la tecla del acento; después, la vocal."_cp);
        else if (shifted_sign)
            print_at(st, 11, 5, "Mayús: manténgala con la otra mano y pulse la tecla con su dedo."_cp);
        else if (shifted)
            print_at(st, 11, 5, "Mayúsculas: la tecla Mayús de la otra mano, y la letra con su dedo."_cp);
    }
    if (ex.target) {
        // What passes it, on the window's lower edge.
        apply_colour(st, 14, 1);
        print_at(st, 12, 5,
                 std::string(" Objetivo: "_cp) + whole_text(std::lround(*ex.target)) +
                     std::string(" ppm netas, con no más del "_cp) +
                     decimal_text(st.records.config.error_message) + " % de errores ");
    }
    draw_keyboard(st, 13, looks);
    draw_accent_key_legend(st, 22);
    st.con.set_colour(31, 0);
    print_at(st, 23, 28, "Pulse INTRO para empezar");
    for (;;) {
        // Any key other than these two beeps and the wait goes on, so the screen is left by an
        // explicit choice.
        const Key key = st.con.wait_key();
        if (key == Key::enter) return true;
        if (key == Key::esc) return false;
        st.con.beep();
    }
}

}  // namespace korva::exercises
