// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include <filesystem>
#include <new>

#include "errors/error_screen.hpp"
#include "runtime/base/cp437.hpp"
#include "support/harness.hpp"
#include "support/run_error.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::shows;

// Checks the error screens, the retries of a silent printer and what a run does when errors follow
// one another. The tests script the keys first, since the screen waits for one, then call
// show_error_screen, with_retry or the whole run and read the result from the screen, the returned
// Place and the error state. The field errors.screen decides nearly everything: it picks the
// start-up or the main variant, and with none set an error goes straight through. The values kept
// here are the place the program goes to next and the two message rows.
struct Shown {
    Place next;
    std::string row15, row16;
};

// The key has to be queued before the call, because the screen returns only after one. Rows 15 and
// 16 are read from column 25 over 46 cells, up to column 70, just inside the right border at 71.
Shown show(Harness& h, ErrorScreen variant, int code, const std::string& history_flag = "N") {
    h.st.errors.screen = variant;
    h.st.errors.history_flag = history_flag;
    h.backend.key(key::enter);
    Place next = show_error_screen(h.st, RunError(code, 321_loc));
    return {next, h.text(15, 25, 46), h.text(16, 25, 46)};
}

// Fills a message up to the 46 cells that show reads, so a comparison also proves the rest of the
// row blank. The text must not be longer than 46: the subtraction is unsigned and would wrap
// round.
std::string padded(std::string_view text) { return std::string(text) + std::string(46 - text.size(), ' '); }

TEST(ErrorScreen, MessagesOfBothVariants) {
    const std::string general = "COMPRUEBE LAS POSIBILIDADES DEL ERROR.";
    // The variants differ in small ways: codes 70 and 71 have a leading space at start-up, and
    // code 5 has a message of its own, on two rows, only on the main screen. Codes 24, 57 and 62
    // get the general text on both.
    struct Case {
        int code;
        std::string main_message, main_second, startup_message;
    } cases[] = {
        {71, "UNIDAD DE DISCO NO PREPARADA ", "", " UNIDAD DE DISCO NO PREPARADA "},
        {70, "DISCO PROTEGIDO CONTRA ESCRITURA", "", " DISCO PROTEGIDO CONTRA ESCRITURA"},
        {25, "IMPRESORA DESCONECTADA O SIN PAPEL", "", "IMPRESORA DESCONECTADA O SIN PAPEL"},
        {27, "IMPRESORA DESCONECTADA O SIN PAPEL", "", "IMPRESORA DESCONECTADA O SIN PAPEL"},
        {61, "ESPACIO INSUFUCIENTE EN DISCO", "", "ESPACIO INSUFUCIENTE EN DISCO"},
        {72, "ERROR FATAL DE DISCO", "", "ERROR FATAL DE DISCO"},
        {5, std::string("ERROR DE DISPOSITIVO GRAFICO ó"_cp), " FICHERO DE TEXTOS INCORRECTO", general},
        {11, "DIVISION POR CERO IMPOSIBLE RESULTADOS", "", "DIVISION POR CERO IMPOSIBLE RESULTADOS"},
        {53, "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA", "", "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA"},
        {24, general, "", general},
        {57, general, "", general},
        {62, general, "", general},
    };
    for (const Case& c : cases) {
        // A new Harness for each variant, so no row can be left over from the screen before.
        Harness main_screen;
        Shown m = show(main_screen, ErrorScreen::main, c.code);
        EXPECT_EQ(m.row15, padded(c.main_message)) << c.code;
        EXPECT_EQ(m.row16, padded(c.main_second)) << c.code;
        EXPECT_EQ(m.next, Place::menu_bar_loop);

        Harness startup;
        Shown s = show(startup, ErrorScreen::startup, c.code);
        EXPECT_EQ(s.row15, padded(c.startup_message)) << c.code;
        EXPECT_EQ(s.row16, padded("")) << c.code;
        EXPECT_EQ(s.next, Place::start_up_restart);
    }
}

