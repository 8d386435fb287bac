// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "runtime/base/cp437.hpp"
#include "support/harness.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::beeps;
using testing::read_file;
using testing::shows;
using testing::write_file;

const std::string enter = key::enter, esc = key::esc;

// Every value gets its CRLF, the last one too, and an empty value becomes a bare CRLF, so the
// values after it keep their places: {"a", "", "b"} gives "a\r\n\r\nb\r\n".
std::string record_bytes(std::initializer_list<std::string_view> lines) {
    std::string bytes;
    for (auto line : lines) bytes += std::string(line) + "\r\n";
    return bytes;
}

// The exact name KORVA-TEX marks a disk that belongs to nobody yet; the last value is the lesson a
// new student's record keeps.
const std::string free_disk = record_bytes({"KORVA-TEX", "", "", "", "", "", "INICIAR"});
// With another name the disk belongs to a student. The age, town, identity and start date are all
// filled, so an update can pass each with Enter.
const std::string ana = record_bytes({"Ana", "15", "Soria", "1234", "ayer", "APRENDIZAJE", "L-3"});

// From the main menu: Left opens the Files menu, "f" the student submenu,
// then `choice` and the keys.
Harness::Stop run_student(Harness& h, const std::string& choice, std::vector<std::string> keys) {
    // The choices used are "i" to introduce, "v" to view and "a" to update. Keys beyond the choice
    // go to the form, the warning or the error screen, whichever comes up.
    h.backend.keys({key::left, "f", choice});
    for (auto& k : keys) h.backend.key(k);
    return h.run(Place::enter_main_menu);
}


// The text alone is not enough; the cell before it must have the menu's background as well.
bool student_menu_open(const Harness& h) { return h.text(8, 17, 10) == "Introducir" && h.cell(8, 16).bg == 7; }
// The title is at row 6, above the fields and message box, so it tells whether the form is still
// on the screen after a way out.
bool form_shown(const Harness& h) { return h.text(6, 27, 33) == " D A T O S   D E L   A L U M N O "; }

TEST(StudentForm, LayoutWithTheStoredValues) {
    Harness h;
    write_file("alumno.dat", ana);
    run_student(h, "v", {});
    const Screen& s = h.screen();
    EXPECT_TRUE(shows(s, 3, 2, std::string(77, '\xC4'), 7, 1)) << "the rule";
    EXPECT_TRUE(shows(s, 4, 1, std::string(80, ' '), 15, 1)) << "work area";
    EXPECT_TRUE(shows(s, 22, 1, std::string(80, ' '), 15, 1));
    EXPECT_TRUE(shows(s, 6, 7, "╔"_cp, 15, 1));
    EXPECT_TRUE(shows(s, 19, 76, "╝"_cp, 15, 1));
    EXPECT_TRUE(shows(s, 20, 5, "  ", 0, 0)) << "shadow";
    EXPECT_TRUE(shows(s, 6, 27, " D A T O S   D E L   A L U M N O ", 15, 1));
    EXPECT_TRUE(shows(s, 8, 8, " NOMBRE:  ", 14, 1));
    EXPECT_TRUE(shows(s, 8, 18, "Ana", 15, 1));
    // The name's area is 38 columns from column 18: three letters of "Ana" leave 35 dots, and the
    // age label follows. The age has five columns, so "15" leaves three dots.
    EXPECT_TRUE(shows(s, 8, 21, std::string(35, '.') + "    EDAD:  ", 14, 1));
    EXPECT_TRUE(shows(s, 8, 67, "15", 15, 1));
    EXPECT_TRUE(shows(s, 8, 69, "...", 14, 1));
    EXPECT_TRUE(shows(s, 10, 8, " POBLACION:  ", 14, 1));
    EXPECT_TRUE(shows(s, 10, 21, "Soria", 15, 1));
    EXPECT_TRUE(shows(s, 10, 50, " D.N.I..:  ", 14, 1));
    EXPECT_TRUE(shows(s, 10, 61, "1234", 15, 1));
    EXPECT_TRUE(shows(s, 12, 8, " FECHA INICIO:  ", 14, 1));
    EXPECT_TRUE(shows(s, 12, 24, "ayer", 15, 1));
    EXPECT_TRUE(shows(s, 12, 44, "  CURSO :  ...", 14, 1));
    EXPECT_TRUE(shows(s, 12, 58, "APRENDIZAJE", 15, 1));
    EXPECT_TRUE(shows(s, 14, 8, " ULTIMA LECCION :  .", 14, 1));
    EXPECT_TRUE(shows(s, 14, 28, "L-3", 15, 1));
    EXPECT_TRUE(shows(s, 13, 50, "╔"_cp, 15, 1));
    EXPECT_TRUE(shows(s, 16, 71, "╝"_cp, 15, 1));
    EXPECT_TRUE(shows(s, 14, 51, "     CONTINUAR      ", 15, 1));
    EXPECT_TRUE(shows(s, 15, 51, "   Pulsa (INTRO)    ", 15, 1));
}

