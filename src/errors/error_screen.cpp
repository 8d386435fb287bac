// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "errors/error_screen.hpp"

#include "runtime/base/error_texts.hpp"
#include "ui/error_window.hpp"
#include "ui/primitives.hpp"

namespace korva {

namespace {
ErrorMessage message_for(State& st, int code) {
    if (code == err::file_not_found && st.errors.history_flag == "S") {
        st.errors.history_flag = "N";
        return {no_lessons_message, {}};
    }
    const ErrorTexts info = error_texts(code);
    if (st.errors.screen == ErrorScreen::startup)
        return {info.startup_message.empty() ? info.message : info.startup_message, {}};
    return {info.message, info.second_line};
}
}  // namespace

bool retry_device_timeout(State& st, const RunError&) {
    st.errors.printer_retries += 1;
    if (st.errors.printer_retries != 25) return true;
    st.errors.printer_retries = 0;
    st.con.move_cursor(20, 15);
    std::string answer = st.con.read_line("IMPRESORA NO PREPARADA, INTENTO NUEVAMENTE ", false, true);
    return answer == "S" || answer == "s";
}

Place show_error_screen(State& st, const RunError& error) {
    const Key key = show_error_window(st, error, "KORVATEX.EXE", message_for(st, error.code));
    if (st.errors.screen != ErrorScreen::startup) return Place::menu_bar_loop;
    // Start-up goes on at its restart point, which may fail the same way
    // again (the settings file gone): Esc is the way out, ending the program
    // with the short report of this error.
    return key == Key::esc ? Place::end_with_report : Place::start_up_restart;
}

}  // namespace korva
