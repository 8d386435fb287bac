// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "frame/files_menu.hpp"

#include <array>

#include "frame/locations.hpp"
#include "ui/credits.hpp"
#include "ui/main_screen.hpp"
#include "ui/primitives.hpp"
#include "ui/pulldown.hpp"

namespace korva {

namespace {
// The order is tied to the switch in run_files_menu, where the first text is entry 1. The texts
// are padded to 19 characters, two fewer than the menu's width of 21.
constexpr std::array<std::string_view, 5> files_entries = {"Fichero de alumno  ", "Consultar lecciones",
                                                           "Listado de ficheros", "Sistema DOS        ",
                                                           "Terminar           "};
constexpr std::array<std::string_view, 3> student_entries = {"Introducir", "Visualizar", "Actualizar"};

const Menu files_pulldown{{.top = 3, .left = 2, .height = 5, .width = 21, .foreground = 7, .background = 1},
                          files_entries};
const Menu student_pulldown{{.top = 7, .left = 15, .height = 3, .width = 12, .foreground = 7, .background = 1},
                            student_entries};

// `ordinary` decides only whether the first pass clears the reopening flag. The loop comes round
// again only when the quit question is answered with no.
Place run_files_menu(State& st, bool ordinary) {
    for (;;) {
        if (ordinary) st.menu.reopen_student_menu = false;
        MenuChoice choice = open_menu(st, files_pulldown);
        // A menu left for another place has that place returned as it is, and the entry number is
        // not looked at.
        if (choice.moved_to) return *choice.moved_to;
        switch (choice.entry) {
            // Entry 0 stands for no entry chosen, and control goes back to the menu bar.
            case 0: return Place::menu_bar_loop;
            case 1: return Place::student_menu;
            case 2: return Place::lesson_history;
            case 3: return Place::list_files;
            case 4: return Place::dos_shell;
            default:
                if (confirm_quit(st)) return Place::end_program;
                break;
        }
        // After a refused quit the next pass counts as an ordinary entry, so a flag kept for the
        // continue entry is cleared before the menu opens again.
        ordinary = true;
    }
}
}  // namespace

Place files_menu(State& st) { return run_files_menu(st, true); }

Place files_menu_continue(State& st) { return run_files_menu(st, false); }

Place student_menu(State& st) {
    draw_credits_panel(st);
    MenuChoice choice = open_menu(st, student_pulldown);
    if (choice.moved_to) return *choice.moved_to;
    // Set only once the submenu has returned an entry, not when the student moved to another menu.
    // It lets files_menu_continue find the flag after a student screen.
    st.menu.reopen_student_menu = true;
    switch (choice.entry) {
        // With no entry chosen the return is to files_menu and not to the continue entry. Its
        // first pass clears the flag set just above, so the submenu does not open again by itself.
        case 0:
            draw_main_screen(st);
            return Place::files_menu;
        case 1: return Place::introduce_student;
        case 2: return Place::view_student;
        default: return Place::update_student;
    }
}

Place dos_shell(State& st) {
    st.con.set_colour(7, 0);
    st.con.clear_screen();
    print_at(st, 1, 1, "Teclee EXIT y pulse (INTRO) para volver a KORVA-TEX ", true);
    // Shown once the terminal is in the shell's line mode.
    st.con.stage();
    st.platform.run_command("", loc::dos_shell);
    // The shell leaves its own text on the screen; menu_bar_loop begins by drawing the main screen
    // whole, so nothing is restored here.
    return Place::menu_bar_loop;
}

bool confirm_quit(State& st) {
    const WindowSpec dialog{.top = 12, .left = 20, .height = 1, .width = 40, .foreground = 15, .background = 1,
                            .frame = FrameStyle::double_line};
    draw_window(st, dialog);
    st.con.move_cursor(13, 25);
    apply_colour(st, 31, 1);
    st.con.print_text("Desea Abandonar KORVA-TEX (S/N)", true);
    std::string answer = wait_yes_no(st);
    erase_window(st, dialog);
    // Only S or s ends the program; whatever else wait_yes_no returns is taken as no. The dialog
    // is already erased on both paths.
    if (answer == "S" || answer == "s") {
        st.con.set_colour(7, 0);
        st.con.clear_screen();
        return true;
    }
    draw_credits_panel(st);
    return false;
}

Place quit_from_bar(State& st) { return confirm_quit(st) ? Place::end_program : Place::menu_bar_loop; }

}  // namespace korva