TEST(ErrorScreen, MissingLessonFileWhileTheHistoryIsOpened) {
    Harness h;
    // The flag "S" changes the text for code 53: a missing file then means that no lesson has been
    // recorded yet. The screen sets the flag back to "N", so a later 53 gets its ordinary message.
    Shown s = show(h, ErrorScreen::main, 53, "S");
    EXPECT_EQ(s.row15, padded("IMPOSIBLE!  NO EXISTE NINGUNA LECCION GRABADA"));
    EXPECT_EQ(h.st.errors.history_flag, "N");
}

TEST(ErrorScreen, WindowLabelsNumbersAndColours) {
    Harness h;
    h.st.records.config.monitor_mode = "C";
    h.st.errors.screen = ErrorScreen::main;
    h.backend.key(key::up);  // any key continues, an arrow too
    EXPECT_EQ(show_error_screen(h.st, RunError(71, 1234_loc)), Place::menu_bar_loop);
    const Screen& s = h.screen();
    EXPECT_TRUE(shows(s, 7, 10, "╔"_cp, 14, 1));
    EXPECT_TRUE(shows(s, 18, 71, "╝"_cp, 14, 1));
    EXPECT_TRUE(shows(s, 7, 30, "[ TRATAMIENTO DE ERRORES ]", 14, 1));
    EXPECT_TRUE(shows(s, 9, 15, "ERROR N.:", 14, 1));
    EXPECT_TRUE(shows(s, 11, 15, "ERROR L.:", 14, 1));
    EXPECT_TRUE(shows(s, 13, 15, "MODULO  :", 14, 1));
    EXPECT_TRUE(shows(s, 15, 15, "MENSAJE :", 14, 1));
    // Numbers are printed with a blank on either side, so the text starts at column 25 and the
    // first digit stands in 26.
    EXPECT_TRUE(shows(s, 9, 25, " 71 ", 15, 1)) << "digits in columns 26-27";
    EXPECT_TRUE(shows(s, 11, 25, " 1234 ", 15, 1));
    EXPECT_TRUE(shows(s, 13, 25, "KORVATEX.EXE", 15, 1));
    EXPECT_TRUE(shows(s, 15, 25, "UNIDAD DE DISCO NO PREPARADA ", 15, 1));
    // Colour 31 is 15 plus 16, the part that makes it blink.
    EXPECT_TRUE(shows(s, 17, 12, "Pulsa (ENTER)", 31, 1));
}

TEST(ErrorScreen, MonochromeKeepsTheBlinkOnBlack) {
    Harness h("M");
    h.st.records.config.monitor_mode = "M";
    h.st.errors.screen = ErrorScreen::startup;
    h.backend.key("x");
    show_error_screen(h.st, RunError(71, 1_loc));
    // Where the colour screen has 15 on 1, this one has 7 on 0; the prompt below keeps its 31 and
    // changes only the background.
    EXPECT_TRUE(shows(h.screen(), 15, 25, " UNIDAD DE DISCO NO PREPARADA ", 7, 0));
    EXPECT_TRUE(shows(h.screen(), 17, 12, "Pulsa (ENTER)", 31, 0));
}

// A device that never answers, or answers after some failures.
struct Device {
    int failures_left;  // -1: never answers
    int attempts = 0;
    void operator()() {
        ++attempts;
        // The first test stops at -1 without counting down, so such a device fails for good.
        // Device{10} throws on ten calls and returns on the eleventh.
        if (failures_left < 0 || failures_left-- > 0) throw RunError(24, 77_loc);
    }
};

