// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "runtime/base/cp437.hpp"
#include "support/harness.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::refusal;
using testing::shows;


// From the main menu, the level table is open; Left opens the Files menu.
Harness::Stop run_files(Harness& h, std::initializer_list<std::string> keys) {
    // Left is queued ahead of the caller's keys, so the keys of each test start in the open Files
    // menu. A test that needs the bar or the level table has to queue its own keys instead.
    h.backend.key(key::left);
    h.backend.keys(keys);
    return h.run(Place::enter_main_menu);
}

// Finds the highlight by colour alone: entries 1 to 5 lie in rows 4 to 8, and the first with
// background 7 at column 3 is the answer. The result is 0 when none of the five cells has that
// background.
int files_highlight(const Harness& h) {
    for (int i = 1; i <= 5; ++i)
        if (h.cell(3 + i, 3).bg == 7) return i;
    return 0;
}

// Compares the 31 characters of the question at row 13, from column 25, and ignores colours, which
// the dialog test checks separately.
bool quit_dialog_open(const Harness& h) { return h.text(13, 25, 31) == "Desea Abandonar KORVA-TEX (S/N)"; }

TEST(FilesMenu, WindowAndEntries) {
    Harness h;
    run_files(h, {});
    EXPECT_TRUE(shows(h.screen(), 3, 2, "┌"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 9, 24, "┘"_cp, 7, 1));
    // The highlighted entry has one colour pair across all 21 inner columns, initial letter
    // included. The plain entries below need two checks each, since their initial has its own
    // colour.
    EXPECT_TRUE(shows(h.screen(), 4, 3, " Fichero de alumno   ", 0, 7));
    const char* rest[] = {"onsultar lecciones", "istado de ficheros", "istema DOS        ", "erminar           "};
    for (int i = 0; i < 4; ++i) {
        // The literal is indexed for the initial, so i = 0 puts C at row 5, column 4, and
        // "onsultar lecciones" follows from column 5.
        EXPECT_TRUE(shows(h.screen(), 5 + i, 4, std::string(1, "CLST"[i]), 11, 1));
        EXPECT_TRUE(shows(h.screen(), 5 + i, 5, std::string(rest[i]) + " ", 14, 1));
    }
}

TEST(QuitDialog, FromTerminarAndDeclined) {
    Harness h;
    run_files(h, {"t"});
    EXPECT_TRUE(quit_dialog_open(h));
    EXPECT_TRUE(shows(h.screen(), 13, 25, "Desea Abandonar KORVA-TEX (S/N)", 31, 1));
    EXPECT_TRUE(shows(h.screen(), 12, 20, "╔"_cp, 15, 1));
    EXPECT_TRUE(shows(h.screen(), 14, 61, "╝"_cp, 15, 1));

    Harness declined;
    // Enter, Esc and y are each refused with one tone and leave the dialog open; only then does n
    // close it. A y taken as yes would end the run before the menu came back.
    run_files(declined, {"t", key::enter, key::esc, "y", "n"});
    EXPECT_EQ(declined.backend.tones, (std::vector<Tone>{refusal, refusal, refusal}));
    EXPECT_FALSE(quit_dialog_open(declined));
    // The 25 blanks cover columns 25 to 49 and stop just short of column 50, where the credits
    // panel's border is drawn again.
    EXPECT_TRUE(shows(declined.screen(), 13, 25, std::string(25, ' '), 15, 0)) << "dialog erased";
    EXPECT_EQ(files_highlight(declined), 1) << "the Files menu opens again on its first entry";
    EXPECT_TRUE(shows(declined.screen(), 13, 50, "║"_cp, 15, 2)) << "credits panel drawn again";
}

TEST(QuitDialog, YesClearsTheScreenAndEnds) {
    for (const char* yes : {"S", "s"}) {
        Harness h;
        // Stop::ended tells a program that finished by itself from one that merely ran out of
        // scripted keys.
        EXPECT_EQ(run_files(h, {"t", yes}), Harness::Stop::ended);
        for (int row = 1; row <= 25; ++row) EXPECT_TRUE(shows(h.screen(), row, 1, std::string(80, ' '), 7, 0));
    }
}

TEST(QuitDialog, EscAtTheBarKeepsTheHighlightedTitle) {
    Harness h;
    // The first Esc closes the level table, Right moves the bar from title 2 to title 3, and the
    // second Esc opens the dialog. run_files would not do here, because its Left opens the Files
    // menu.
    h.backend.keys({key::esc, key::right, key::esc});
    h.run(Place::enter_main_menu);
    EXPECT_TRUE(quit_dialog_open(h));

    Harness declined;
    declined.backend.keys({key::esc, key::right, key::esc, "N"});
    declined.run(Place::enter_main_menu);
    EXPECT_FALSE(quit_dialog_open(declined));
    EXPECT_TRUE(shows(declined.screen(), 2, 32, "Configuración"_cp, 0, 7));
    EXPECT_EQ(declined.st.menu.bar_selection, 3);
}

