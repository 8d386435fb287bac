// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/content/own_texts.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exercises/content/course.hpp"
#include "exercises/content/kinds.hpp"
#include "exercises/program/module.hpp"
#include "records/lesson_file.hpp"
#include "records/results.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/base/text_format.hpp"
#include "runtime/console/key_texts.hpp"
#include "support/disk_files.hpp"
#include "support/harness.hpp"
#include "support/run_error.hpp"

namespace korva::exercises {
namespace {

using testing::Harness;
using testing::read_file;
using testing::write_file;

// ---- one file read -------------------------------------------------------

TEST(OwnTexts, AGoodFileGivesItsLevelTargetTitleAndOneParagraph) {
    // Mixes the forms the first line accepts: a byte order mark, words in either case, and spaces
    // before and after the comma. The title is trimmed too, and its double blank becomes one.
    OwnText t = parse_own_text("a.txt", "\xEF\xBB\xBFNivel 3 ,  OBJETIVO 210\r\n  El  camión \r\nUna línea,\r\n\r\n"
                                        "\totra  tras un párrafo.\r\n");
    EXPECT_EQ(t.problem, "");
    EXPECT_EQ(t.level, 3);
    EXPECT_EQ(t.target, 210.0f);
    EXPECT_EQ(t.title, "El camión"_cp);
    EXPECT_EQ(t.text, "Una línea, otra tras un párrafo."_cp) << "line ends, blank lines and tabs become one blank";

    // Fifty characters go in and 34 come out: a title that is too long is cut, not refused, so
    // problem is not what tells of it.
    OwnText long_title = parse_own_text("b.txt", "nivel 2, objetivo 60\n" + std::string(50, 'x') + "\ntexto\n");
    EXPECT_EQ(long_title.title, std::string(34, 'x'));
}

TEST(OwnTexts, ABadFileIsRefusedNamingTheLineAndTheCharacter) {
    const std::string head = "nivel 2, objetivo 100\nTítulo\n";
    // Lines and columns count from 1, and columns count characters, not bytes: in "Cuesta 5 €."
    // the euro sign is the tenth character, hence "columna 10". A byte that is not UTF-8 is named
    // by its value, since it has no character to name.
    struct Case {
        std::string bytes;
        std::string problem;
    } cases[] = {
        {head + "Uno.\nCuesta 5 €.\n", "línea 4, columna 10: el carácter € (U+20AC) no existe en la página de códigos "
                                       "437 del curso"},
        {head + "Dijo «hola».\n", "línea 3, columna 6: el carácter « (U+00AB) no se puede escribir con el teclado del "
                                  "disco"},
        {head + "Un \x07 pitido\n", "línea 3, columna 4: el carácter U+0007 no existe en la página de códigos 437 del "
                                    "curso"},
        {head + "cami\xF3n\n", "línea 3, columna 5: el byte 0xF3 no es texto UTF-8 (guarde el fichero como UTF-8)"},
        {"nivel 2, objetivo 100\nPrecio en €\ntexto\n",
         "línea 2, columna 11: el carácter € (U+20AC) no existe en la página de códigos 437 del curso"},
        {"nivel 2, objetivo 100\n\ntexto\n", "línea 2: falta el título del texto"},
        {head + "\n  \n", "no tiene texto que escribir (el texto empieza en la línea 3)"},
    };
    for (const Case& c : cases) {
        OwnText t = parse_own_text("a.txt", c.bytes);
        EXPECT_EQ(t.problem, c.problem) << c.bytes;
        // A refused file still carries the level read from its first line. Without it the menu
        // could not tell which level's list should show the refusal.
        EXPECT_EQ(t.level, 2) << "the level is known: the file is refused in its own level's menu";
    }
    // First lines just outside what is accepted: levels 1 and 4 around 2 and 3, targets 0 and
    // 1000, a part left out, a number in words, the two parts swapped. They leave the level at 0,
    // which stands for unknown.
    for (std::string first : {"nivel 1, objetivo 100", "nivel 4, objetivo 100", "nivel 2, objetivo 0",
                              "nivel 2, objetivo 1000", "nivel 2", "nivel dos, objetivo 100", "objetivo 100, nivel 2",
                              ""}) {
        OwnText t = parse_own_text("a.txt", first + "\nTítulo\ntexto\n");
        EXPECT_EQ(t.level, 0) << first;
        // Only the start of the message is compared, so its closing words may change without
        // touching this test.
        EXPECT_TRUE(t.problem.starts_with("línea 1: debe decir el nivel y el objetivo")) << first << ": " << t.problem;
    }
}

// Each disk's keyboard decides what a text may hold: º on Spain's, ° on the
// Latin American one.
TEST(OwnTexts, TheDisksKeyboardDecidesWhatCanBeTyped) {
    const std::string head = "nivel 2, objetivo 100\nTítulo\n";
    CourseSettings latam;
    latam.keyboard = KeyboardLayout::latam;
    const std::string ordinal = head + "el 1.º piso\n", degrees = head + "a 20 °C\n";
    // With no settings given, the parser judges by the default ones, whose keyboard has º and ç
    // but not °.
    EXPECT_EQ(parse_own_text("a.txt", ordinal).problem, "");
    EXPECT_EQ(parse_own_text("a.txt", ordinal, latam).problem,
              "línea 3, columna 6: el carácter º (U+00BA) no se puede escribir con el teclado del disco");
    EXPECT_EQ(parse_own_text("a.txt", degrees, latam).problem, "");
    EXPECT_EQ(parse_own_text("a.txt", degrees).problem,
              "línea 3, columna 6: el carácter ° (U+00B0) no se puede escribir con el teclado del disco");
    // The check takes one code page 437 byte, so the literal is converted first and its only byte
    // picked out.
    EXPECT_TRUE(disk_keyboard_types("¿"_cp[0], latam) && disk_keyboard_types("ç"_cp[0], CourseSettings{}));
    EXPECT_FALSE(disk_keyboard_types("ç"_cp[0], latam));
}

// ---- the folder, the menu, typing and the record -------------------------

struct OwnTextsRun : ::testing::Test {
    Harness h;
    // Kept as a constant because the last test compares the file with it byte by byte, to show
    // that a teacher's text leaves it untouched.
    static constexpr const char* free_disk = "KORVA-TEX\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nINICIAR\r\n";
    void SetUp() override {
        write_file("alumno.dat", free_disk);
        std::filesystem::create_directory("TEXTOS");
    }
    // The length in bytes is used as the number of cells, so text with accents must come already
    // converted to code page 437, where a character is one byte.
    bool shows(int row, int col, std::string_view text) { return h.text(row, col, static_cast<int>(text.size())) == text; }
    // The level run until its keys are used up, wherever that leaves it.
    void run(int level) {
        // A level may return by itself or still be waiting when the scripted keys run out, which
        // throws ScriptEnd. Both are good ends here, and the screen stays as it was for the
        // checks.
        try {
            run_level_unguarded(h.st, level);
        } catch (const ScriptEnd&) {
        }
    }
};

TEST_F(OwnTextsRun, FilesAreNamedByTheirPlaceInTheirLevelAndTheUnreadableReported) {
    write_file("TEXTOS/b.txt", "nivel 3, objetivo 200\nB\nbe\n");
    write_file("TEXTOS/a.txt", "nivel 2, objetivo 90\nA\na\n");
    write_file("TEXTOS/c.TXT", "nivel 3, objetivo 200\nC\nce €\n");
    write_file("TEXTOS/d.txt", "sin nivel\n");
    write_file("TEXTOS/notas.md", "nivel 2, objetivo 90\nNo\nno\n");  // not a .txt: not read
    // A folder whose name ends in .txt: it must come back as an entry with a problem, not stop the
    // reading of the files after it.
    std::filesystem::create_directory("TEXTOS/e.txt");
    write_file("TEXTOS/f.txt", "");
    Files files;
    std::vector<OwnText> all = read_own_texts(files, 1_loc);
    std::vector<std::string> got;
    // File, name and state joined by blanks. A file of unknown level gets no name, which leaves
    // two blanks in a row, as in "d.txt  refused".
    for (const OwnText& t : all) got.push_back(t.file + " " + t.name + " " + (t.problem.empty() ? "ok" : "refused"));
    // Places are counted within a level and a refused file uses one up: c.TXT is PROF3-02 although
    // it cannot be typed. Mending it later does not rename its neighbours. The suffix is matched
    // in capitals too.
    EXPECT_EQ(got, (std::vector<std::string>{"a.txt PROF2-01 ok", "b.txt PROF3-01 ok", "c.TXT PROF3-02 refused",
                                             "d.txt  refused", "e.txt  refused", "f.txt  refused"}));
    EXPECT_EQ(all[4].problem, "no se puede leer: no es un fichero normal o no se tiene permiso para leerlo");
    std::vector<std::string> level3;
    for (const OwnText& t : own_texts_of(all, 3)) level3.push_back(t.file);
    EXPECT_EQ(level3, (std::vector<std::string>{"b.txt", "c.TXT", "d.txt", "e.txt", "f.txt"}))
        << "a file of no known level is reported in both levels' menus";
    for (std::string name : {"PROF2-01", "PROF3-40"}) {
        // The name must keep to nine characters and hold no comma even with a two-digit place:
        // "PROF3-40" has eight.
        EXPECT_LE(name.size(), 9u);
        EXPECT_EQ(name.find(','), std::string::npos);
    }
    EXPECT_EQ(level_of_lesson("PROF2-01"), 2);
    EXPECT_EQ(level_of_lesson("PROF3-07"), 3);
    EXPECT_FALSE(marks_progress("PROF2-01")) << "a teacher's text leaves the student's place in the course";
}

TEST_F(OwnTextsRun, AGoodTextIsOfferedAfterTheCourseTypedAndRecordedABadOneSaysWhy) {
    const std::string model = "Hola, clase: hoy escribimos un texto propio.";
    // The text is split at the blank after "Hola, clase:" (index 12, which is dropped) and an
    // empty line put there. The parser must give back one blank, or the keys typed from model
    // further down would not match.
    write_file("TEXTOS/01-propio.txt", "nivel 2, objetivo 30\nMi texto propio\n" + model.substr(0, 12) + "\n\n" +
                                           model.substr(13) + "\n");
    // The sign ½ exists in code page 437 but has no key, so this file fails on the keyboard rule
    // and not on the code page one.
    write_file("TEXTOS/02-malo.txt", "nivel 2, objetivo 30\nMalo\nbien\nmal ½\n");
    const std::size_t course = speed_texts(2).size();

    // The menu: the course's texts, then the teacher's (scrolled into view), then Estadísticas.
    h.backend.keys({key::end, key::up, key::up});
    run(2);
    EXPECT_TRUE(shows(17, 5, two_digits(static_cast<int>(course) + 1) + " Mi texto propio"));
    EXPECT_TRUE(shows(17, 48, "objetivo  30 netas/min"));
    EXPECT_TRUE(shows(18, 5, two_digits(static_cast<int>(course) + 2) + " No se ofrece: 02-malo.txt"));
    EXPECT_TRUE(shows(19, 8, "Estad"));
    EXPECT_EQ(h.cell(17, 5).bg, 7) << "the teacher's text highlighted";
    EXPECT_EQ(h.text(6, 76, 1), "\x18") << "entries hidden above";
    EXPECT_TRUE(shows(6, 5, "02 ")) << "the first course text scrolled away";

    // The bad one chosen: why, with its file, line and character.
    h.backend.keys({key::end, key::up, key::enter});
    run(2);
    // The rows are joined with nothing between them, so a message that wraps inside the window is
    // broken up by its borders. That is why it is looked for in parts.
    std::string shown;
    for (int row = 1; row <= 25; ++row) shown += h.text(row, 1, 80);
    for (std::string_view part : {"TEXTOS/02-malo.txt: línea 4, columna 5: el carácter ½ (U+00BD)"_cp,
                                  "no se puede escribir con el teclado del disco"_cp, "TEXTO NO OFRECIDO"_cp})
        EXPECT_NE(shown.find(part), std::string::npos) << cp437_to_utf8(part) << "\n" << cp437_to_utf8(shown);

    // The good one typed at once: recorded under its name, the student's place kept.
    h.backend.keys({key::end, key::up, key::up, key::enter});
    h.backend.key(std::string(1, model[0]));
    // The minute passes after the first key, which starts the clock. The other 43 keys follow at
    // once, so the record is worked out from about 60 seconds.
    h.backend.idle(60);
    for (std::size_t i = 1; i < model.size(); ++i) h.backend.key(std::string(1, model[i]));
    h.backend.key(key::enter);
    run(2);
    Results r = compute_results({static_cast<int>(model.size()), 0, 60'005}, 10);
    // The whole file must equal this one record, which also shows that the two runs before it
    // wrote nothing.
    EXPECT_EQ(read_file("CURSO.INF"), lesson_record_bytes(lesson_record("07-03-26", "PROF2-01", r)));
    EXPECT_EQ(read_file("alumno.dat"), free_disk);
}

}  // namespace
}  // namespace korva::exercises
