// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/screens/keyboard_drawing.hpp"

#include <vector>

#include "runtime/base/cp437.hpp"
#include "runtime/base/text_format.hpp"
#include "ui/primitives.hpp"

namespace korva::exercises {

namespace {

// Where a cap stands: its row of the drawing (0 number row .. 4 space bar)
// and its first column and width from the drawing's left edge.
struct Place {
    int row;
    int offset;
    int width;
};

// Geometry of the two sizes, in columns from the left edge: one key unit is
// five columns (full) or four (compact); the rows start where an ISO
// keyboard's do (Tab 1.5 units, Bloq Mayús 1.75, the left Shift 1.25).
struct Geometry {
    int pitch, cap;
    int row_start[4];   // first character key of rows 0-3 (row 3: the <> key)
    Place retroceso, tab, intro_top, intro_low, bloq, left_shift, right_shift;
    Place ctrl_left, alt, space, altgr, ctrl_right;
    int row_step;
};

constexpr Geometry full_geometry{5, 4, {0, 8, 11, 8},
                                 {0, 65, 10}, {1, 0, 7}, {1, 68, 7}, {2, 71, 4}, {2, 0, 10}, {3, 0, 7},
                                 {3, 63, 12}, {4, 0, 6}, {4, 12, 5}, {4, 18, 31}, {4, 50, 6}, {4, 68, 7}, 2};
constexpr Geometry compact_geometry{4, 3, {0, 6, 7, 5},
                                    {0, 52, 8}, {1, 0, 5}, {1, 54, 6}, {2, 55, 5}, {2, 0, 6}, {3, 0, 4},
                                    {3, 49, 11}, {4, 0, 4}, {4, 10, 4}, {4, 15, 24}, {4, 40, 5}, {4, 55, 5}, 1};

const Geometry& geometry_of(KeyboardSize size) {
    return size == KeyboardSize::full ? full_geometry : compact_geometry;
}

Place place_of(const KeyCap& k, const Geometry& g) {
    if (k.role == KeyRole::shift) return k.index == 0 ? g.left_shift : g.right_shift;
    if (k.role == KeyRole::altgr) return g.altgr;
    if (k.role == KeyRole::control) {
        std::string_view l = k.label;
        if (l == "Retroceso") return g.retroceso;
        if (l == "Tab") return g.tab;
        if (l == "Intro") return g.intro_top;
        if (l == "Alt") return g.alt;
        if (l == "Ctrl") return k.index == 0 ? g.ctrl_left : g.ctrl_right;
        return g.bloq;
    }
    if (k.row == 4) return g.space;
    // Row 3 counts its keys from the left Shift, so the <> key is index 1.
    int index = k.row == 3 ? k.index - 1 : k.index;
    return {k.row, g.row_start[k.row] + g.pitch * index, g.cap};
}

// The text on a cap of `width` cells.
std::string cap_text(const KeyCap& k, int width, KeyboardSize size) {
    std::string text(static_cast<std::size_t>(width), ' ');
    auto put = [&](std::string_view label, std::size_t at) {
        if (at + label.size() > text.size()) at = 0;
        text.replace(at, std::min(label.size(), text.size()), label.substr(0, text.size()));
    };
    bool compact = size == KeyboardSize::compact;
    switch (k.role) {
        case KeyRole::shift: put(compact && width < 5 ? "May" : "Mayús"_cp, 1); break;
        case KeyRole::altgr: put(k.label, 1); break;
        case KeyRole::control:
            if (!compact) put(k.label, 1);
            else if (k.label == "Retroceso") put("Retro", 1);
            else if (k.label == "Bloq Mayús"_cp) put("Bloq", 1);
            else put(k.label, 1);
            break;
        default:
            if (k.row == 4) break;
            put(k.label, compact && k.label.size() == 2 ? 0 : 1);
            if (!compact && k.altgr != '\0') text[3] = k.altgr;
            break;
    }
    return text;
}

bool mono(State& st) { return st.records.config.monitor_mode == "M"; }

// A monochrome monitor has brightness and reverse video only: plain caps are
// normal text, the lit key reversed and bright, errors bright, reversed, and
// reversed bright by how often.
void cap_colour(State& st, CapLook look) {
    if (mono(st)) {
        switch (look) {
            case CapLook::plain: st.con.set_colour(7, 0); break;
            case CapLook::sure: st.con.set_colour(7, 0); break;
            case CapLook::missed_once: st.con.set_colour(15, 0); break;
            case CapLook::missed_some: st.con.set_colour(0, 7); break;
            case CapLook::lit:
            case CapLook::missed_often: st.con.set_colour(15, 7); break;
        }
        return;
    }
    switch (look) {
        case CapLook::plain: apply_colour(st, 0, 7); break;
        case CapLook::lit: apply_colour(st, 15, 2); break;
        case CapLook::sure: apply_colour(st, 0, 3); break;
        case CapLook::missed_once: apply_colour(st, 0, 6); break;
        case CapLook::missed_some: apply_colour(st, 15, 5); break;
        case CapLook::missed_often: apply_colour(st, 15, 4); break;
    }
}

void draw_cap(State& st, const KeyCap& k, int top, int left, const CapLooks& looks, KeyboardSize size) {
    const Geometry& g = geometry_of(size);
    auto found = looks.find(&k);
    CapLook look = found == looks.end() ? CapLook::plain : found->second;
    Place p = place_of(k, g);
    cap_colour(st, look);
    std::string text = cap_text(k, p.width, size);
    // A monochrome monitor may show little of brightness: the lit key is
    // also pointed at, ">A <".
    if (look == CapLook::lit && mono(st) && text.front() == ' ' && text.back() == ' ') {
        text.front() = '>';
        text.back() = '<';
    }
    print_at(st, top + p.row * g.row_step, left + p.offset, text);
    if (k.role == KeyRole::control && k.label == "Intro") {
        // The ISO Intro reaches down into the home row.
        std::string blank(static_cast<std::size_t>(g.intro_low.width), ' ');
        if (g.row_step == 2) print_at(st, top + 3, left + g.intro_low.offset, blank);
        print_at(st, top + g.intro_low.row * g.row_step, left + g.intro_low.offset, blank);
    }
}

void add_lit(CapLooks& looks, char ch, const Layout& l) {
    for (const KeyCap* k : keys_for(ch, l)) looks[k] = CapLook::lit;
}

}  // namespace

const Layout& layout_in_force(const State& st) { return layout(st.records.course.keyboard); }

void draw_keyboard(State& st, int top, const CapLooks& looks, KeyboardSize size, int left) {
    const Layout& l = layout_in_force(st);
    for (const KeyCap& k : keyboard(l)) draw_cap(st, k, top, left, looks, size);
    for (const KeyCap& k : control_keys(l)) draw_cap(st, k, top, left, looks, size);
    st.con.set_colour(7, 0);
}

void redraw_changed_caps(State& st, int top, const CapLooks& before, const CapLooks& after, KeyboardSize size,
                         int left) {
    auto look_in = [](const CapLooks& looks, const KeyCap* k) {
        auto found = looks.find(k);
        return found == looks.end() ? CapLook::plain : found->second;
    };
    // The caps lit before and not now go back to plain, then those lit now.
    for (const auto& [k, look] : before)
        if (look_in(after, k) != look) draw_cap(st, *k, top, left, after, size);
    for (const auto& [k, look] : after)
        if (look_in(before, k) != look) draw_cap(st, *k, top, left, after, size);
    st.con.set_colour(7, 0);
}

std::string_view accent_key_legend() {
    return "Tecla üá = acento: sola, tilde (á); con Mayús, diéresis (ü); luego la vocal"_cp;
}

void draw_accent_key_legend(State& st, int row) {
    st.con.set_colour(7, 0);
    print_at(st, row, full_keyboard_left, fitted(accent_key_legend(), legend_width));
}

void draw_map_legend(State& st, int row, int col, bool accuracy) {
    struct Entry {
        CapLook look;
        std::string_view text;
    };
    static const Entry errors[] = {{CapLook::missed_once, "1 error"},
                                   {CapLook::missed_some, "2-3"},
                                   {CapLook::missed_often, "4 o más"_cp}};
    static const Entry shares[] = {{CapLook::sure, "hasta 2 %"},
                                   {CapLook::missed_once, "5 %"},
                                   {CapLook::missed_some, "10 %"},
                                   {CapLook::missed_often, "más"_cp}};
    st.con.move_cursor(row, col);
    auto draw = [&](std::span<const Entry> entries) {
        for (const Entry& e : entries) {
            // A sample cap with a letter, so that a monochrome monitor's
            // brightness shows too.
            cap_colour(st, e.look);
            st.con.print_text(" A ");
            st.con.set_colour(7, 0);
            st.con.print_text(" " + std::string(e.text) + "  ");
        }
    };
    st.con.set_colour(7, 0);
    st.con.print_text(accuracy ? "Errores: " : "Fallos: ");
    if (accuracy) draw(shares);
    else draw(errors);
}

CapLooks lit_for(char ch, const Layout& l) {
    CapLooks looks;
    add_lit(looks, ch, l);
    return looks;
}

CapLooks missed_looks(const std::map<char, int>& missed, const Layout& l) {
    std::map<const KeyCap*, int> per_cap;
    for (const auto& [ch, times] : missed) {
        auto keys = keys_for(ch, l);
        if (!keys.empty() && times > 0) per_cap[keys.back()] += times;
    }
    CapLooks looks;
    for (const auto& [cap, times] : per_cap)
        looks[cap] = times >= 4 ? CapLook::missed_often : times >= 2 ? CapLook::missed_some : CapLook::missed_once;
    return looks;
}

CapLooks accuracy_looks(const std::map<char, KeyTally>& counts, int min_samples, const Layout& l) {
    std::map<const KeyCap*, KeyTally> per_cap;
    for (const auto& [ch, tally] : counts) {
        auto keys = keys_for(ch, l);
        if (keys.empty()) continue;
        per_cap[keys.back()].typed += tally.typed;
        per_cap[keys.back()].missed += tally.missed;
    }
    CapLooks looks;
    for (const auto& [cap, t] : per_cap) {
        if (t.typed < min_samples || t.typed <= 0) continue;
        double share = static_cast<double>(t.missed) / t.typed;
        looks[cap] = share <= 0.02   ? CapLook::sure
                     : share <= 0.05 ? CapLook::missed_once
                     : share <= 0.10 ? CapLook::missed_some
                                     : CapLook::missed_often;
    }
    return looks;
}

}  // namespace korva::exercises
