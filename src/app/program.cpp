// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "app/program.hpp"

#include "classroom/locations.hpp"
#include "errors/error_screen.hpp"
#include "exercises/screens/locations.hpp"
#include "frame/files_menu.hpp"
#include "frame/locations.hpp"
#include "frame/menus.hpp"
#include "frame/startup.hpp"
#include "presentation/title.hpp"
#include "records/locations.hpp"
#include "runtime/console/locations.hpp"
#include "settings/configuration_screens.hpp"
#include "settings/file_listing.hpp"
#include "settings/level_table.hpp"
#include "settings/locations.hpp"
#include "settings/monitor_choice.hpp"
#include "students/lesson_history.hpp"
#include "students/locations.hpp"
#include "students/student_screens.hpp"

namespace korva {

// Each room checks its own location numbers; here, where every room is seen,
// no two rooms may share a number either.
static_assert(loc::ranges_apart({loc::console_range, loc::frame_range, loc::student_records_range,
                                 loc::configuration_range, loc::course_settings_range, loc::students_range,
                                 loc::settings_range, loc::program_range, loc::exercises_range,
                                 loc::classroom_range}),
              "two rooms' location ranges overlap");

namespace {
using Run = Place (*)(State&);

// What runs at each place.
Run run_of(Place place) {
    switch (place) {
        case Place::start_up: return start_up;
        case Place::start_up_restart: return start_up_restart;
        case Place::title_sequence: return title_sequence;
        case Place::startup_monitor_choice: return startup_monitor_choice;
        case Place::enter_main_menu: return enter_main_menu;
        case Place::menu_bar_loop: return menu_bar_loop;
        case Place::quit_from_bar: return quit_from_bar;
        case Place::files_menu: return files_menu;
        case Place::files_menu_continue: return files_menu_continue;
        case Place::student_menu: return student_menu;
        case Place::introduce_student: return introduce_student;
        case Place::view_student: return view_student;
        case Place::update_student: return update_student;
        case Place::lesson_history: return show_lesson_history;
        case Place::list_files: return list_files;
        case Place::dos_shell: return dos_shell;
        case Place::level_table_menu: return level_table_menu;
        case Place::configuration_menu: return configuration_menu;
        case Place::view_configuration: return view_configuration;
        case Place::update_configuration: return update_configuration;
        case Place::modify_menu: return modify_menu;
        case Place::end_program:
        case Place::end_with_report: break;
    }
    // Both ending places come here, and so would a value with no case. A screen that returns
    // end_with_report in the ordinary loop therefore ends quietly: the report comes from
    // handle_error alone.
    return [](State&) { return Place::end_program; };
}

// Runs an error screen's work in the error state: a further run-time error
// meanwhile (memory that cannot be had included) ends the program.
template <class Work>
auto in_error_state(State& st, Work&& work) {
    // Set before the work starts, because handle_error and the time-out handler both read it and
    // refuse to open a second error screen over the first.
    st.errors.in_error = true;
    try {
        // The result is held so that the flag can be cleared before it is returned: a Place from
        // an error screen, a bool from a time-out retry.
        auto result = memory_checked(loc::allocation_in_error, work);
        st.errors.in_error = false;
        return result;
    } catch (const RunError& again) {
        // FatalError is not a RunError, so the catch in run_program lets it through to main.
        throw FatalError{again};
    }
}

Place handle_error(State& st, const RunError& error) {
    // With no screen installed yet, or one already at work, the error itself becomes the final
    // report.
    if (st.errors.screen == ErrorScreen::none || st.errors.in_error) throw FatalError{error};
    Place next = in_error_state(st, [&] { return show_error_screen(st, error); });
    if (next == Place::end_with_report) throw FatalError{error};
    return next;
}
}  // namespace

void run_program(State& st, Place place) {
    while (place != Place::end_program) {
        try {
            // place changes only when the call returns. After a throw, handle_error picks the next
            // place, so the failed one runs again only if the error screen names it.
            place = memory_checked(loc::allocation, [&] { return run_of(place)(st); });
        } catch (const RunError& error) {
            // This stands outside the try, so a FatalError thrown here leaves the loop.
            place = handle_error(st, error);
        }
    }
}

TimeoutHandler timeout_retry(State& st) {
    // The handler keeps a reference to st, so it may be called only while that State lives.
    return [&st](const RunError& error) {
        // The same two conditions as in handle_error, answered with false instead of a throw.
        if (st.errors.screen == ErrorScreen::none || st.errors.in_error) return false;
        return in_error_state(st, [&] { return retry_device_timeout(st, error); });
    };
}

// main calls this before run_program, so the file work of start-up already has the handler.
void install_timeout_retry(State& st) { st.files.set_timeout_handler(timeout_retry(st)); }

}  // namespace korva
