#include "errors/error_screen.hpp"

#include "frame/primitives.hpp"
#include "runtime/cp437.hpp"

namespace korva {

namespace {
constexpr std::string_view general_message = "COMPRUEBE LAS POSIBILIDADES DEL ERROR.";

struct Message {
    std::string_view first;
    std::string_view second;  // row 16, empty when none
};

Message message_for(State& st, int code) {
    bool startup = st.error_screen == ErrorScreen::startup;
    switch (code) {
        case 71: return {startup ? " UNIDAD DE DISCO NO PREPARADA " : "UNIDAD DE DISCO NO PREPARADA ", {}};
        case 70: return {startup ? " DISCO PROTEGIDO CONTRA ESCRITURA" : "DISCO PROTEGIDO CONTRA ESCRITURA", {}};
        case 25:
        case 27: return {"IMPRESORA DESCONECTADA O SIN PAPEL", {}};
        case 61: return {"ESPACIO INSUFUCIENTE EN DISCO", {}};
        case 72: return {"ERROR FATAL DE DISCO", {}};
        case 5:
            if (startup) return {general_message, {}};
            return {"ERROR DE DISPOSITIVO GRAFICO ó"_cp, " FICHERO DE TEXTOS INCORRECTO"};
        case 11: return {"DIVISION POR CERO IMPOSIBLE RESULTADOS", {}};
        case 53:
            if (st.history_flag == "S") {
                st.history_flag = "N";
                return {"IMPOSIBLE!  NO EXISTE NINGUNA LECCION GRABADA", {}};
            }
            return {"FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA", {}};
        default: return {general_message, {}};
    }
}
}  // namespace

bool retry_device_timeout(State& st, const RunError&) {
    st.printer_retries += 1;
    if (st.printer_retries != 25) return true;
    st.printer_retries = 0;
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
    st.con.wait_key();
    return st.error_screen == ErrorScreen::startup ? Place::startup_restart : Place::menu_bar_loop;
}

}  // namespace korva