TEST(StudentForm, StoredValuesLongerThanTheirAreaAreCut) {
    Harness h;
    // Every value but the course's word is a run of one letter or counted digits, so the place of
    // the cut can be read off. The areas hold 38, 5, 29, 11, 19, 14 and 17 characters.
    write_file("alumno.dat", record_bytes({std::string(50, 'N'), "1234567", std::string(40, 'T'), "123456789012345",
                                           std::string(30, 'F'), "APRENDIZAJE-AVANZADO", std::string(30, 'L')}));
    run_student(h, "v", {});
    // Most of the reads here go past the area on purpose: the blanks behind the value show that it
    // was cut and did not run on into the next label.
    EXPECT_EQ(h.text(8, 18, 41), std::string(38, 'N') + "   ");
    EXPECT_EQ(h.text(8, 59, 13), " EDAD:  12345");
    EXPECT_EQ(h.text(10, 21, 30), std::string(29, 'T') + " ");
    EXPECT_EQ(h.text(10, 61, 12), "12345678901 ");
    EXPECT_EQ(h.text(12, 24, 20), std::string(19, 'F') + " ");
    EXPECT_EQ(h.text(12, 58, 15), "APRENDIZAJE-AV ");
    EXPECT_EQ(h.text(14, 28, 18), std::string(17, 'L') + " ");
    EXPECT_TRUE(shows(h.screen(), 8, 76, "║"_cp, 15, 1)) << "the form's frame is intact";
}

TEST(ViewStudent, AnyKeyReturnsToTheSubmenuAndNothingIsWritten) {
    Harness h;
    // The eighth line is no part of the record, and a save writes seven values. If viewing saved
    // the record, that line would be lost and the comparison at the end would fail.
    write_file("alumno.dat", ana + "sobrante\r\n");
    run_student(h, "v", {key::up});
    EXPECT_TRUE(student_menu_open(h));
    EXPECT_FALSE(form_shown(h)) << "the main screen was drawn again";
    EXPECT_TRUE(shows(h.screen(), 5, 55, "M E C A N O G R A F I A", 15, 2));
    EXPECT_EQ(read_file("alumno.dat"), ana + "sobrante\r\n");
}

TEST(IntroduceStudent, OnAFreeDiskEntersTheDataAndSavesIt) {
    Harness h;
    write_file("alumno.dat", free_disk);
    // Entry starts at the age, then town, identity and start date; "s" confirms. The name is never
    // asked for: it is emptied and saved empty. The course is filled in, and INICIAR stays as the
    // last lesson.
    run_student(h, "i", {"1", "4", enter, "S", "o", "r", "i", "a", enter, "9", "Z", enter, "h", "o", "y", enter, "s"});
    EXPECT_EQ(read_file("alumno.dat"), record_bytes({"", "14", "Soria", "9Z", "hoy", "APRENDIZAJE", "INICIAR"}));
    EXPECT_TRUE(student_menu_open(h)) << "back in the student submenu";
    EXPECT_EQ(beeps(h), 0);

    // The disk now belongs to a student: a second "Introducir" only warns.
    h.backend.keys({"i", enter, enter});
    h.run(Place::student_menu);
    EXPECT_EQ(read_file("alumno.dat"), record_bytes({"", "14", "Soria", "9Z", "hoy", "APRENDIZAJE", "INICIAR"}));
}

