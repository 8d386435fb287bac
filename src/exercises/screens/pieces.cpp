// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/screens/pieces.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "exercises/screens/locations.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/base/text_format.hpp"
#include "runtime/base/error_texts.hpp"
#include "ui/error_window.hpp"
#include "ui/main_screen.hpp"
#include "ui/primitives.hpp"

namespace korva::exercises {

// The title's first character is set off in a colour of its own, so `level_title` must have at
// least one: substr(1) throws on an empty text. The help is cut at 79 characters.
void draw_exercise_frame(State& st, std::string_view level_title, std::string_view help) {
    st.con.set_cursor_visible(false);
    draw_title_frame(st);
    apply_colour(st, 11, 1);
    print_at(st, 2, 4, level_title.substr(0, 1));
    apply_colour(st, 14, 1);
    st.con.print_text(level_title.substr(1));
    st.con.set_colour(15, 0);
    print_at(st, 24, 1, help.substr(0, 79));
}

// Only sets the colour; the caller prints the character next.
void typed_colour(State& st, bool right) {
    if (right) {
        apply_colour(st, 15, 1);
    } else if (st.records.config.monitor_mode == "M") {
        st.con.set_colour(0, 7);
    } else {
        apply_colour(st, 15, 4);
    }
}

namespace {

// What a stroke is called: its held key, the key and its finger.
std::string stroke_text(const Stroke& s, bool short_names, const Layout& l) {
    std::string text;
    // Names the key held down, if there is one. Any modifier that is not AltGr is taken as a
    // Mayús, the left one being index 0.
    if (s.modifier && s.modifier->role == KeyRole::altgr) {
        text = "AltGr + ";
    } else if (s.modifier) {
        bool left = s.modifier->index == 0;
        if (short_names) text = left ? "Mayús izq. + "_cp : "Mayús dcha. + "_cp;
        else text = left ? "Mayús izquierda + "_cp : "Mayús derecha + "_cp;
    }
    // The order of these tests matters: the accent key and the space bar are named by a word
    // before the later branches could print their bare sign.
    const KeyCap& k = *s.key;
    if (k.role == KeyRole::dead_accent) {
        // The accents are told apart by the address of the cap, so `s` must come from the same
        // layout object as `l`.
        text += &k == l.acute ? "acento" : "acento grave";
    } else if (k.plain == ' ') {
        text += "espacio";
    } else if (k.label.size() == 1 && s.modifier && s.modifier->role == KeyRole::shift) {
        text += k.shifted;  // a capital, as the cap shows it
    } else if (s.modifier && k.plain >= 'a' && k.plain <= 'z') {
        text += k.label;  // AltGr with a letter (@ on Q): the letter as the cap shows it
    } else {
        text += k.plain;  // a letter, or any other key by its plain sign
    }
    text += " (";
    text += short_names ? short_finger_name(k.finger) : finger_name(k.finger);
    return text + ")";
}

// Joins the strokes of `ch` in order. With `release`, a stroke made with a held key is followed by
// "suéltelas" (two keys to let go) and a single key by "suéltela". A character without strokes
// gives an empty text.
std::string strokes_text(char ch, bool short_names, bool release, const Layout& l) {
    std::vector<Stroke> strokes = strokes_for(ch, l);
    std::string text;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (i > 0) {
            if (release) text += strokes[i - 1].modifier ? ", suéltelas"_cp : ", suéltela"_cp;
            text += ", luego ";
        }
        text += stroke_text(strokes[i], short_names, l);
    }
    return text;
}

}  // namespace

// Tries three wordings, from the fullest down: long names, short names, then short names without
// the words on letting go. The last is returned unmeasured, so it can still be wider than `width`.
std::string fingering_of(char ch, std::size_t width, const Layout& l) {
    std::string text = strokes_text(ch, false, true, l);
    if (text.size() > width) text = strokes_text(ch, true, true, l);
    if (text.size() > width) text = strokes_text(ch, true, false, l);
    return text;
}

// Only the last key that keys_for gives is charged, so a character counts against one finger even
// when it takes several keys. Characters the layout cannot type are left out, and a finger without
// errors gets no entry.
std::map<Finger, int> errors_by_finger(const std::map<char, KeyTally>& counts, const Layout& l) {
    std::map<Finger, int> errors;
    for (const auto& [ch, t] : counts) {
        auto keys = keys_for(ch, l);
        if (!keys.empty() && t.missed > 0) errors[keys.back()->finger] += t.missed;
    }
    return errors;
}

