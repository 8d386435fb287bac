// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include <filesystem>

#include "records/lesson_file.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/base/number.hpp"
#include "support/disk_files.hpp"
#include "support/harness.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::beeps;
using testing::shows;
using testing::write_file;

const std::string enter = key::enter, esc = key::esc;

// Seven values, one to a CRLF line: name, age, town, identity, start date, course and last lesson.
// The _cp literal turns the accented letter into a single code page byte, so the name takes one
// screen cell per byte and compares directly with what the screen holds.
const std::string student{"Ana Pérez\r\n15\r\nSoria\r\n1234\r\n1-3-2026\r\nAPRENDIZAJE\r\nL-3\r\n"_cp};

// Lesson n as an exercise module appends it.
std::string module_lesson(int n) {
    // A record is eight lines: date, name, time and five numbers. The day and the minutes use n %
    // 10 and so stay one digit, while the name and the numbers use n itself: lesson 12 is dated
    // 02-03-26, is called LECCION12 and carries 1200, 12, 62, 52 and 1.5.
    std::string bytes = "0" + std::to_string(n % 10) + "-03-26\r\nLECCION" + std::to_string(n) + "\r\n0: " +
                        std::to_string(n % 10) + ":9\r\n";
    for (float v : {100.0f * n, float(n), 50.0f + n, 40.0f + n, 1.5f}) bytes += number_text(v) + "\r\n";
    return bytes;
}

// Numbering starts at 1, so lesson i stands at index i - 1 once read_lessons has split the bytes.
std::string lessons(int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) bytes += module_lesson(i);
    return bytes;
}

// From the main menu: Left opens the Files menu, "c" the lesson history.
Harness::Stop run_history(Harness& h, std::vector<std::string> keys) {
    // All keys are queued before the run starts. With an empty list the run ends at the first
    // prompt, so a test sees the screen as the last key left it.
    h.backend.keys({key::left, "c"});
    for (auto& k : keys) h.backend.key(k);
    return h.run(Place::enter_main_menu);
}


// The background of the cell before the entry must match too, so the words alone do not count as
// an open menu.
bool files_menu_open(const Harness& h) { return h.text(4, 4, 17) == "Fichero de alumno" && h.cell(4, 3).bg == 7; }
bool prompt_shown(const Harness& h) { return h.text(21, 2, 13) == "Pulsa (ENTER)"; }
// Reads nine columns whatever the name's length: LECCION11 fills them, LECCION1 comes back with a
// blank behind it.
std::string lesson_name_on(const Harness& h, int row) { return h.text(row, 13, 9); }

TEST(LessonHistory, HeadingsWithAnEmptyFile) {
    Harness h;
    // Files are written after the Harness is made, because each one works in a folder of its own
    // that starts without them.
    write_file("alumno.dat", student);
    write_file("CURSO.INF", "");
    run_history(h, {});
    const Screen& s = h.screen();
    EXPECT_TRUE(shows(s, 3, 2, std::string(77, '\xC4'), 7, 1));
    EXPECT_TRUE(shows(s, 4, 1, "╔"_cp, 14, 1));
    EXPECT_TRUE(shows(s, 22, 80, "╝"_cp, 14, 1));
    EXPECT_TRUE(shows(s, 4, 36, " Lecciones ", 14, 1));
    EXPECT_TRUE(shows(s, 5, 3, "Alumno/a.....: ", 14, 1));
    EXPECT_TRUE(shows(s, 5, 18, "Ana Pérez"_cp, 15, 1));
    EXPECT_TRUE(shows(s, 5, 59, "Fecha In:", 14, 1));
    EXPECT_TRUE(shows(s, 5, 69, "1-3-2026", 15, 1));
    EXPECT_TRUE(shows(s, 6, 2, std::string(77, '\xC4'), 14, 1));
    EXPECT_TRUE(shows(s, 9, 2, std::string(77, '\xC4'), 14, 1));
    EXPECT_TRUE(shows(s, 7, 3, std::string(55, ' ') + "P.  P.  M.       %", 14, 1));
    EXPECT_TRUE(shows(s, 8, 3, " Fecha    Lección    Tiempo     Pulsación   Errores  Brutas   Netas   Error"_cp, 14, 1));
    // Rows 10 to 20 are the eleven lesson rows of a page; with no lessons they stay blank and the
    // prompt still appears below them.
    for (int row = 10; row <= 20; ++row) EXPECT_EQ(h.text(row, 2, 78), std::string(78, ' ')) << "row " << row;
    EXPECT_TRUE(shows(s, 21, 2, "Pulsa (ENTER)", 31, 1));

    for (const std::string& last : {enter, esc}) {
        Harness done;
        write_file("alumno.dat", student);
        write_file("CURSO.INF", "");
        run_history(done, {last});
        EXPECT_TRUE(files_menu_open(done)) << "Enter and Esc end the viewer";
        EXPECT_FALSE(prompt_shown(done));
    }
}

