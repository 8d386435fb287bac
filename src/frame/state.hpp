// Program-wide state: everything that lives from screen to screen, handed to
// every screen. Only the common block survives a hand-over to a module.
#pragma once

#include <string>
#include <vector>

#include "runtime/console.hpp"
#include "runtime/files.hpp"
#include "runtime/platform.hpp"
#include "settings/configuration.hpp"

namespace korva {

// The fixed number the front end leaves in the common block's first value
// when it hands over to a module; the modules answer with 555.
inline constexpr float front_end_marker = 1991;
inline constexpr float module_return_marker = 555;

enum class ErrorScreen { none, startup, main };

struct State {
    State(Console& console, Files& files, Platform& platform) : con(console), files(files), platform(platform) {}

    Console& con;
    Files& files;
    Platform& platform;

    CommonBlock common;
    Configuration config;

    int bar_selection = 0;  // 1 Ficheros, 2 Tabla Niveles, 3 Configuración
    int bar_cursor = 0;
    std::string date_text;     // dd-mm-yyyy
    std::string history_flag;  // "S" while the lesson history is opened
    std::string last_key;

    std::vector<std::string> menu_entries;  // entry i is menu_entries[i - 1]
    int entry_count = 0;
    int pulldown_result = 0;
    bool reopen_student_menu = false;
    bool match_fourth_char = false;

    ErrorScreen error_screen = ErrorScreen::none;
    bool in_error = false;
    float printer_retries = 0;
};

}  // namespace korva