TEST(IntroduceStudent, TheEntryFlowShowsItsBoxLabelsAndTheVerification) {
    Harness h;
    // The name makes this a free disk although other values are stored, which shows what entry
    // does to old values: name and age are emptied, while the last lesson is kept for the
    // verification.
    write_file("alumno.dat", record_bytes({"KORVA-TEX", "8", "Vigo", "77", "lunes", "", "L-1"}));
    run_student(h, "i", {});
    const Screen& s = h.screen();
    EXPECT_TRUE(shows(s, 14, 51, "    ", 15, 1)) << "the box cleared";
    EXPECT_TRUE(shows(s, 14, 55, "INTRODUCIR", 14, 1));
    EXPECT_TRUE(shows(s, 14, 65, "      ", 15, 1));
    EXPECT_TRUE(shows(s, 15, 51, "      ", 15, 1));
    EXPECT_TRUE(shows(s, 15, 57, " EDAD ", 15, 1));
    EXPECT_TRUE(shows(s, 8, 66, ">", 31, 1));
    EXPECT_TRUE(shows(s, 8, 67, ".....", 15, 1)) << "the stored age was emptied";
    EXPECT_TRUE(shows(s, 8, 18, std::string(38, '.'), 14, 1)) << "the name was emptied";

    // Each list of keys stops just as the next field is offered, so the box still shows that
    // field's label. The column varies with the label's width: nine characters start at 55, twelve
    // at 54.
    const struct {
        std::vector<std::string> keys;
        int column;
        std::string label;
    } labels[] = {
        {{"1", enter}, 55, "POBLACION"},
        {{"1", enter, "2", enter}, 55, " D.N.I.  "},
        {{"1", enter, "2", enter, "3", enter}, 54, "FECHA INICIO"},
    };
    for (const auto& l : labels) {
        Harness step;
        write_file("alumno.dat", free_disk);
        run_student(step, "i", l.keys);
        EXPECT_TRUE(shows(step.screen(), 15, l.column, l.label, 15, 1)) << l.label;
    }

    Harness verify;
    write_file("alumno.dat", record_bytes({"KORVA-TEX", "8", "Vigo", "77", "lunes", "", "L-1"}));
    run_student(verify, "i", {"1", enter, "2", enter, "3", enter, "4", enter});
    const Screen& v = verify.screen();
    EXPECT_TRUE(shows(v, 12, 58, "APRENDIZAJE", 15, 1));
    // The stored L-1 is still there, while the course now reads APRENDIZAJE though the record on
    // disk has it empty.
    EXPECT_TRUE(shows(v, 14, 28, "L-1", 15, 1));
    EXPECT_TRUE(shows(v, 14, 51, "    VERIFICACION    ", 15, 1));
    EXPECT_TRUE(shows(v, 15, 51, "   CORRECTO (S/N)   ", 31, 1));
    // The file still holds the old bytes after all four answers, because saving happens on leaving
    // the form and not field by field.
    EXPECT_EQ(read_file("alumno.dat"), record_bytes({"KORVA-TEX", "8", "Vigo", "77", "lunes", "", "L-1"}))
        << "nothing written before the way out";
}

TEST(IntroduceStudent, OnADiskOfAStudentWarnsShowsTheDataAndWritesNothing) {
    // Only an exact match makes a disk free: an empty name, small letters, a trailing blank or one
    // letter more all count as a student's name.
    for (std::string name : {"Ana", "", "korva-tex", "KORVA-TEX ", "KORVA-TEXT"}) {
        Harness h;
        const std::string bytes = record_bytes({name, "15", "Soria", "1234", "ayer", "APRENDIZAJE", "L-3"});
        write_file("alumno.dat", bytes);
        run_student(h, "i", {});
        const Screen& s = h.screen();
        EXPECT_TRUE(shows(s, 7, 20, "╔"_cp, 15, 1)) << name;
        EXPECT_TRUE(shows(s, 14, 64, "╝"_cp, 15, 1));
        EXPECT_TRUE(shows(s, 8, 35, "A T E N C I O N !", 15, 1));
        EXPECT_TRUE(shows(s, 10, 25, "Este disco ya pertenece a un alumno.", 15, 1));
        EXPECT_TRUE(shows(s, 11, 25, "Imposible la opción (INTRODUCIR)"_cp, 15, 1));
        EXPECT_TRUE(shows(s, 13, 50, "Pulse INTRO", 31, 1));

        // The same bytes are run with no key, one key and two keys, each in a fresh Harness, to
        // look at the warning, the stored data and the return to the submenu in turn.
        Harness shown;
        write_file("alumno.dat", bytes);
        run_student(shown, "i", {"x"});
        EXPECT_TRUE(shows(shown.screen(), 10, 21, "Soria", 15, 1)) << "the stored data";
        EXPECT_TRUE(shows(shown.screen(), 15, 51, "   Pulsa (INTRO)    ", 15, 1));
        EXPECT_NE(shown.text(8, 35, 17), "A T E N C I O N !") << "the form was drawn again";

        Harness done;
        write_file("alumno.dat", bytes);
        run_student(done, "i", {"x", "y"});
        EXPECT_TRUE(student_menu_open(done));
        EXPECT_EQ(read_file("alumno.dat"), bytes) << "nothing written for " << name;
    }
}