TEST(PrinterRetries, TwentyFourSilentRetriesThenTheQuestion) {
    Harness h;
    h.st.errors.screen = ErrorScreen::main;
    // One answer for each question: "s", accepted in lower case too, starts a second round, and
    // "N" ends it.
    h.backend.keys({"s", key::enter, "N", key::enter});
    Device device{-1};
    try {
        with_retry(timeout_retry(h.st), [&] { device(); });
        FAIL() << "the refusal should let the error through";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, 24);
    }
    EXPECT_EQ(device.attempts, 50) << "25 attempts, question, 25 more, question";
    // The last character is the answer typed, still on the screen after the refusal.
    EXPECT_EQ(h.text(20, 15, 44), "IMPRESORA NO PREPARADA, INTENTO NUEVAMENTE N");
    // A refusal sets the count back to zero, so the next time-out would start a full round.
    EXPECT_EQ(h.st.errors.printer_retries, 0);
    EXPECT_FALSE(h.st.errors.in_error);
}

TEST(PrinterRetries, OnlyAnExactYesRetries) {
    // "SI", an empty answer and "n" all count as a refusal, so each leaves after a single round of
    // 25 attempts.
    for (std::vector<std::string> answer : {std::vector<std::string>{"S", "I"}, {}, {"n"}}) {
        Harness h;
        h.st.errors.screen = ErrorScreen::main;
        for (const auto& k : answer) h.backend.key(k);
        h.backend.key(key::enter);
        Device device{-1};
        EXPECT_THROW(with_retry(timeout_retry(h.st), [&] { device(); }), RunError);
        EXPECT_EQ(device.attempts, 25);
    }
}

TEST(PrinterRetries, TheCountCarriesOverASuccessfulRetry) {
    Harness h;
    h.st.errors.screen = ErrorScreen::main;
    Device first{10};
    with_retry(timeout_retry(h.st), [&] { first(); });
    EXPECT_EQ(first.attempts, 11);
    // Success does not clear the count: ten failures stay in it after the eleventh attempt went
    // through.
    EXPECT_EQ(h.st.errors.printer_retries, 10);

    h.backend.keys({"n", key::enter});
    Device later{-1};
    EXPECT_THROW(with_retry(timeout_retry(h.st), [&] { later(); }), RunError);
    // The question comes at the 25th failure counted, and 10 were there already: 14 more are
    // silent and the 15th asks.
    EXPECT_EQ(later.attempts, 15) << "the question comes at the 15th of the later time-outs";
}

TEST(PrinterRetries, WithoutAnErrorScreenATimeOutIsAnOrdinaryError) {
    // A new state has no error screen chosen, so the first time-out is thrown on without a retry
    // or a question.
    Harness h;
    Device device{-1};
    EXPECT_THROW(with_retry(timeout_retry(h.st), [&] { device(); }), RunError);
    EXPECT_EQ(device.attempts, 1);
}

TEST(ErrorState, AnErrorWhileTheErrorScreenRunsEndsTheProgram) {
    Harness h;
    h.platform.command_error = 72;
    h.backend.keys({key::left, "s"});  // "Sistema DOS" fails: the error screen shows
    h.backend.fail(71);                 // and its key wait fails too
    EXPECT_EQ(h.run(Place::enter_main_menu), Harness::Stop::fatal);
    // The fatal error is the second one, 71 from the key wait, not the 72 that brought up the
    // screen.
    EXPECT_EQ(h.fatal->code, 71);
}

TEST(ErrorState, IsClearedWhenTheScreenContinues) {
    Harness h;
    h.platform.command_error = 72;
    // Each Enter leaves an error screen. If in_error stayed set after the first, the second
    // failing command would end the run as fatal instead of showing its own screen.
    h.backend.keys({key::left, "s", key::enter, "f", "s", key::enter});
    h.backend.fail(71);  // at the bar: a new error, shown again
    EXPECT_EQ(h.run(Place::enter_main_menu), Harness::Stop::script_end);
    EXPECT_EQ(h.text(9, 25, 4), " 71 ");
    // Proves that the second "s" really reached the command again after the first failure.
    EXPECT_EQ(h.platform.commands.size(), 2u);
}