// The name has columns 18 to 58, which is 41 of the 45 letters, and the date has 69 to 79. Eleven
// characters of the date fit, the last being the blank after "marzo", and column 80 is left to the
// frame.
TEST(LessonHistory, ALongStartDateStopsBeforeTheFrame) {
    Harness h;
    write_file("alumno.dat", std::string(45, 'N') + "\r\n\r\n\r\n\r\n1 de marzo de 2026\r\n\r\n\r\n");
    write_file("CURSO.INF", "");
    run_history(h, {});
    EXPECT_EQ(h.text(5, 69, 11), "1 de marzo ");
    EXPECT_TRUE(shows(h.screen(), 5, 80, "║"_cp, 14, 1));
    EXPECT_EQ(h.text(5, 18, 41), std::string(41, 'N'));
    EXPECT_EQ(h.text(5, 59, 9), "Fecha In:") << "a long name stops before the label";
    EXPECT_EQ(h.text(6, 2, 3), "\xC4\xC4\xC4") << "nothing ran over onto row 6";
}

TEST(LessonHistory, ElevenLessonsFitOnePage) {
    Harness h;
    write_file("alumno.dat", student);
    write_file("CURSO.INF", lessons(11));
    run_history(h, {});
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(lesson_name_on(h, 9 + i), "LECCION" + std::to_string(i) + (i < 10 ? " " : ""));
    // Lesson 1 traced through: the stored time "0: 1:9" is padded to 00:01:09, and 100, 1, 51, 41
    // and 1.5 land right-aligned in their columns, the last with two decimals.
    EXPECT_TRUE(shows(h.screen(), 10, 2, " 01-03-26  LECCION1  00:01:09        100        1       51       41     1.50",
                      15, 1));
    EXPECT_TRUE(prompt_shown(h));

    // A page that is exactly full must not be followed by an empty one, so a single Enter has to
    // lead back to the menu.
    Harness done;
    write_file("alumno.dat", student);
    write_file("CURSO.INF", lessons(11));
    run_history(done, {enter});
    EXPECT_TRUE(files_menu_open(done)) << "the prompt was the last one";
}

TEST(LessonHistory, TwelveLessonsTakeTwoPages) {
    Harness h;
    write_file("alumno.dat", student);
    write_file("CURSO.INF", lessons(12));
    run_history(h, {});
    EXPECT_EQ(lesson_name_on(h, 20), "LECCION11");
    EXPECT_TRUE(prompt_shown(h));

    Harness next;
    write_file("alumno.dat", student);
    write_file("CURSO.INF", lessons(12));
    // The two refused keys each beep and leave the page standing; the Enter after them turns it,
    // and lesson 12 starts again at row 10.
    run_history(next, {"x", key::down, enter});
    EXPECT_EQ(beeps(next), 2) << "only Enter and Esc answer the prompt";
    EXPECT_EQ(lesson_name_on(next, 10), "LECCION12");
    for (int row = 11; row <= 20; ++row) EXPECT_TRUE(shows(next.screen(), row, 2, std::string(78, ' '), 14, 1)) << row;
    EXPECT_TRUE(prompt_shown(next)) << "the end prompt";
    EXPECT_TRUE(shows(next.screen(), 15, 80, "║"_cp, 14, 1));

    Harness done;
    write_file("alumno.dat", student);
    write_file("CURSO.INF", lessons(12));
    // The first Enter turns the page, "x" is refused at the end prompt as well, and the second
    // Enter leaves.
    run_history(done, {enter, "x", enter});
    EXPECT_EQ(beeps(done), 1);
    EXPECT_TRUE(files_menu_open(done));
}

