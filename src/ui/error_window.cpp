// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "ui/error_window.hpp"

#include "ui/primitives.hpp"

namespace korva {

// Turns a caught run-time error into a window of labelled values and holds the screen until a key
// is pressed. The labels are drawn first in one colour, then the values beside them in another.
Key show_error_window(State& st, const RunError& error, std::string_view module, ErrorMessage message) {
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
    st.con.print_number(location_number(error.location), true);
    print_at(st, 13, 25, module, true);
    // Nothing cuts the message: from column 25 to the interior's end at column 70 there is room
    // for 46 characters.
    print_at(st, 15, 25, message.first, true);
    if (!message.second.empty()) print_at(st, 16, 25, message.second, true);

    // Set directly, so the prompt's colour does not depend on the monitor setting.
    st.con.set_colour(31);
    print_at(st, 17, 12, "Pulsa (ENTER)", true);
    apply_colour(st, 15, 1);
    return st.con.wait_key();
}

}  // namespace korva
