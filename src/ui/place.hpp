// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The places control can go to. A screen ends by naming the next place, and
// the program loop looks it up and runs it, so moving between menus never
// piles up callers.
#pragma once

namespace korva {

enum class Place {
    start_up,             // fresh start or a module's return
    start_up_restart,     // start-up from loading the settings again
    title_sequence,       // the animated title, until a key
    startup_monitor_choice,
    enter_main_menu,
    menu_bar_loop,
    quit_from_bar,        // the quit question asked from the menu bar
    files_menu,           // ordinary entry: clears the student-menu reopening
    files_menu_continue,  // after a student screen: keeps it
    student_menu,
    introduce_student,
    view_student,
    update_student,
    lesson_history,
    list_files,           // the drive menu, then the listing
    dos_shell,
    level_table_menu,
    configuration_menu,
    view_configuration,
    update_configuration,  // the display in update mode, then its "Modificar" submenu
    modify_menu,
    end_program,
    end_with_report,  // the program ends with the short report of the error just shown
};

}  // namespace korva