TEST(LessonHistory, EscAtAPagePromptEndsAtOnce) {
    Harness h;
    write_file("alumno.dat", student);
    write_file("CURSO.INF", lessons(30));
    // Thirty lessons make three pages, so Esc is pressed at the second with one still to come.
    run_history(h, {enter, esc});
    EXPECT_TRUE(files_menu_open(h));
    EXPECT_TRUE(shows(h.screen(), 5, 55, "M E C A N O G R A F I A", 15, 2)) << "on the main screen";
    // The file was closed: the next read of the record works.
    h.backend.keys({"f", "v"});
    h.run(Place::files_menu);
    EXPECT_EQ(h.text(8, 18, 9), "Ana Pérez"_cp);
}

// A file of many parts pages as one read whole: page 101 shows lessons 1101
// to 1111, and the last page ends with the last lesson.
TEST(LessonHistory, ALargeFilePagesAsAWholeOne) {
    Harness h;
    write_file("alumno.dat", student);
    const std::string bytes = lessons(1200);
    write_file("CURSO.INF", bytes);
    const std::vector<LessonRecord> all = read_lessons(bytes);
    // Each Enter turns one page of eleven: after 100 of them 1100 lessons have gone by, and index
    // 1100, lesson 1101, is at the top. The expected text comes from lesson_line itself, so this
    // checks the paging and not the line's format.
    std::vector<std::string> keys(100, enter);
    run_history(h, keys);
    for (int i = 0; i < 11; ++i) {
        const std::string line = lesson_line(all[1100 + static_cast<std::size_t>(i)]);
        // From column 2, 79 characters reach column 80; a longer line would go over to the next
        // row and could not be compared within one.
        ASSERT_LE(line.size(), 79u);
        EXPECT_EQ(h.text(10 + i, 2, static_cast<int>(line.size())), line) << "row " << 10 + i;
    }
    EXPECT_TRUE(prompt_shown(h));
    Harness to_end;
    write_file("alumno.dat", student);
    write_file("CURSO.INF", bytes);
    // 109 full pages hold 1199 lessons, which leaves lesson 1200 alone on page 110.
    run_history(to_end, std::vector<std::string>(109, enter));
    EXPECT_EQ(to_end.text(10, 2, static_cast<int>(lesson_line(all[1199]).size())), lesson_line(all[1199]));
    EXPECT_EQ(to_end.text(11, 2, 76), std::string(76, ' ')) << "nothing after the last lesson";
    EXPECT_TRUE(prompt_shown(to_end));
}

TEST(LessonHistory, AValueThatDoesNotFitWidensItsLineWholeToColumn80) {
    Harness h;
    write_file("alumno.dat", student);
    // Six-digit keystrokes: the line reaches column 79; seven digits: column
    // 80, over the frame's edge, its last figure shown. More overflows: the
    // line goes on as the console prints, at the start of the next row.
    std::string wide = "01-03-26\r\nL1\r\n00:01:09\r\n 123456 \r\n 1 \r\n 1 \r\n 1 \r\n 1.5 \r\n";
    std::string to_80 = "01-03-26\r\nL7\r\n00:01:09\r\n 1234567 \r\n 1 \r\n 1 \r\n 1 \r\n 99.9 \r\n";
    std::string wider = "01-03-26\r\nL2\r\n00:01:09\r\n 123456 \r\n 12345 \r\n 12345 \r\n 1 \r\n 100 \r\n";
    // Three wide records, eight plain ones and lesson 12 make twelve, so the second page holds a
    // single ordinary line to compare against.
    write_file("CURSO.INF", wide + to_80 + wider + lessons(8) + module_lesson(12));
    run_history(h, {});
    EXPECT_EQ(h.text(10, 2, 78), " 01-03-26  L1        00:01:09      %123456        1        1        1     1.50");
    EXPECT_TRUE(shows(h.screen(), 10, 80, "║"_cp, 14, 1)) << "the frame stays where the line ends before it";
    EXPECT_EQ(h.text(11, 2, 79), " 01-03-26  L7        00:01:09      %1234567        1        1        1    99.90");
    EXPECT_EQ(h.text(12, 2, 79), " 01-03-26  L2        00:01:09      %123456     %12345     %12345        1    %1");
    // The third line breaks inside "%100.00": "%1" ends at column 80 and "00.00" goes to the next
    // row. The following lesson is printed from column 2, so only the first of those zeros
    // survives, followed by that lesson's own leading blank.
    EXPECT_EQ(h.text(13, 1, 2), "0 ") << "the rest from the start of the next row, where the next line then stands";

    Harness next;
    write_file("alumno.dat", student);
    write_file("CURSO.INF", wide + to_80 + wider + lessons(8) + module_lesson(12));
    run_history(next, {enter});
    EXPECT_EQ(next.text(11, 2, 78), std::string(78, ' ')) << "the wide lines are cleared to their end";
    // The ordinary line's 76 characters plus two blanks cover the columns up to 79, where the wide
    // line stood before.
    EXPECT_EQ(next.text(10, 2, 78), lesson_line(read_lessons(module_lesson(12))[0]) + "  ");
    for (int row = 10; row <= 21; ++row) {
        EXPECT_TRUE(shows(next.screen(), row, 80, "║"_cp, 14, 1)) << "the frame's edge drawn again, row " << row;
        EXPECT_TRUE(shows(next.screen(), row, 1, "║"_cp, 14, 1)) << "row " << row;
    }
}

