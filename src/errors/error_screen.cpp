#include "errors/error_screen.hpp"

#include "frame/primitives.hpp"
#include "runtime/key_texts.hpp"

namespace korva {

namespace {
struct Message {
    std::string_view first;
    std::string_view second;  // row 16, empty when none
};

Message message_for(State& st, int code) {
    if (code == err::file_not_found && st.errors.history_flag == "S") {
        st.errors.history_flag = "N";
        return {no_lessons_message, {}};
    }
    const ErrorInfo info = error_info(code);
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
    apply_colour(st, 15, 1);
    st.files.discard_all();
    draw_window(st, {.top = 7, .left = 10, .height = 10, .width = 60, .foreground = 14, .background = 1,
                     .frame = FrameStyle::double_line});
    apply_colour(st, 14, 1);
    print_at(st, 7, 30, "[ TRATAMIENTO DE ERRORES ]", true);
    print_at(st, 9, 15, "ERROR N.:", true);
    print_at(st, 11, 15, "ERROR L.:", true);
    print_at(st, 13, 15, "MODULO  :", true);
    print_at(st, 15, 15, "MENSAJE :", true);

    apply_colour(st, 15, 1);
    st.con.move_cursor(9, 25);
    st.con.print_number(error.code, true);
    st.con.move_cursor(11, 25);
    st.con.print_number(error.location, true);
    print_at(st, 13, 25, "KORVATEX.EXE", true);
    Message message = message_for(st, error.code);
    print_at(st, 15, 25, message.first, true);
    if (!message.second.empty()) print_at(st, 16, 25, message.second, true);

    st.con.set_colour(31);
    print_at(st, 17, 12, "Pulsa (ENTER)", true);
    apply_colour(st, 15, 1);
    const std::string key = st.con.wait_key();
    if (st.errors.screen != ErrorScreen::startup) return Place::menu_bar_loop;
    // Start-up goes on at its restart point, which may fail the same way
    // again (the settings file gone): Esc is the way out, ending the program
    // with the short report of this error.
    return key == key::esc ? Place::end_with_report : Place::startup_restart;
}

}  // namespace korva
