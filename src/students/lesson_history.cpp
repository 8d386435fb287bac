// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "students/lesson_history.hpp"

#include <optional>

#include "records/lesson_file.hpp"
#include "runtime/base/cp437.hpp"
#include "students/locations.hpp"
#include "ui/main_screen.hpp"
#include "ui/primitives.hpp"

namespace korva {

namespace {
void text_colour(State& st) { apply_colour(st, 15, 1); }
void label_colour(State& st) { apply_colour(st, 14, 1); }

constexpr int first_lesson_row = 10;
constexpr int lessons_per_page = 11;

const WindowSpec history_window{.top = 4, .left = 1, .height = 17, .width = 78, .foreground = 14, .background = 1,
                                .frame = FrameStyle::double_line};
// Rows 10-21, the prompt's row included, and columns 2-79. A line widened
// by values that overflow their positions is printed whole: up to column 80
// it stands over the frame's right edge, which is drawn again with the page.
const WindowSpec lesson_area{.top = 10, .left = 2, .height = 10, .width = 76, .foreground = 14, .background = 1,
                             .frame = FrameStyle::blank};

void draw_history_screen(State& st) {
    draw_rule(st);
    draw_window(st, history_window);
    label_colour(st);
    print_at(st, 4, 36, " Lecciones ");
    print_at(st, 5, 3, "Alumno/a.....: ");
    print_at(st, 5, 59, "Fecha In:");
    print_at(st, 6, 2, std::string(77, '\xC4'));
    print_at(st, 9, 2, std::string(77, '\xC4'));
    print_at(st, 7, 3, std::string(55, ' ') + "P.  P.  M.       %");
    print_at(st, 8, 3, " Fecha    Lección    Tiempo     Pulsación   Errores  Brutas   Netas   Error"_cp);
    text_colour(st);
    // The name stops before "Fecha In:", the start date before the frame.
    print_at(st, 5, 18, std::string_view(st.records.student.name).substr(0, 41));
    print_at(st, 5, 69, std::string_view(st.records.student.start_date).substr(0, 11));
}
}  // namespace

Key wait_page_key(State& st) {
    text_colour(st);
    st.con.set_colour(31);
    print_at(st, 21, 2, "Pulsa (ENTER)");
    text_colour(st);
    for (;;) {
        const Key key = st.con.wait_key();
        if (key == Key::enter || key == Key::esc) return key;
        st.con.beep();
    }
}

Place show_lesson_history(State& st) {
    read_student_record(st.records.student, st.files);
    st.errors.history_flag = "S";
    draw_history_screen(st);
    int row = first_lesson_row - 1;
    // Read a part at a time: a page of lessons costs the same whatever the
    // file's size.
    std::optional<LessonReader> lessons;
    try {
        lessons.emplace(st.files, loc::open_lessons);
    } catch (const RunError& e) {
        // The error screen tells a missing lesson file by the raised flag
        // and lowers it; any other failure must not leave it raised.
        if (e.code != err::file_not_found) st.errors.history_flag = "N";
        throw;
    }
    st.errors.history_flag = "N";
    while (!lessons->at_end()) {
        LessonRecord lesson = lessons->next(loc::lesson_fields);
        if (++row == first_lesson_row + lessons_per_page) {
            if (wait_page_key(st) == Key::esc) {
                st.files.close_all(loc::close_lessons);
                draw_main_screen(st);
                return Place::files_menu;
            }
            draw_window(st, lesson_area);
            label_colour(st);
            for (int r = lesson_area.top; r <= lesson_area.top + lesson_area.height + 1; ++r) {
                print_at(st, r, 1, "\xBA");
                print_at(st, r, 80, "\xBA");
            }
            row = first_lesson_row;
        }
        text_colour(st);
        // Columns 2 to 80 take the line whole; only what goes past column 80
        // is left to the console's printing (on at the next row).
        const std::string line = lesson_line(lesson);
        print_at(st, row, 2, std::string_view(line).substr(0, 79));
        if (line.size() > 79) st.con.print_text(std::string_view(line).substr(79));
    }
    st.files.close_all(loc::close_lessons);
    wait_page_key(st);
    draw_main_screen(st);
    return Place::files_menu;
}

}  // namespace korva