// Esc in any field and at the verification: the main screen, and the record
// saved with the values it holds at that moment.
TEST(EnterStudentData, EveryWayOutWritesTheRecord) {
    // Two rules show in the expected bytes. A field counts once Enter has closed it, so the "x"
    // typed before Esc at the start date is dropped. The course is set once the verification is
    // reached, so leaving a new student's form earlier saves it empty. When updating, Enter on an
    // untouched field keeps the stored value: Enter, "Vigo", Enter, Esc changes the town alone.
    const struct {
        const char* name;
        std::string choice;  // "i" on a free disk, "a" on Ana's
        std::vector<std::string> keys;
        std::string bytes;
    } cases[] = {
        {"new student, Esc at the age", "i", {esc}, record_bytes({"", "", "", "", "", "", "INICIAR"})},
        {"new student, Esc at the town", "i", {"2", "0", enter, esc}, record_bytes({"", "20", "", "", "", "", "INICIAR"})},
        {"new student, Esc at the identity", "i", {"2", enter, "V", enter, esc},
         record_bytes({"", "2", "V", "", "", "", "INICIAR"})},
        {"new student, Esc at the start date", "i", {"2", enter, "V", enter, "7", enter, "x", esc},
         record_bytes({"", "2", "V", "7", "", "", "INICIAR"})},
        {"new student, Esc at the verification", "i", {"2", enter, "V", enter, "7", enter, "x", enter, esc},
         record_bytes({"", "2", "V", "7", "x", "APRENDIZAJE", "INICIAR"})},
        {"new student, S", "i", {"2", enter, "V", enter, "7", enter, "x", enter, "S"},
         record_bytes({"", "2", "V", "7", "x", "APRENDIZAJE", "INICIAR"})},
        {"update, Esc at once", "a", {esc}, ana},
        {"update, Esc after a new town", "a", {enter, "V", "i", "g", "o", enter, esc},
         record_bytes({"Ana", "15", "Vigo", "1234", "ayer", "APRENDIZAJE", "L-3"})},
        {"update, every value kept", "a", {enter, enter, enter, enter, "s"}, ana},
    };
    for (const auto& c : cases) {
        Harness h;
        // Introducing needs the free disk, since on Ana's it would stop at the warning and never
        // reach the fields.
        write_file("alumno.dat", c.choice == "i" ? free_disk : ana);
        run_student(h, c.choice, c.keys);
        EXPECT_EQ(read_file("alumno.dat"), c.bytes) << c.name;
        EXPECT_TRUE(student_menu_open(h)) << c.name;
        EXPECT_FALSE(form_shown(h)) << c.name << ": main screen drawn again";
    }
}