TEST(StudentMenu, OpensOverTheFilesMenu) {
    Harness h;
    run_files(h, {"f"});
    // The box spans rows 7 to 11 and columns 15 to 28, which leaves three entry rows, 8 to 10, and
    // overlaps the lower right of the Files box.
    EXPECT_TRUE(shows(h.screen(), 7, 15, "┌"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 11, 28, "┘"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 8, 16, " Introducir ", 0, 7));
    EXPECT_TRUE(shows(h.screen(), 9, 17, "V", 11, 1));
    EXPECT_TRUE(shows(h.screen(), 10, 17, "A", 11, 1));
    EXPECT_TRUE(shows(h.screen(), 4, 3, " Fichero de alumno   ", 0, 7)) << "the Files box stays visible";
}

TEST(StudentMenu, EscReopensTheFilesMenuWithoutChoosing) {
    Harness h;
    run_files(h, {"f", key::esc});
    EXPECT_EQ(files_highlight(h), 1);
    // Introducir begins at column 17 of row 8, inside the overlap, so other text there shows that
    // the Files box was redrawn over the submenu.
    EXPECT_NE(h.text(8, 17, 10), "Introducir") << "the submenu is not opened again";
    EXPECT_FALSE(h.st.menu.reopen_student_menu);
}

TEST(StudentMenu, AChoiceComesBackToTheSubmenu) {
    Harness h;
    // Written before the run, so that the file already exists when v is handled.
    testing::write_file("alumno.dat", "KORVA-TEX\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    run_files(h, {"f", "v", key::enter});  // "Visualizar", then its key
    EXPECT_TRUE(h.st.menu.reopen_student_menu);
    EXPECT_TRUE(shows(h.screen(), 8, 16, " Introducir ", 0, 7)) << "submenu open again, first entry";
}

TEST(StudentMenu, LeftBeepsAndRightOpensTheLevelTable) {
    Harness h;
    run_files(h, {"f", key::left});
    // Exactly one tone is expected, so the Left that run_files sends first has to be silent.
    EXPECT_EQ(h.backend.tones, (std::vector<Tone>{refusal}));
    EXPECT_EQ(h.text(8, 17, 10), "Introducir");

    Harness right;
    run_files(right, {"f", key::right});
    EXPECT_EQ(right.text(4, 15, 23), "1 Ejercicios de teclado");
    EXPECT_TRUE(shows(right.screen(), 2, 15, "Tabla Niveles", 0, 7));
    // Row 8 lies below the level table's box, which ends at row 7, so this shows that the submenu
    // was erased and not just covered.
    EXPECT_NE(right.text(8, 17, 10), "Introducir");
}

TEST(DosShell, ClearsShowsTheHintRunsTheShellAndReturnsToTheBar) {
    Harness h;
    run_files(h, {"s"});
    // Comparing the whole vector also checks that the shell was started once and no more.
    ASSERT_EQ(h.platform.commands, std::vector<std::string>{""});
    EXPECT_TRUE(shows(h.screen(), 2, 4, "Ficheros", 0, 7)) << "back at the bar with Ficheros highlighted";
    EXPECT_NE(h.text(4, 4, 17), "Fichero de alumno") << "no pull-down open";

    // Look at the screen as the shell starts: this shell ends the script.
    struct StopAtShell : testing::FakePlatform {
        // Throwing leaves run_program before it can redraw anything, so the screen stays as it was
        // when the shell was called.
        void run_command(std::string_view, Location) override { throw ScriptEnd{}; }
    };
    Harness seen;
    StopAtShell shell;
    // The state borrows the harness's console and files but takes this platform, so the test calls
    // run_program itself and has to send the opening Left too.
    State st(seen.con, seen.files, shell);
    seen.backend.keys({key::left, "s"});
    try {
        run_program(st, Place::enter_main_menu);
    } catch (const ScriptEnd&) {
    }
    EXPECT_TRUE(shows(seen.screen(), 1, 1, "Teclee EXIT y pulse (INTRO) para volver a KORVA-TEX ", 7, 0));
    // Row 2 normally holds the title bar, so blanks here show that the screen was cleared before
    // the hint was written.
    EXPECT_TRUE(shows(seen.screen(), 2, 1, std::string(80, ' '), 7, 0));
}

TEST(DosShell, AFailedShellGoesToTheErrorScreenAndThenTheBar) {
    Harness h;
    h.platform.command_error = 53;
    run_files(h, {"s"});
    EXPECT_EQ(h.text(15, 25, 43), "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA");
    Harness after;
    after.platform.command_error = 53;
    // Enter leaves the error screen, and F1 then opens the help window, whose closing prompt is
    // read below.
    run_files(after, {"s", key::enter, key::f1});
    EXPECT_EQ(after.text(17, 53, 11), "Pulse INTRO") << "the bar took F1";
}

}  // namespace
}  // namespace korva
