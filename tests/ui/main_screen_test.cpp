// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "runtime/base/cp437.hpp"
#include "support/harness.hpp"
#include "ui/main_screen.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::Cells;
using testing::expect_runs;
using testing::shows;


// The suffix converts the text to code page 437, one byte for each character, so its size equals
// the number of screen columns it fills.
const std::string_view key_help =
    "   F1=Ayuda     Selección = → ← ↑ ↓.     Seleccionar ◄──┘.       Salir - Esc"_cp;

// The view points into a static string and so outlives the call. More than 80 dashes cannot be
// had, since substr cuts at the end of the line.
std::string_view dashes(std::size_t n) {
    static const std::string line(80, '\xC4');
    return std::string_view(line).substr(0, n);
}

std::string_view spaces(std::size_t n) {
    static const std::string line(80, ' ');
    return std::string_view(line).substr(0, n);
}

// The unhighlighted frame and menu titles, shared by the layout tests. A test using it must set
// the date text to 07-03-2026 first. Each title's first letter has its own colour, so it is a
// separate run. The top row adds up to the full width: 1 + 33 + 13 + 32 + 1 = 80.
std::vector<Cells> title_frame_runs() {
    return {
        {1, 1, "┌"_cp, 7, 1},
        {1, 2, dashes(33), 7, 1},
        {1, 35, "[ KORVA-TEX ]", 15, 1},
        {1, 48, dashes(32), 7, 1},
        {1, 80, "┐"_cp, 7, 1},
        {2, 1, "│  "_cp, 7, 1},
        {2, 4, "F", 11, 1},
        {2, 5, "icheros", 14, 1},
        {2, 15, "T", 11, 1},
        {2, 16, "abla Niveles", 14, 1},
        {2, 32, "C", 11, 1},
        {2, 33, "onfiguración"_cp, 14, 1},
        {2, 68, "07-03-2026", 14, 1},
        {2, 80, "│"_cp, 7, 1},
        {3, 1, "└"_cp, 7, 1},
        {3, 80, "┘"_cp, 7, 1},
    };
}

TEST(MainScreen, LayoutInColourAndMonochrome) {
    for (std::string mode : {"C", "M"}) {
        Harness h(mode);
        // The test calls the drawing function without run(), so it puts the mode into the state
        // itself.
        h.st.records.config.monitor_mode = mode;
        h.st.date_text = "07-03-2026";
        h.st.menu.bar_selection = 3;
        h.con.hide_soft_keys();
        draw_main_screen(h.st);
        std::vector<Cells> runs = title_frame_runs();
        // The highlighted title replaces the plain one.
        std::erase_if(runs, [](const Cells& r) { return r.row == 2 && (r.col == 32 || r.col == 33); });
        // Runs marked direct must look the same in both modes. The highlighted title is one of
        // them, 0 on 7 even in monochrome. In row 23, 36 blanks and 44 characters of text fill the
        // 80 columns.
        std::vector<Cells> more = {
            {2, 32, "Configuración"_cp, 0, 7, true},
            {23, 1, spaces(36), 14, 1},
            {23, 37, " │ Mecanografía │  Niveles 3   │  Ver. 3.1  "_cp, 14, 1},
            {24, 1, key_help, 15, 0, true},
            {24, 77, "    ", 7, 0, true},
            {4, 50, "╔"_cp, 15, 2},
            {21, 80, "╝"_cp, 15, 2},
            {5, 55, "M E C A N O G R A F I A", 15, 2},
            {6, 55, "         P O R ", 15, 2},
            {7, 55, "    O R D E N A D O R", 15, 2},
            {10, 1, spaces(49), 7, 0, true},
            {22, 1, spaces(80), 7, 0, true},
            {25, 1, spaces(80), 7, 0, true},
        };
        runs.insert(runs.end(), more.begin(), more.end());
        expect_runs(h, runs, mode == "M");
        // The four blanks expected from column 77 rely on this length: 76 + 4 = 80.
        EXPECT_EQ(key_help.size(), 76u);
    }
}

TEST(MainScreen, NoHighlightWithBarSelectionZero) {
    Harness h;
    h.st.records.config.monitor_mode = "C";
    h.st.date_text = "07-03-2026";
    h.con.hide_soft_keys();
    draw_main_screen(h.st);
    // The selection is left at its initial value, so all three titles must appear in their plain
    // colours.
    expect_runs(h, title_frame_runs(), false);
}

TEST(MainScreen, RedrawLeavesTheTitleAndDateAndMovesTheHighlight) {
    Harness h;
    h.st.records.config.monitor_mode = "C";
    h.st.date_text = "07-03-2026";
    h.st.menu.bar_selection = 1;
    h.con.hide_soft_keys();
    draw_main_screen(h.st);
    // The date changes after the first drawing, so a redraw that wrote it again would show the X's
    // and fail the check below.
    h.st.date_text = "XX-XX-XXXX";
    h.st.menu.bar_selection = 2;
    redraw_menu_bar(h.st);
    EXPECT_TRUE(shows(h.screen(), 2, 68, "07-03-2026", 14, 1));
    // Moving the selection from 1 to 2 must give the first title its plain colours back, with the
    // separate colour for its first letter.
    EXPECT_TRUE(shows(h.screen(), 2, 4, "F", 11, 1));
    // A highlighted title is one run: its first letter loses its own colour.
    EXPECT_TRUE(shows(h.screen(), 2, 15, "Tabla Niveles", 0, 7));
    // An assertion that stops the test, because the next line indexes the third entry.
    ASSERT_EQ(h.st.menu.menu_entries.size(), 3u);
    EXPECT_EQ(h.st.menu.menu_entries[2], "Configuración"_cp);
}

TEST(StartupScreen, Layout) {
    for (std::string mode : {"C", "M"}) {
        Harness h(mode);
        h.st.records.config.monitor_mode = mode;
        h.st.date_text = "07-03-2026";
        h.con.hide_soft_keys();
        draw_startup_screen(h.st);
        std::vector<Cells> runs = title_frame_runs();
        // Row 23 is checked in four pieces that fill it: 57 + 12 + 10 + 1 = 80. The window below
        // spans columns 32 to 79, a corner on each side of 46 dashes, and the last run checks that
        // the row above its frame is blank.
        std::vector<Cells> more = {
            {23, 1, " Curso de Mecanografia por Ordenador   │   Aprendizaje  │"_cp, 14, 1},
            {23, 58, spaces(12), 14, 1},
            {23, 70, "Ver. 3.1  ", 14, 1},
            {23, 80, " ", 7, 0, true},
            {24, 1, " C - Colores    Pulse ENTER para continuar...", 15, 0, true},
            {5, 32, "┌"_cp, 14, 0},
            {5, 33, dashes(46), 14, 0},
            {5, 79, "┐"_cp, 14, 0},
            {12, 32, "│"_cp, 14, 0},
            {12, 79, "│"_cp, 14, 0},
            {21, 32, "└"_cp, 14, 0},
            {21, 33, dashes(46), 14, 0},
            {21, 79, "┘"_cp, 14, 0},
            {4, 50, " ", 7, 0, true},
        };
        runs.insert(runs.end(), more.begin(), more.end());
        expect_runs(h, runs, mode == "M");
    }
}

}  // namespace
}  // namespace korva
