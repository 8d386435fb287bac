// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "students/student_screens.hpp"

#include <array>

#include "runtime/base/cp437.hpp"
#include "students/field_editor.hpp"
#include "ui/main_screen.hpp"
#include "ui/primitives.hpp"

namespace korva {

namespace {
// Shows and edits the single student record in `st.records.student` on a form with fixed
// positions. Two tables drive it: one says where each value is printed, the other which fields are
// typed, in what order and where. An operation first reads the record from the files, then either
// shows it and waits for a key or hands it to the entry loop. That loop changes the record in
// place and saves it on leaving, so the read has to come before any editing.
void text_colour(State& st) { apply_colour(st, 15, 1); }
void label_colour(State& st) { apply_colour(st, 14, 1); }
// Goes straight to the console, so unlike the two colours above it does not follow the monitor
// setting.
void blinking_white(State& st) { st.con.set_colour(31); }

const WindowSpec work_area{.top = 4, .left = 1, .height = 17, .width = 78, .foreground = 15, .background = 1,
                           .frame = FrameStyle::blank};
const WindowSpec form_window{.top = 6, .left = 7, .height = 12, .width = 68, .foreground = 15, .background = 1,
                             .frame = FrameStyle::double_line, .shadow = true};
// Covers rows 13-16 and columns 50-71 of the form. The interior is columns 51-70, which is why the
// full-line texts printed in it are padded to 20 characters.
const WindowSpec student_message_box{.top = 13, .left = 50, .height = 2, .width = 20, .foreground = 15,
                                     .background = 1, .frame = FrameStyle::double_line, .shadow = true};
const WindowSpec warning_window{.top = 7, .left = 20, .height = 6, .width = 43, .foreground = 15, .background = 1,
                                .frame = FrameStyle::double_line, .shadow = true};

struct FormLine {
    int row;
    std::string_view text;
};
constexpr std::array<FormLine, 4> form_lines = {{
    {8, " NOMBRE:  ......................................    EDAD:  ....."},
    {10, " POBLACION:  ............................. D.N.I..:  ..........."},
    {12, " FECHA INICIO:  ...................   CURSO :  ................."},
    {14, " ULTIMA LECCION :  .................."},
}};

// Where a value is shown and how much of it fits there (up to the end of its
// dots).
struct ValuePlace {
    std::string StudentRecord::*field;
    int row, column, width;
};
constexpr std::array<ValuePlace, 7> value_places = {{
    {&StudentRecord::name, 8, 18, static_cast<int>(student_name_length)},
    {&StudentRecord::age, 8, 67, 5},
    {&StudentRecord::town, 10, 21, 29},
    {&StudentRecord::id_number, 10, 61, 11},
    {&StudentRecord::start_date, 12, 24, 19},
    {&StudentRecord::course, 12, 58, 14},
    {&StudentRecord::last_lesson, 14, 28, 17},
}};
// Index 6 ties this to the order of the table above: it has to change if a row is put before
// `last_lesson`.
constexpr const ValuePlace& last_lesson_place = value_places[6];

// Cuts a long value but does not pad a short one: an age of "12" covers columns 67-68 and the dots
// in 69-71 stay. What a longer earlier value left there would stay too, so the form is drawn
// before the values.
void show_value(State& st, const ValuePlace& place) {
    const std::string& value = st.records.student.*place.field;
    print_at(st, place.row, place.column, std::string_view(value).substr(0, static_cast<std::size_t>(place.width)));
}

// The fields typed in the entry flow, in order.
struct EditedField {
    std::string StudentRecord::*field;
    std::string_view box_label;
    int label_column;
    int row, column, length;
};
// Row 15 of the message box is not blanked between fields, so each label must cover the one
// before: " EDAD " takes columns 57-62, "POBLACION" and " D.N.I.  " 55-63, "FECHA INICIO" 54-65.
constexpr std::array<EditedField, 4> edited_fields = {{
    {&StudentRecord::age, " EDAD ", 57, 8, 67, 5},
    {&StudentRecord::town, "POBLACION", 55, 10, 21, 28},
    {&StudentRecord::id_number, " D.N.I.  ", 55, 10, 61, 11},
    {&StudentRecord::start_date, "FECHA INICIO", 54, 12, 24, 19},
}};

constexpr std::string_view course_value = "APRENDIZAJE";

void save_and_leave(State& st) {
    // The last lesson a module wrote meanwhile stays.
    save_student_record(st.records.student, st.files);
    draw_main_screen(st);
}
}  // namespace

void draw_student_form(State& st) {
    draw_rule(st);
    draw_window(st, work_area);
    draw_window(st, form_window);
    text_colour(st);
    print_at(st, 6, 27, " D A T O S   D E L   A L U M N O ");
    label_colour(st);
    for (const FormLine& line : form_lines) print_at(st, line.row, 8, line.text);
    // Comes after the form window because it lies inside it; the other way round the form's blank
    // interior would wipe it.
    draw_window(st, student_message_box);
}

void show_student_values(State& st) {
    text_colour(st);
    for (const ValuePlace& place : value_places) show_value(st, place);
    st.con.set_colour(7, 0);
}

void show_student_and_wait(State& st) {
    draw_student_form(st);
    show_student_values(st);
    text_colour(st);
    print_at(st, 14, 51, "     CONTINUAR      ");
    print_at(st, 15, 51, "   Pulsa (INTRO)    ");
    st.con.wait_key();
    draw_main_screen(st);
}

// Works on the shared record through references, so an accepted field is in the record at once and
// no earlier copy exists to go back to. One turn of the outer loop is a whole pass: the typed
// fields, the course, the last lesson and the verification.
void enter_student_data(State& st, bool keep_on_empty) {
    StudentRecord& record = st.records.student;
    for (;;) {
        text_colour(st);
        print_at(st, 14, 51, std::string(20, ' '));
        print_at(st, 15, 51, std::string(20, ' '));
        label_colour(st);
        print_at(st, 14, 55, "INTRODUCIR");

        for (const EditedField& f : edited_fields) {
            std::string& value = record.*f.field;
            text_colour(st);
            print_at(st, 15, f.label_column, f.box_label);
            FieldResult result = edit_field(st, {.row = f.row, .column = f.column, .length = f.length,
                                                 .initial_text = field_text(value, f.length),
                                                 .current_value = value, .keep_on_empty = keep_on_empty});
            // The text of the field being left is dropped, but earlier ones are already in the
            // record: Esc at the identity number saves the new age and town with the old number
            // and date.
            if (result.escaped) {
                draw_main_screen(st);
                save_and_leave(st);
                return;
            }
            // An empty result never overwrites: the value stays as it was, which for a new student
            // is the empty string set before the entry.
            if (!result.text.empty()) value = result.text;
        }

        text_colour(st);
        print_at(st, 15, 57, " CURSO ");
        // Reached only when no field was left with Esc; otherwise the record keeps the course it
        // had.
        record.course = course_value;
        print_at(st, 12, 58, record.course);

        text_colour(st);
        print_at(st, 15, 52, "ULTIMA LECCION");
        show_value(st, last_lesson_place);

        text_colour(st);
        print_at(st, 14, 51, "    VERIFICACION    ");
        blinking_white(st);
        print_at(st, 15, 51, "   CORRECTO (S/N)   ");
        for (;;) {
            const Key key = st.con.wait_key();
            // Esc does not cancel here: it saves the same record that "S" would.
            if (key == Key::esc) {
                draw_main_screen(st);
                save_and_leave(st);
                return;
            }
            if (key.is('S') || key.is('s')) {
                st.con.set_colour(7, 0);
                save_and_leave(st);
                return;
            }
            // Leaves only the key loop, so the outer loop starts a new pass over the fields.
            if (key.is('N') || key.is('n')) break;
            st.con.beep();
        }
        // From the second pass on the record holds what was just typed, so Enter must keep it even
        // when the entry began with a new student.
        keep_on_empty = true;
    }
}

Place view_student(State& st) {
    read_student_record(st.records.student, st.files);
    show_student_and_wait(st);
    return Place::files_menu_continue;
}

// The stored record is read before the entry, so leaving early saves the stored values of the
// fields not reached.
Place update_student(State& st) {
    draw_student_form(st);
    read_student_record(st.records.student, st.files);
    show_student_values(st);
    enter_student_data(st, true);
    return Place::files_menu_continue;
}

Place introduce_student(State& st) {
    draw_student_form(st);
    StudentRecord& record = st.records.student;
    read_student_record(record, st.files);
    // Judges the record just read, so it cannot be moved above the read.
    if (is_free_disk(record)) {
        // The last lesson is not emptied, and the course is left to the entry, which sets it after
        // the typed fields.
        record.name.clear();
        record.age.clear();
        record.town.clear();
        record.id_number.clear();
        record.start_date.clear();
        enter_student_data(st, false);
        return Place::files_menu_continue;
    }
    draw_window(st, warning_window);
    text_colour(st);
    print_at(st, 8, 35, "A T E N C I O N !");
    print_at(st, 10, 25, "Este disco ya pertenece a un alumno.");
    print_at(st, 11, 25, "Imposible la opción (INTRODUCIR)"_cp);
    blinking_white(st);
    print_at(st, 13, 50, "Pulse INTRO");
    text_colour(st);
    st.con.wait_key();
    // Redraws from the blank work area up, which removes the warning. Nothing is edited or saved
    // on this path.
    show_student_and_wait(st);
    return Place::files_menu_continue;
}

}  // namespace korva