// Must charge the same key as errors_by_finger, or the shares in draw_finger_errors would set one
// finger's errors against another's keystrokes.
std::map<Finger, int> keystrokes_by_finger(const std::map<char, KeyTally>& counts, const Layout& l) {
    std::map<Finger, int> by_finger;
    for (const auto& [ch, t] : counts) {
        auto caps = keys_for(ch, l);
        if (!caps.empty()) by_finger[caps.back()->finger] += t.typed;
    }
    return by_finger;
}

void draw_finger_errors(State& st, int top, int col, const std::map<Finger, int>& errors, int value_width,
                        const std::map<Finger, int>& keystrokes) {
    // A finger missing from the map counts as 0.
    auto count = [](const std::map<Finger, int>& of, Finger f) {
        auto it = of.find(f);
        return it == of.end() ? 0 : it->second;
    };
    // Prints at the cursor, so each row must place its name first and then print the left value
    // before the right one.
    auto value = [&](Finger f) {
        const int n = count(errors, f);
        st.con.set_colour(n > 0 ? 15 : 7, 0);
        std::string text = std::to_string(n);
        // An empty `keystrokes` means plain counts; otherwise 9 errors in 200 keystrokes become
        // "4,5 %". The max keeps the division defined for a finger with no keystrokes, which is
        // then shown as "-".
        if (!keystrokes.empty()) {
            const int typed = count(keystrokes, f);
            char share[32];
            const double percent = 100.0 * n / std::max(1, typed);
            // From 99.95 on, one decimal would round to "100.0 %", too wide for a column of 5 or
            // 6; the decimal is dropped there.
            std::snprintf(share, sizeof share, percent < 99.95 ? "%.1f %%" : "%.0f %%", percent);
            text = typed > 0 ? share : "-";
            std::replace(text.begin(), text.end(), '.', ',');
        }
        st.con.print_text(right_aligned(text, static_cast<std::size_t>(value_width)));
    };
    apply_colour(st, 14, 0);
    print_at(st, top, col, "Errores por dedo");
    st.con.set_colour(7, 0);
    // The eight blanks stand over the column of finger names.
    print_at(st, top + 1, col, std::string(8, ' ') + right_aligned("izq.", static_cast<std::size_t>(value_width)) +
                                   right_aligned("dcha.", static_cast<std::size_t>(value_width)));
    // Runs parallel to `names` below: both are read with the same index, so a change of order must
    // be made in both. The thumb has one value for both hands and is drawn apart.
    static constexpr std::pair<Finger, Finger> pairs[] = {{Finger::left_little, Finger::right_little},
                                                         {Finger::left_ring, Finger::right_ring},
                                                         {Finger::left_middle, Finger::right_middle},
                                                         {Finger::left_index, Finger::right_index}};
    // Eight columns: the middle finger by the name Spain and the Americas share.
    static const std::string_view names[] = {"meñique"_cp, "anular", "medio", "índice"_cp};
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        st.con.set_colour(7, 0);
        print_at(st, top + 2 + static_cast<int>(i), col, fitted(names[i], 8));
        value(pairs[i].first);
        value(pairs[i].second);
    }
    st.con.set_colour(7, 0);
    print_at(st, top + 6, col, fitted("pulgar", 8));
    value(Finger::thumb);
}

void show_module_error(State& st, const RunError& error, std::string_view module_name) {
    st.con.set_cursor_visible(false);
    const ErrorTexts info = error_texts(error.code);
    // Only the lesson file's two locations, its read and its append, get the special text. The
    // same error from elsewhere is shown with its general message.
    if (error.code == err::out_of_memory &&
        (error.location == loc::exercise_lessons || error.location == loc::exercise_lessons + 1)) {
        // The lesson file has grown past what is read: its name and the cure.
        show_error_window(st, error, module_name,
                          {"CURSO.INF ES DEMASIADO GRANDE (16 MB)", "USE: korvatex-disco comprobar --recortar"});
        return;
    }
    show_error_window(st, error, module_name, {info.message, info.second_line});
}

}  // namespace korva::exercises
