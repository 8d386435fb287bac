// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "settings/configuration_screens.hpp"

#include <array>
#include <string>

#include "records/configuration.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/base/number.hpp"
#include "ui/credits.hpp"
#include "ui/main_screen.hpp"
#include "ui/primitives.hpp"
#include "ui/pulldown.hpp"

namespace korva {

namespace {
constexpr std::array<std::string_view, 2> configuration_entries = {"Visualizar", "Actualizar"};
constexpr std::array<std::string_view, 4> modify_entries = {"Gráficos  "_cp, "Errores   ", "Inf. Error",
                                                            "Monitor   "};

const Menu configuration_pulldown{{.top = 3, .left = 31, .height = 2, .width = 12, .foreground = 7, .background = 1},
                                  configuration_entries};
const Menu modify_submenu{{.top = 11, .left = 60, .height = 4, .width = 12, .foreground = 7, .background = 1,
                           .frame = FrameStyle::double_line, .shadow = true},
                          modify_entries, "Modificar", 62};

// The display: a plain blue panel under a double frame with its shadow; the
// eraser is the panel again on black.
constexpr WindowSpec display_background{.top = 4, .left = 1, .height = 17, .width = 78, .foreground = 15,
                                        .background = 1, .frame = FrameStyle::blank};
constexpr WindowSpec display_frame{.top = 4, .left = 5, .height = 15, .width = 72, .foreground = 15, .background = 1,
                                   .frame = FrameStyle::double_line, .shadow = true};
constexpr WindowSpec display_eraser{.top = 4, .left = 1, .height = 17, .width = 78, .foreground = 15,
                                    .background = 0, .frame = FrameStyle::blank};

constexpr std::string_view display_title = "[ C O N F I G U R A C I O N ]";

constexpr int course_row = 11, adapter_row = 13, penalty_row = 15, message_row = 17, monitor_row = 19;
constexpr int label_col = 7;
// Texts start in this column; a number's sign place stands one to its left.
constexpr int value_col = 35;

struct Label {
    int row;
    std::string_view text;
};
constexpr std::array<Label, 5> labels = {{
    {course_row, "CURSO DE MECANOGRAFIA ... : "},
    {adapter_row, "ADAPTADOR GRAFICO (H/V).. : "},
    {penalty_row, "PENALIZACION DE ERRORES . : "},
    {message_row, "MENSAJE DE ERROR (6-50) . : "},
    {monitor_row, "MONITOR (Color/Monocromo) : "},
}};
static_assert([] {
    for (const Label& l : labels)
        if (l.text.size() != 28) return false;
    return true;
}());

// Code 22, the short solid bar, blinking where a key choice is awaited.
constexpr char input_mark = '\x16';
// A typed number has 16 cells; further keys beep.
constexpr std::size_t number_cells = 16;

std::string_view adapter_name(const std::string& adapter) {
    if (adapter == "S" || adapter == "s") return "Hercules";
    if (adapter == "N" || adapter == "n") return "VGA";
    return {};
}

std::string_view monitor_name(const std::string& mode) {
    if (mode == "C" || mode == "c") return "Color";
    if (mode == "M" || mode == "m") return "Monocromo";
    return {};
}

// Shows the blinking mark and blanks the rest of the old value, then waits
// for one of two letters (either case); every other key beeps. Returns the
// letter in upper case; the colour is left at apply_colour(15, 1).
char wait_choice(State& st, int row, char first, char second) {
    // Set directly, so that the mark blinks on both monitors and keeps the background.
    st.con.set_colour(31);
    print_at(st, row, value_col, std::string(1, input_mark));
    apply_colour(st, 15, 1);
    st.con.print_text(std::string(10, ' '), true);
    for (;;) {
        const Key key = upper_case(st.con.wait_key());
        if (key.is(first) || key.is(second)) return static_cast<char>(key.code());
        st.con.beep();
    }
}

// Reads numbers typed at the value's place until `accepted` takes one; each
// refused one beeps and its cells are blanked for the next try.
template <class Test>
float enter_number(State& st, int row, Test accepted) {
    for (;;) {
        print_at(st, row, value_col, std::string(number_cells, ' '));
        st.con.move_cursor(row, value_col);
        apply_colour(st, 15, 1);
        float value = value_of(st.con.read_line("", false, true, number_cells));
        if (accepted(value)) return value;
        st.con.beep();
    }
}
}  // namespace

Place configuration_menu(State& st) {
    draw_credits_panel(st);
    MenuChoice choice = open_menu(st, configuration_pulldown);
    if (choice.moved_to) return *choice.moved_to;
    switch (choice.entry) {
        case 0: return Place::menu_bar_loop;
        case 1: return Place::view_configuration;
        default: return Place::update_configuration;
    }
}

void show_configuration(State& st, DisplayMode mode) {
    const Configuration& config = st.records.config;
    draw_rule(st);
    draw_window(st, display_background);
    draw_window(st, display_frame);

    apply_colour(st, 14, 1);
    print_at(st, 4, 28, display_title, true);
    for (const Label& label : labels) print_at(st, label.row, label_col, label.text, true);

    apply_colour(st, 15, 1);
    print_at(st, course_row, value_col, "APRENDIZAJE", true);
    print_at(st, adapter_row, value_col, adapter_name(config.adapter), true);
    st.con.move_cursor(penalty_row, value_col - 1);
    st.con.print_number(config.error_penalty, true);
    st.con.move_cursor(message_row, value_col - 1);
    st.con.print_number(config.error_message, true);
    print_at(st, monitor_row, value_col, monitor_name(config.monitor_mode), true);

    if (mode == DisplayMode::update) return;
    st.con.wait_key();
    draw_window(st, display_eraser);
}

Place view_configuration(State& st) {
    show_configuration(st, DisplayMode::view);
    return Place::configuration_menu;
}

Place update_configuration(State& st) {
    show_configuration(st, DisplayMode::update);
    return Place::modify_menu;
}

Place modify_menu(State& st) {
    // The submenu's frame stays from one choice to the next; only its entries
    // are drawn again, from the first.
    MenuChoice choice = open_menu(st, modify_submenu);
    for (;;) {
        if (choice.moved_to) return *choice.moved_to;
        unsigned edited = 0;
        switch (choice.entry) {
            case 0: draw_main_screen(st); return Place::configuration_menu;
            case 1: choose_adapter(st); edited = adapter_field; break;
            case 2: enter_error_penalty(st); edited = error_penalty_field; break;
            case 3: enter_error_message(st); edited = error_message_field; break;
            default: choose_monitor(st); edited = monitor_mode_field; break;
        }
        // Saved after every action, also when the value did not change; what
        // another program saved meanwhile in the other fields stays.
        save_configuration(st.records.config, st.files, edited);
        choice = run_menu(st, modify_submenu);
    }
}

void choose_adapter(State& st) {
    bool hercules = wait_choice(st, adapter_row, 'H', 'V') == 'H';
    st.records.config.adapter = hercules ? "S" : "N";
    print_at(st, adapter_row, value_col, hercules ? "Hercules" : "VGA", true);
}

void choose_monitor(State& st) {
    bool colour = wait_choice(st, monitor_row, 'C', 'M') == 'C';
    // Governs what is drawn from now on; nothing on the screen is redrawn, and
    // the new value is shown in the colour already set.
    st.records.config.monitor_mode = colour ? "C" : "M";
    print_at(st, monitor_row, value_col, colour ? "Color" : "Monocromo", true);
}

void enter_error_penalty(State& st) {
    st.records.config.error_penalty = enter_number(st, penalty_row, [](float v) { return v != 0 && !(v > 100); });
}

void enter_error_message(State& st) {
    st.records.config.error_message = enter_number(st, message_row, [](float v) { return v >= 6 && v <= 50; });
}

}  // namespace korva
