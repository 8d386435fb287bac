// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "ui/main_screen.hpp"

#include "ui/credits.hpp"
#include "ui/primitives.hpp"

namespace korva {

namespace {
// Paints the fixed parts of the main and start-up screens from the date and the bar selection.
// Both screens start with the title frame, which clears the display, and then lay the titles, rows
// 23 and 24 and the highlight over it. Colour and cursor position carry over from one call to the
// next, so the order of the calls matters.
constexpr std::string_view status_line = " │ Mecanografía │  Niveles 3   │  Ver. 3.1  "_cp;
constexpr std::string_view key_help_line =
    "   F1=Ayuda     Selección = → ← ↑ ↓.     Seleccionar ◄──┘.       Salir - Esc"_cp;
constexpr std::string_view startup_status = " Curso de Mecanografia por Ordenador   │   Aprendizaje  │"_cp;
constexpr std::string_view startup_help = " C - Colores    Pulse ENTER para continuar...";

// The three titles, first letter in light cyan.
void draw_titles(State& st) {
    // Replaces whatever entries a pull-down left in menu_entries; entry_count stays as it was.
    st.menu.menu_entries.assign(bar_titles.begin(), bar_titles.end());
    for (int i = 0; i < 3; ++i) {
        st.con.move_cursor(2, bar_title_columns[i]);
        apply_colour(st, 11, 1);
        st.con.print_text(bar_titles[i].substr(0, 1));
        apply_colour(st, 14, 1);
        st.con.print_text(bar_titles[i].substr(1), true);
    }
}

bool highlight_selected_title(State& st) {
    // Keeps selection - 1 inside the three-element arrays. With 0, before the main menu, nothing
    // is highlighted and false tells the caller to leave its colour alone.
    if (st.menu.bar_selection < 1 || st.menu.bar_selection > 3) return false;
    st.con.set_colour(0, 15);
    print_at(st, 2, bar_title_columns[st.menu.bar_selection - 1], bar_titles[st.menu.bar_selection - 1], true);
    return true;
}
}  // namespace

void draw_title_frame(State& st) {
    st.con.set_colour(7, 0);
    st.con.clear_screen();
    draw_window(st, {.top = 1, .left = 1, .height = 1, .width = 78, .foreground = 7, .background = 1});
    apply_colour(st, 15, 1);
    print_at(st, 1, 35, "[ KORVA-TEX ]", true);
    apply_colour(st, 14, 1);
    print_at(st, 2, 68, st.date_text, true);
}

void draw_main_screen(State& st) {
    draw_title_frame(st);
    redraw_menu_bar(st);
}

void redraw_menu_bar(State& st) {
    draw_titles(st);
    st.con.move_cursor(23, 1);
    // The 36 blanks and the 44 characters of status_line together fill the 80 columns of row 23.
    st.con.print_text(std::string(36, ' '));
    st.con.print_text(status_line);
    st.con.set_colour(15, 0);
    print_at(st, 24, 1, key_help_line);
    if (highlight_selected_title(st)) apply_colour(st, 14, 1);
    draw_credits_panel(st);
}

void draw_startup_screen(State& st) {
    draw_title_frame(st);
    draw_titles(st);
    print_at(st, 23, 1, std::string(startup_status) + std::string(12, ' ') + "Ver. 3.1  ");
    st.con.set_colour(15, 0);
    print_at(st, 24, 1, startup_help);
    if (highlight_selected_title(st)) apply_colour(st, 11, 1);
    draw_window(st, {.top = 5, .left = 32, .height = 15, .width = 46, .foreground = 14, .background = 0});
}

}  // namespace korva