TEST(EnterStudentData, FirstPassRequiresEachFieldAndNOffersThemAgainToKeep) {
    Harness h;
    write_file("alumno.dat", free_disk);
    // The first Enter meets the empty age and is refused with a beep; the remaining keys fill the
    // four fields and reach the verification.
    run_student(h, "i", {enter, "1", enter, "2", enter, "3", enter, "4", enter});
    EXPECT_EQ(beeps(h), 1) << "Enter on the empty age beeps";
    EXPECT_EQ(h.text(15, 51, 20), "   CORRECTO (S/N)   ");

    Harness again;
    write_file("alumno.dat", free_disk);
    // "N" goes back to the age with its value still in the field, ready to be kept or replaced.
    run_student(again, "i", {"1", enter, "2", enter, "3", enter, "4", enter, "N"});
    EXPECT_TRUE(shows(again.screen(), 8, 67, "1....", 15, 1)) << "the age offered with its entered value";
    EXPECT_TRUE(shows(again.screen(), 14, 55, "INTRODUCIR", 14, 1)) << "the verification replaced";
    EXPECT_TRUE(shows(again.screen(), 15, 57, " EDAD ", 15, 1));

    Harness kept;
    write_file("alumno.dat", free_disk);
    // In the second round Enter keeps the age 1, "X" replaces the town 2, two more Enters keep 3
    // and 4, and "S" saves.
    run_student(kept, "i", {"1", enter, "2", enter, "3", enter, "4", enter, "n", enter, "X", enter, enter, enter,
                            "S"});
    EXPECT_EQ(read_file("alumno.dat"), record_bytes({"", "1", "X", "3", "4", "APRENDIZAJE", "INICIAR"}));
    EXPECT_EQ(beeps(kept), 0) << "after N an empty entry keeps the value";
}

TEST(EnterStudentData, TheVerificationBeepsAtEveryOtherKey) {
    Harness h;
    write_file("alumno.dat", ana);
    // Four Enters keep Ana's values and reach the verification. The five keys after them are all
    // refused, Enter and "y" among them, and the question stays.
    run_student(h, "a", {enter, enter, enter, enter, "x", enter, key::up, " ", "y"});
    EXPECT_EQ(beeps(h), 5);
    EXPECT_EQ(h.text(15, 51, 20), "   CORRECTO (S/N)   ");
    EXPECT_EQ(read_file("alumno.dat"), ana);
}

TEST(UpdateStudent, OnAFreeDiskKeepsTheNameSoTheDiskStaysFree) {
    Harness h;
    write_file("alumno.dat", free_disk);
    run_student(h, "a", {});
    EXPECT_TRUE(shows(h.screen(), 8, 18, "KORVA-TEX", 15, 1));
    EXPECT_TRUE(shows(h.screen(), 14, 28, "INICIAR", 15, 1)) << "the stored values are shown first";

    Harness saved;
    write_file("alumno.dat", free_disk);
    // The age becomes 16 and the other three fields are passed empty, which an update accepts.
    // After "S" the test chooses Introducir again and types "x". On a taken disk that key would
    // leave the warning and show the stored name; the dots show that entry began instead.
    run_student(saved, "a", {"1", "6", enter, enter, enter, enter, "S", "i", "x"});
    EXPECT_EQ(read_file("alumno.dat"), record_bytes({"KORVA-TEX", "16", "", "", "", "APRENDIZAJE", "INICIAR"}));
    EXPECT_EQ(saved.text(8, 18, 38), std::string(38, '.')) << "a later Introducir still finds the disk free";
}

TEST(StudentScreens, AMissingRecordFileGoesToTheErrorScreen) {
    for (std::string choice : {"i", "v", "a"}) {
        Harness h;
        run_student(h, choice, {});
        EXPECT_EQ(h.text(9, 25, 4), " 53 ") << choice;
        EXPECT_EQ(h.text(15, 25, 43), "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA");
        // Introducing and updating draw the form before reading the record, so its title is still
        // visible at row 6 with the error shown; viewing reads first and has drawn nothing.
        EXPECT_EQ(form_shown(h), choice != "v") << choice << ": the form is drawn first, except when viewing";

        Harness after;
        run_student(after, choice, {enter});
        EXPECT_TRUE(shows(after.screen(), 2, 4, "Ficheros", 0, 7)) << "then the menu bar";
        EXPECT_FALSE(student_menu_open(after));
        // The folder holds nothing but mecgraph.ser, so the failed read has not left an empty
        // alumno.dat behind.
        EXPECT_TRUE(testing::names_in(after.folder.path) == std::set<std::string>{"mecgraph.ser"})
            << "nothing written";
    }
}

}  // namespace
}  // namespace korva
