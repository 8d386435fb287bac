// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "frame/startup.hpp"
#include "runtime/base/cp437.hpp"
#include "support/harness.hpp"
#include "support/run_error.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::read_file;
using testing::settings_file;
using testing::shows;
using testing::write_file;

// Row 24's first 45 columns, the leading blank included, stand for the whole startup screen; the
// expected text is exactly that long.
bool startup_screen_shown(const Harness& h) {
    return h.text(24, 1, 45) == " C - Colores    Pulse ENTER para continuar...";
}
bool level_table_open(const Harness& h) { return h.text(4, 15, 23) == "1 Ejercicios de teclado"; }

TEST(StartUp, FreshStartShowsTheStartupScreenAndTheTitle) {
    Harness h;
    h.backend.idle(3);  // the title plays its first texts; then the script ends
    EXPECT_EQ(h.run(), Harness::Stop::script_end);
    EXPECT_TRUE(startup_screen_shown(h));
    EXPECT_EQ(h.st.records.config.monitor_mode, "C");
    EXPECT_EQ(h.st.errors.history_flag, "N");
    EXPECT_EQ(h.st.errors.screen, ErrorScreen::startup);
    EXPECT_NO_THROW(h.con.move_cursor(25, 1)) << "the soft keys are hidden: row 25 is the screen's";
    EXPECT_EQ(h.text(2, 68, 10), "07-03-2026");
    // The rise prints its lowest text on row 19, columns 35-76, so any text there shows that the
    // title has begun.
    EXPECT_NE(h.text(19, 35, 42), std::string(42, ' ')) << "the title is playing";
    for (int col : {4, 15, 32}) EXPECT_EQ(h.cell(2, col).bg, 1) << "no title highlighted";
}

TEST(StartUp, AKeyEndsTheTitleAndOpensTheLevelTable) {
    // Enter, a letter and an arrow stand for keys in general. C is not among them, because it
    // opens the monitor choice instead of the level table.
    for (std::string key : {std::string(key::enter), std::string("x"), key::up}) {
        Harness h;
        h.backend.key(key);
        EXPECT_EQ(h.run(), Harness::Stop::script_end);
        EXPECT_EQ(h.st.errors.screen, ErrorScreen::main);
        EXPECT_TRUE(level_table_open(h));
        EXPECT_TRUE(shows(h.screen(), 2, 15, "Tabla Niveles", 0, 7));
        EXPECT_EQ(h.st.menu.last_key, key);
    }
}

TEST(StartUp, ReturnFromAModuleSkipsTheTitle) {
    Harness h;
    // A returning module hands back 555, then its level and parameter, here 2 and 60. No key is
    // scripted, so the table has to open by itself.
    h.st.common = {555, 2, 60};
    EXPECT_EQ(h.run(), Harness::Stop::script_end);
    EXPECT_TRUE(level_table_open(h));
    EXPECT_TRUE(shows(h.screen(), 2, 15, "Tabla Niveles", 0, 7));
    EXPECT_EQ(h.backend.paused_ms, 0) << "no title sequence";
    EXPECT_EQ(h.st.errors.history_flag, "");
    EXPECT_EQ(h.st.records.config.monitor_mode, "C") << "the settings are loaded once";
    EXPECT_EQ(h.st.errors.screen, ErrorScreen::main);
}

TEST(StartUp, DateTextIsDayMonthYear) {
    EXPECT_EQ(day_month_year("03-07-2026"), "07-03-2026");
    // 31 cannot be a month, so this pair proves that the first two fields change places and the
    // year stays.
    EXPECT_EQ(day_month_year("12-31-1999"), "31-12-1999");
}

TEST(StartUp, WithoutSettingsTheProgramEndsBeforeDrawing) {
    Harness h("C", false);
    write_file("alumno.dat", "KORVA-TEX\r\n");
    EXPECT_EQ(h.run(), Harness::Stop::fatal);
    EXPECT_EQ(h.fatal->code, 53);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(h.text(row, 1, 80), std::string(80, ' '));
}

TEST(StartUp, MissingStudentFileDoesNotMatter) {
    Harness h;
    h.backend.key(key::enter);
    EXPECT_EQ(h.run(), Harness::Stop::script_end);
    EXPECT_TRUE(level_table_open(h));
}

TEST(StartUp, AnErrorDuringTheTitleRestartsStartUp) {
    Harness h;
    int pauses = 0;
    h.backend.on_pause = [&] {
        // Only the first pause fails, so the title can play on after the restart. The file changes
        // to M just before the throw, so an M in the state afterwards can only come from a second
        // load.
        if (++pauses == 1) {
            write_file("mecgraph.ser", settings_file("M"));
            throw RunError(71, 900_loc);
        }
    };
    h.backend.idle(1).key("x");  // the first poll, then a key for the error screen
    h.backend.idle(1);           // the title again
    EXPECT_EQ(h.run(), Harness::Stop::script_end);
    EXPECT_EQ(h.st.records.config.monitor_mode, "M") << "settings loaded again";
    EXPECT_TRUE(startup_screen_shown(h));
    EXPECT_NE(h.text(15, 25, 30), " UNIDAD DE DISCO NO PREPARADA ") << "error window gone";

    // This run has no key for the error screen, so the script ends with the window still up. It
    // proves that the window's text appears at row 15, column 25, which gives the check for its
    // absence above its meaning.
    Harness seen;
    seen.backend.on_pause = [] { throw RunError(71, 900_loc); };
    seen.backend.idle(1);
    seen.run();
    EXPECT_EQ(seen.text(15, 25, 30), " UNIDAD DE DISCO NO PREPARADA ");
    EXPECT_EQ(seen.cell(15, 26).ch, 'U');
}

TEST(StartUp, COpensTheMonitorChoice) {
    for (const char* c : {"c", "C"}) {
        Harness h;
        h.backend.key(c);
        EXPECT_EQ(h.run(), Harness::Stop::script_end);
        EXPECT_TRUE(shows(h.screen(), 6, 1, "┌"_cp, 7, 0));
        EXPECT_TRUE(shows(h.screen(), 9, 14, "┘"_cp, 7, 0));
        EXPECT_TRUE(shows(h.screen(), 7, 2, " Color     ", 0, 7));
        EXPECT_TRUE(shows(h.screen(), 8, 3, "M", 7, 0)) << "drawn in the monochrome attributes";
        EXPECT_TRUE(shows(h.screen(), 8, 4, "onocromo ", 7, 0));
    }
}

TEST(StartUp, MonitorChoiceSavesOrLeavesTheFile) {
    struct Case {
        std::vector<std::string> keys;
        std::string saved_mode;
    } cases[] = {
        {{"m"}, "M"},
        {{"M"}, "M"},
        {{"c"}, "C"},
        {{key::down, key::enter}, "M"},
        {{key::left, key::right, key::enter}, "C"},  // Left and Right only beep here
        {{key::esc}, "C"},
    };
    for (const Case& c : cases) {
        Harness h("C");
        // This C opens the choice from the title; the case's own keys then go to the window, so a
        // case of c alone picks Color there.
        h.backend.key("C");
        for (const auto& k : c.keys) h.backend.key(k);
        h.run();
        // The whole file is compared, so after Esc it must still hold the settings for C that it
        // started with.
        EXPECT_EQ(read_file("mecgraph.ser"), settings_file(c.saved_mode));
        EXPECT_TRUE(level_table_open(h)) << "then the main menu";
        EXPECT_EQ(h.st.records.config.monitor_mode, c.saved_mode);
    }
}

}  // namespace
}  // namespace korva