TEST(LessonHistory, MissingFilesShowTheirOwnMessages) {
    Harness h;
    write_file("alumno.dat", student);
    run_history(h, {});
    EXPECT_EQ(h.text(9, 25, 4), " 53 ");
    EXPECT_EQ(h.text(15, 25, 45), "IMPOSIBLE!  NO EXISTE NINGUNA LECCION GRABADA");
    EXPECT_EQ(h.st.errors.history_flag, "N");

    // The new folder has no student record, and that is reported before the viewer draws anything,
    // even though the lesson file exists.
    Harness no_record;
    write_file("CURSO.INF", lessons(1));
    run_history(no_record, {});
    EXPECT_EQ(no_record.text(15, 25, 45), "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA  ");
    EXPECT_NE(no_record.text(4, 36, 11), " Lecciones ") << "nothing of the viewer drawn";

    // After a visit with a lesson file, a missing record in the student
    // screens is not taken for a missing lesson file.
    Harness later;
    write_file("alumno.dat", student);
    write_file("CURSO.INF", lessons(1));
    run_history(later, {enter});
    // The record is removed while the Files menu is open, so the view that follows has to fail on
    // alumno.dat after a lesson file was opened successfully.
    std::filesystem::remove("alumno.dat");
    later.backend.keys({"f", "v"});
    later.run(Place::files_menu);
    EXPECT_EQ(later.text(15, 25, 45), "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA  ");
}

TEST(LessonHistory, AFailedOpenOfAnotherKindDoesNotLeaveTheFlagRaised) {
    Harness h;
    write_file("alumno.dat", student);
    std::filesystem::create_directory("CURSO.INF");  // cannot be read as a file
    run_history(h, {enter});
    EXPECT_EQ(h.st.errors.history_flag, "N");
    std::filesystem::remove("alumno.dat");
    // Enter left the error screen for the menu bar, so the first "f" opens the Files menu and the
    // second the student submenu.
    h.backend.keys({"f", "f", "v"});
    h.run(Place::menu_bar_loop);
    EXPECT_EQ(h.text(15, 25, 45), "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA  ");
}

TEST(LessonHistory, ARecordCutShortIsAnError) {
    Harness h;
    write_file("alumno.dat", student);
    // Two whole lessons are followed by two of the eight lines of a third. Date and name are read,
    // and the input ends at the time, the field at offset 2, which is the location the error
    // screen must name.
    write_file("CURSO.INF", lessons(2) + "01-03-26\r\nL3\r\n");
    run_history(h, {});
    EXPECT_EQ(h.text(9, 25, 4), " 62 ");
    EXPECT_EQ(h.text(11, 25, 5), " " + std::to_string(location_number(loc::lesson_fields + 2)) + " ");
    h.backend.key(enter);
    h.run(Place::menu_bar_loop);
    // The file was let go: the viewer can open it again.
    write_file("CURSO.INF", lessons(1));
    h.backend.keys({"f", "c"});
    h.run(Place::menu_bar_loop);
    EXPECT_EQ(lesson_name_on(h, 10), "LECCION1 ");
}

}  // namespace
}  // namespace korva