TEST(ErrorScreen, EscOnTheStartupVariantEndsTheProgramWithTheReport) {
    const struct {
        ErrorScreen variant;
        std::string key;
        Place next;
    } cases[] = {
        {ErrorScreen::startup, key::esc, Place::end_with_report},
        {ErrorScreen::startup, key::enter, Place::start_up_restart},
        {ErrorScreen::startup, "q", Place::start_up_restart},
        {ErrorScreen::startup, "\x03", Place::start_up_restart},
        {ErrorScreen::startup, key::up, Place::start_up_restart},
        {ErrorScreen::main, key::esc, Place::menu_bar_loop},
    };
    // Esc ends the program only on the start-up variant; on the main one it goes back to the bar,
    // as the other keys do.
    for (const auto& c : cases) {
        Harness h;
        h.st.errors.screen = c.variant;
        h.backend.key(c.key);
        EXPECT_EQ(show_error_screen(h.st, RunError(53, 410_loc)), c.next) << static_cast<int>(c.variant);
    }
}

TEST(ErrorState, EscLeavesAStartUpThatFailsAgainAndAgain) {
    // The settings file goes away during the title: every restart fails to
    // load it; other keys go round again, Esc ends with that error's report.
    Harness h;
    int pauses = 0;
    h.backend.on_pause = [&] {
        // Only the first pause fails, with 71. The restarts after it fail by themselves, because
        // the file is gone.
        if (++pauses == 1) {
            std::filesystem::remove("mecgraph.ser");
            throw RunError(71, 900_loc);
        }
    };
    // The first key answers the screen for 71 and each of the next two a restart that failed; Esc
    // answers the third.
    h.backend.idle(1).keys({"x", key::enter, "s", key::esc});
    EXPECT_EQ(h.run(), Harness::Stop::fatal);
    EXPECT_TRUE(h.backend.script_done()) << "three restarts failed before the Esc";
    // The report is for the latest error, 53 from loading the settings, not for the 71 that
    // started it all.
    EXPECT_EQ(h.fatal->code, 53);
    EXPECT_EQ(h.fatal->location, loc::load_configuration);
}

TEST(ErrorState, MemoryThatCannotBeHadIsError7OnTheScreenInForce) {
    // On the start-up error screen, from the title.
    {
        Harness h;
        h.backend.on_pause = [] { throw std::bad_alloc(); };
        h.backend.idle(1);
        EXPECT_EQ(h.run(), Harness::Stop::script_end);
        EXPECT_EQ(h.text(9, 25, 3), " 7 ");
        EXPECT_EQ(h.text(11, 25, 5), " 500 ");
        EXPECT_EQ(h.text(15, 25, 38), "COMPRUEBE LAS POSIBILIDADES DEL ERROR.");
    }
    // On the main error screen, from a command.
    {
        Harness h;
        h.platform.command_out_of_memory = true;
        h.backend.keys({key::left, "s"});
        // The run stops because the script has no more keys, with the error screen waiting, and
        // not because the error was fatal.
        EXPECT_EQ(h.run(Place::enter_main_menu), Harness::Stop::script_end);
        EXPECT_EQ(h.text(9, 25, 3), " 7 ");
        EXPECT_EQ(h.text(11, 25, 5), " 500 ");
        EXPECT_FALSE(h.fatal.has_value());
    }
    // With no error screen yet: the program ends with error 7.
    {
        Harness h;
        h.platform.command_out_of_memory = true;
        // Entering at the DOS shell skips the screens that would choose an error variant, so
        // nothing can show the error and it ends the run.
        EXPECT_EQ(h.run(Place::dos_shell), Harness::Stop::fatal);
        EXPECT_EQ(h.fatal->code, 7);
        EXPECT_EQ(h.fatal->location, loc::allocation);
    }
}

}  // namespace
}  // namespace korva
