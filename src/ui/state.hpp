// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Program-wide state: everything that lives from screen to screen, handed to
// every screen. Only the common block survives a hand-over to a module.
#pragma once

#include <string>
#include <vector>

#include "records/configuration.hpp"
#include "records/course_settings.hpp"
#include "records/levels.hpp"
#include "records/student_record.hpp"
#include "runtime/console/console.hpp"
#include "runtime/disk/files.hpp"
#include "runtime/system/platform.hpp"

namespace korva {

enum class ErrorScreen { none, startup, main };

// The menu bar and the pull-down being shown.
struct MenuState {
    int bar_selection = 0;  // 1 Ficheros, 2 Tabla Niveles, 3 Configuración; 0 before the main menu
    int bar_cursor = 0;     // the title highlighted while the bar waits
    std::string last_key;   // the last key the title, the bar or a pull-down polled
    std::vector<std::string> menu_entries;  // entry i is menu_entries[i - 1]
    int entry_count = 0;
    bool reopen_student_menu = false;  // a pull-down opens as if "F" had been typed
    bool match_fourth_char = false;    // first-letter choice also looks at the fourth character
};

// Which error screen takes a run-time error, and what it keeps.
struct ErrorState {
    ErrorScreen screen = ErrorScreen::none;
    bool in_error = false;     // an error screen is at work: a further error ends the program
    float printer_retries = 0;
    std::string history_flag;  // "S" while the lesson history file is opened
};

// The in-memory mirrors of the data files.
struct Records {
    Configuration config;
    StudentRecord student;
    CourseSettings course;  // the exercise modules' own (CURSO.CFG)
};

struct State {
    State(Console& console, Files& files, Platform& platform) : con(console), files(files), platform(platform) {}

    Console& con;
    Files& files;
    Platform& platform;

    CommonBlock common;
    std::string date_text;  // dd-mm-yyyy
    MenuState menu;
    ErrorState errors;
    Records records;
};

}  // namespace korva
