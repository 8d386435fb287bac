// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "runtime/base/cp437.hpp"
#include "support/harness.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::expect_runs;
using testing::refusal;
using testing::read_file;
using testing::settings_file;
using testing::shows;
using testing::write_file;


// The six lines of "mecgraph.ser".
std::string settings(std::string adapter, std::string penalty, std::string message, std::string mode) {
    // The third line is fixed at " 0 " and the fourth is empty, so a test that compares whole
    // files also checks that a save keeps them. Numbers are passed with their blanks, since the
    // comparison is byte for byte: " 10 " has a blank in the sign place, "-3 " has the minus
    // there.
    return adapter + "\r\n" + penalty + "\r\n 0 \r\n\r\n" + message + "\r\n" + mode + "\r\n";
}

// From the main menu (level table open): Esc to the bar, "c" opens the
// configuration pull-down, then `keys`.
Harness::Stop run_configuration(Harness& h, std::initializer_list<std::string> keys) {
    // Keys are queued before the run, because run() plays them and comes back when they are used
    // up. The screen is then what the program shows while it waits for its next key; with an empty
    // list that is the open pull-down.
    h.backend.keys({key::esc, "c"});
    h.backend.keys(keys);
    return h.run(Place::enter_main_menu);
}

// The same, on to the "Modificar" submenu of Actualizar.
Harness::Stop run_modify(Harness& h, std::initializer_list<std::string> keys) {
    h.backend.keys({key::esc, "c", "a"});
    h.backend.keys(keys);
    return h.run(Place::enter_main_menu);
}

// The highlight is compared with its colours, 0 on 7, which are the same in both monitor modes.
// The entry below is compared as text only, because after a change to monochrome it stands in 7 on
// 0 instead of 11 and 14 on 1.
bool submenu_waits_on_first_entry(const Harness& h) {
    return shows(h.screen(), 12, 61, " Gráficos   "_cp, 0, 7) && h.text(13, 62, 10) == "Errores   ";
}


TEST(ConfigurationMenu, PullDownUnderItsTitle) {
    Harness h;
    run_configuration(h, {});
    EXPECT_TRUE(shows(h.screen(), 3, 31, "┌"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 6, 44, "┘"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 4, 32, " Visualizar ", 0, 7));
    EXPECT_TRUE(shows(h.screen(), 5, 33, "A", 11, 1));
    EXPECT_TRUE(shows(h.screen(), 5, 34, "ctualizar ", 14, 1));
    EXPECT_TRUE(shows(h.screen(), 4, 50, "╔"_cp, 15, 2)) << "credits panel drawn";

    Harness esc;
    run_configuration(esc, {key::esc, key::f1});
    EXPECT_EQ(esc.text(17, 53, 11), "Pulse INTRO") << "Esc leads to the menu bar, which took F1";
    EXPECT_TRUE(shows(esc.screen(), 2, 32, "Configuración"_cp, 0, 7));

    Harness left;
    // Right is refused and leaves the pull-down where it is, so the Left that follows still starts
    // from Configuración and reaches the title before it.
    run_configuration(left, {key::right, key::left});
    EXPECT_EQ(left.backend.tones, std::vector<Tone>{refusal}) << "no title right of Configuración";
    EXPECT_EQ(left.text(4, 15, 23), "1 Ejercicios de teclado") << "Left opens the level table";
}

TEST(ConfigurationDisplay, LayoutInColourAndMonochrome) {
    // One corner and 22 bars fill columns 5 to 27, so the title starts at 28. The row ends with
    // the corner at 78, which is also where the sides end: 1 + 72 + 1 cells starting at column 5.
    const std::string frame_top = std::string("╔"_cp) + std::string(22, '\xCD');  // up to the title
    for (bool mono : {false, true}) {
        Harness h(mono ? "M" : "C");
        run_configuration(h, {"v"});  // the script ends while the display waits for its key
        // The same list of runs serves both modes, and the flag tells expect_runs which one is on;
        // only the monitor value differs in its text. The two number labels have 27 characters
        // against 28 for the others, so their values start at column 34 with the sign place, and
        // the digits still line up at 35.
        expect_runs(h,
                    {
                        {3, 2, std::string(77, '\xC4'), 7, 1},
                        {4, 1, "    ", 15, 1},
                        {4, 5, frame_top, 15, 1},
                        {4, 28, "[ C O N F I G U R A C I O N ]", 14, 1},
                        {4, 78, std::string("╗"_cp), 15, 1},
                        {5, 5, std::string("║"_cp) + std::string(72, ' ') + std::string("║"_cp), 15, 1},
                        {20, 5, std::string("╚"_cp) + std::string(72, '\xCD') + std::string("╝"_cp), 15, 1},
                        {5, 3, "  ", 0, 0, true},
                        {20, 3, "  ", 0, 0, true},
                        {21, 3, std::string(73, ' '), 0, 0, true},
                        {21, 76, "     ", 15, 1},
                        {22, 1, std::string(80, ' '), 15, 1},
                        {11, 7, "CURSO DE MECANOGRAFIA ... : ", 14, 1},
                        {13, 7, "ADAPTADOR GRAFICO (H/V).. : ", 14, 1},
                        {15, 7, "PENALIZACION DE ERRORES . :", 14, 1},  // its blank is the sign place
                        {17, 7, "MENSAJE DE ERROR (6-50) . :", 14, 1},
                        {19, 7, "MONITOR (Color/Monocromo) : ", 14, 1},
                        {11, 35, "APRENDIZAJE", 15, 1},
                        {13, 35, "Hercules", 15, 1},
                        {15, 34, " 10 ", 15, 1},
                        {17, 34, " 20 ", 15, 1},
                        {19, 35, mono ? "Monocromo" : "Color", 15, 1},
                    },
                    mono);
    }
}

TEST(ConfigurationDisplay, ValuesAsLoaded) {
    // The display takes the letters in either case and shows numbers outside the ranges of the
    // entries, such as 250 or 51, as they are. A letter it doesn't know, "X" or "Z", appears as
    // blanks rather than as a default.
    struct Case {
        std::string file;
        std::string adapter, penalty, message, monitor;  // as shown
    } cases[] = {
        {settings("s", " 7.5 ", " 6 ", "c"), "Hercules", " 7.5 ", " 6 ", "Color    "},
        {settings("n", "-5 ", " 50 ", "m"), "VGA     ", "-5 ", " 50 ", "Monocromo"},
        {settings("N", " 0 ", " 5 ", "C"), "VGA     ", " 0 ", " 5 ", "Color    "},
        {settings("X", " 250 ", " 51 ", "Z"), "        ", " 250 ", " 51 ", "         "},
    };
    for (const Case& c : cases) {
        Harness h;
        // The file has to be written after the Harness is made, which brings a settings file of
        // its own: other tests here read settings_file("C") without writing it.
        write_file("mecgraph.ser", c.file);
        run_configuration(h, {"v"});
        EXPECT_EQ(h.text(13, 35, 8), c.adapter) << c.file;
        EXPECT_EQ(h.text(15, 34, static_cast<int>(c.penalty.size())), c.penalty) << c.file;
        EXPECT_EQ(h.text(17, 34, static_cast<int>(c.message.size())), c.message) << c.file;
        EXPECT_EQ(h.text(19, 35, 9), c.monitor) << c.file;
        EXPECT_EQ(read_file("mecgraph.ser"), c.file) << "showing changes nothing";
    }
}

TEST(ConfigurationDisplay, ViewModeErasesOnAnyKeyAndReopensThePullDown) {
    for (std::string key : {std::string("x"), key::esc, key::up}) {
        Harness h;
        run_configuration(h, {"v", key});
        // Below the pull-down, whose bottom edge is row 6, the display's area is blank up to
        // column 49; the credits panel begins at 50. The next two checks cover what lies beside
        // these windows: row 22 under the panel, and the 30 columns left of the pull-down.
        for (int row = 7; row <= 22; ++row)
            EXPECT_TRUE(shows(h.screen(), row, 1, std::string(49, ' '), 15, 0)) << "row " << row;
        EXPECT_TRUE(shows(h.screen(), 22, 50, std::string(31, ' '), 15, 0));
        EXPECT_TRUE(shows(h.screen(), 4, 1, std::string(30, ' '), 15, 0));
        EXPECT_TRUE(shows(h.screen(), 13, 50, "║"_cp, 15, 2)) << "credits panel";
        EXPECT_TRUE(shows(h.screen(), 4, 32, " Visualizar ", 0, 7)) << "pull-down open again, first entry";
        // The rule on row 3 ran from column 2 to 78. The reopened pull-down covers 31 to 44 with
        // its top edge, which leaves 29 cells before it and 34 after.
        EXPECT_TRUE(shows(h.screen(), 3, 2, std::string(29, '\xC4'), 7, 1)) << "the rule stays";
        EXPECT_TRUE(shows(h.screen(), 3, 45, std::string(34, '\xC4'), 7, 1)) << "the rule stays";
    }
}

TEST(ConfigurationDisplay, UpdateModeOpensModificarOnTheDisplay) {
    Harness h;
    run_configuration(h, {"a"});
    EXPECT_TRUE(shows(h.screen(), 15, 7, "PENALIZACION DE ERRORES . :", 14, 1)) << "display stays";
    // The top edge is checked in three pieces from column 60: two cells of frame, nine of caption
    // up to 70, three of frame up to 73. The bottom corners on row 16 confirm the width and leave
    // rows 12 to 15 for four entries.
    EXPECT_TRUE(shows(h.screen(), 11, 60, "╔═"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 11, 62, "Modificar", 15, 1));
    EXPECT_TRUE(shows(h.screen(), 11, 71, "══╗"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 16, 60, "╚"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 16, 73, "╝"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 12, 58, "  ", 0, 0)) << "shadow";
    EXPECT_TRUE(shows(h.screen(), 17, 58, std::string(13, ' '), 0, 0)) << "shadow";
    EXPECT_TRUE(submenu_waits_on_first_entry(h));
    const char* rest[] = {"rrores    ", "nf. Error ", "onitor    "};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(shows(h.screen(), 13 + i, 62, std::string(1, "EIM"[i]), 11, 1));
        EXPECT_TRUE(shows(h.screen(), 13 + i, 63, rest[i], 14, 1));
    }
}

TEST(ModifyMenu, EachActionSavesTheFile) {
    // A hand-written file, so that every save shows in the bytes.
    const std::string hand_written = "N\r\n   10\r\n 0 \r\n\r\n20\r\nC\r\n";
    // The hand-written numbers, "   10" and "20", don't have the single blank on each side that a
    // save gives them, so even choosing the value already set changes the bytes to " 10 " and " 20
    // ". `shown` is longer than the new value where blanks must have replaced the old one: ten
    // cells for a key choice, sixteen for a typed number.
    struct Case {
        std::vector<std::string> keys;  // in the submenu
        std::string file;
        int row;
        std::string shown;  // at row, column 35
    } cases[] = {
        {{"g", "h"}, settings("S", " 10 ", " 20 ", "C"), 13, "Hercules  "},
        {{"g", "v"}, settings("N", " 10 ", " 20 ", "C"), 13, "VGA       "},  // unchanged, still saved
        {{"G", "V"}, settings("N", " 10 ", " 20 ", "C"), 13, "VGA       "},
        {{"e", "-", "3", key::enter}, settings("N", "-3 ", " 20 ", "C"), 15, "-3              "},
        {{"e", "7", ".", "5", key::enter}, settings("N", " 7.5 ", " 20 ", "C"), 15, "7.5             "},
        {{"i", "4", "0", key::enter}, settings("N", " 10 ", " 40 ", "C"), 17, "40              "},
        {{"m", "m"}, settings("N", " 10 ", " 20 ", "M"), 19, "Monocromo "},
        {{"m", "c"}, settings("N", " 10 ", " 20 ", "C"), 19, "Color     "},
        {{key::down, key::down, key::down, key::enter, "M"}, settings("N", " 10 ", " 20 ", "M"), 19, "Monocromo "},
    };
    for (const Case& c : cases) {
        Harness h;
        write_file("mecgraph.ser", hand_written);
        h.backend.keys({key::esc, "c", "a"});
        for (const auto& k : c.keys) h.backend.key(k);
        EXPECT_EQ(h.run(Place::enter_main_menu), Harness::Stop::script_end);
        EXPECT_EQ(read_file("mecgraph.ser"), c.file) << c.keys[0];
        EXPECT_EQ(h.text(c.row, 35, static_cast<int>(c.shown.size())), c.shown) << c.keys[0];
        EXPECT_TRUE(submenu_waits_on_first_entry(h)) << "the submenu runs again from its first entry";
        EXPECT_TRUE(h.backend.tones.empty() || c.keys[0] == key::down);
    }
}

TEST(ModifyMenu, TwoActionsInARowAndEscBackToThePullDown) {
    Harness h;
    // The second save must carry the first change as well, so the file ends with both the N from
    // "g", "v" and the 33. Esc comes only after both actions, each of which returned to the
    // submenu.
    run_modify(h, {"g", "v", "i", "3", "3", key::enter, key::esc});
    EXPECT_EQ(read_file("mecgraph.ser"), settings("N", " 10 ", " 33 ", "C"));
    EXPECT_TRUE(shows(h.screen(), 4, 32, " Visualizar ", 0, 7)) << "configuration pull-down again";
    EXPECT_EQ(h.text(15, 7, 28), std::string(28, ' ')) << "the main screen was drawn: the display is gone";
    EXPECT_TRUE(shows(h.screen(), 2, 32, "Configuración"_cp, 0, 7));

    Harness again;
    run_modify(again, {key::esc, "v"});
    EXPECT_EQ(again.text(17, 34, 4), " 20 ");
    EXPECT_EQ(again.text(13, 35, 8), "Hercules");

    Harness moved;
    run_modify(moved, {key::left});
    EXPECT_EQ(moved.text(4, 15, 23), "1 Ejercicios de teclado") << "Left opens the level table";
    EXPECT_TRUE(shows(moved.screen(), 2, 15, "Tabla Niveles", 0, 7));
}

TEST(ModifyMenu, KeyChoicesRefuseOtherKeys) {
    struct Case {
        std::string entry;
        // Esc is among the refused keys, so a choice can't be abandoned once begun, and so are
        // letters that belong to the other choice. Extended keys are refused even when their scan
        // code equals a valid letter: Up is 72, the code of "H", and F9 is 67, the code of "C".
        std::vector<std::string> refused;
        std::string chosen;
        int row;
        std::string shown;
    } cases[] = {
        {"g", {"x", key::up, "c", key::enter, key::esc, "@"}, "h", 13, "Hercules"},
        {"m", {"h", key::down, "v", key::f(9) /* scan code 67, "C" */}, "M", 19, "Monocromo"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.backend.keys({key::esc, "c", "a", c.entry});
        for (const auto& k : c.refused) h.backend.key(k);
        h.run(Place::enter_main_menu);
        EXPECT_EQ(h.backend.tones, std::vector<Tone>(c.refused.size(), refusal)) << c.entry;
        EXPECT_EQ(read_file("mecgraph.ser"), settings_file("C")) << "nothing saved while the choice waits";
        // The mark blinks in colour 31 on the display's background; the old value is blanked.
        EXPECT_TRUE(shows(h.screen(), c.row, 35, "\x16", 31, 1));
        EXPECT_TRUE(shows(h.screen(), c.row, 36, std::string(10, ' '), 15, 1));

        Harness chosen;
        chosen.backend.keys({key::esc, "c", "a", c.entry});
        for (const auto& k : c.refused) chosen.backend.key(k);
        chosen.backend.key(c.chosen);
        chosen.run(Place::enter_main_menu);
        EXPECT_EQ(chosen.text(c.row, 35, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_TRUE(submenu_waits_on_first_entry(chosen));
    }
}

TEST(ModifyMenu, TheMarkBlinksInMonochromeToo) {
    Harness h("M");
    run_modify(h, {"g"});
    // Monochrome turns 15 into 7 and the background into 0, but the mark keeps 31, which is 15
    // plus 16 for blinking; turned into 7 it would stand still.
    EXPECT_TRUE(shows(h.screen(), 13, 35, "\x16", 31, 0));
    EXPECT_TRUE(shows(h.screen(), 13, 36, std::string(10, ' '), 7, 0));
}

TEST(ModifyMenu, NumberEntriesTestTheirRange) {
    // A penalty may be negative or a fraction but not zero, and 100 passes where 100.5 doesn't; a
    // message value runs from 6 to 50, fractions included. Only the number at the start of the
    // text counts: "  12x" gives 12, while "abc" and an empty entry hold none and are refused. A
    // fraction is saved without its leading zero, 0.001 as " .001 ".
    struct Case {
        std::string entry;  // "e" penalty, "i" error message
        std::string typed;
        bool accepted;
        std::string saved;  // the line in the file when accepted
    } cases[] = {
        {"e", "0", false, ""},      {"e", "", false, ""},         {"e", "abc", false, ""},
        {"e", "100", true, " 100 "}, {"e", "100.5", false, ""},   {"e", "-3", true, "-3 "},
        {"e", "  12x", true, " 12 "}, {"e", "0.001", true, " .001 "},
        {"i", "6", true, " 6 "},    {"i", "50", true, " 50 "},    {"i", "5.9", false, ""},
        {"i", "51", false, ""},     {"i", "", false, ""},         {"i", "6.5", true, " 6.5 "},
    };
    for (const Case& c : cases) {
        Harness h;
        h.backend.keys({key::esc, "c", "a", c.entry});
        for (char ch : c.typed) h.backend.key(std::string(1, ch));
        h.backend.key(key::enter);
        h.run(Place::enter_main_menu);
        const int row = c.entry == "e" ? 15 : 17;
        const std::string what = c.entry + " " + c.typed;
        if (c.accepted) {
            EXPECT_TRUE(h.backend.tones.empty()) << what;
            std::string file = c.entry == "e" ? settings("S", c.saved, " 20 ", "C") : settings("S", " 10 ", c.saved, "C");
            EXPECT_EQ(read_file("mecgraph.ser"), file) << what;
            EXPECT_TRUE(submenu_waits_on_first_entry(h)) << what;
        } else {
            EXPECT_EQ(h.backend.tones, std::vector<Tone>{refusal}) << what;
            EXPECT_EQ(read_file("mecgraph.ser"), settings_file("C")) << what << ": nothing saved";
            // The loaded settings are checked besides the file, since a refused number kept in
            // memory would be written by the next save.
            EXPECT_EQ(h.st.records.config.error_penalty, 10) << what;
            EXPECT_EQ(h.st.records.config.error_message, 20) << what;
            // The entry starts again on 16 blank cells.
            EXPECT_TRUE(shows(h.screen(), row, 35, std::string(16, ' '), 15, 1)) << what;
            EXPECT_EQ(h.screen().cursor_row, row);
            EXPECT_EQ(h.screen().cursor_col, 35);
            EXPECT_TRUE(h.screen().cursor_visible) << what;
        }
    }
}

TEST(ModifyMenu, ARefusedNumberIsTypedAgain) {
    Harness h;
    run_modify(h, {"e", "0", key::enter, "1", "0", "1", key::enter, "2", "5", key::enter});
    EXPECT_EQ(h.backend.tones, (std::vector<Tone>{refusal, refusal}));
    EXPECT_EQ(read_file("mecgraph.ser"), settings("S", " 25 ", " 20 ", "C"));
    EXPECT_EQ(h.text(15, 35, 16), "25" + std::string(14, ' '));
}

TEST(ModifyMenu, ANumberEntryTakesAtMostSixteenCharacters) {
    Harness typed;
    typed.backend.keys({key::esc, "c", "a", "i"});
    // Fourteen zeros, 17 and 99 make 18 characters. The first sixteen read as 17, inside the
    // range; if the two nines got in, the value would be 1799 and refused.
    for (char ch : std::string("000000000000001799")) typed.backend.key(std::string(1, ch));
    typed.backend.key(key::enter);
    typed.run(Place::enter_main_menu);
    EXPECT_EQ(typed.backend.tones, (std::vector<Tone>{refusal, refusal})) << "the 17th and 18th keys beep";
    EXPECT_EQ(typed.text(17, 35, 17), "0000000000000017 ");
    EXPECT_TRUE(shows(typed.screen(), 17, 51, " ", 15, 1)) << "nothing runs on across the display";
    EXPECT_EQ(read_file("mecgraph.ser"), settings("S", " 10 ", " 17 ", "C"));
}

TEST(ModifyMenu, LoadedValuesOutOfRangeAreKeptUntilTyped) {
    // Both numbers lie outside what the entries accept, 0 for the penalty and 5 for the message.
    // Each action may replace its own value only; choosing the colour mode already set even gives
    // the same bytes back.
    const std::string odd = settings("S", " 0 ", " 5 ", "C");
    for (std::string entry : {"g", "m", "e"}) {
        Harness h;
        write_file("mecgraph.ser", odd);
        if (entry == "e")
            run_modify(h, {"e", "9", key::enter});
        else
            run_modify(h, {entry, entry == "g" ? "v" : "c"});
        std::string expected = entry == "g"   ? settings("N", " 0 ", " 5 ", "C")
                               : entry == "m" ? odd
                                              : settings("S", " 9 ", " 5 ", "C");
        EXPECT_EQ(read_file("mecgraph.ser"), expected) << entry;
        EXPECT_TRUE(h.backend.tones.empty()) << entry;
    }
    Harness typed;
    write_file("mecgraph.ser", odd);
    run_modify(typed, {"i", "5", key::enter});
    EXPECT_EQ(typed.backend.tones, std::vector<Tone>{refusal}) << "only a typed value meets the test";
}

TEST(ModifyMenu, ANewMonitorModeGovernsOnlyWhatIsDrawnNext) {
    Harness h("C");
    run_modify(h, {"m", "m"});
    // The setting changes at once, while the screen keeps its earlier colours until a part is
    // drawn again. A mixed screen is therefore the expected result: the display in 15 and 14 on 1,
    // the submenu entries in 7 on 0.
    EXPECT_EQ(h.st.records.config.monitor_mode, "M");
    EXPECT_TRUE(shows(h.screen(), 19, 35, "Monocromo", 15, 1)) << "shown in the colour already set";
    EXPECT_TRUE(shows(h.screen(), 19, 7, "MONITOR (Color/Monocromo) : ", 14, 1)) << "nothing redrawn";
    EXPECT_TRUE(shows(h.screen(), 5, 5, "║"_cp, 15, 1));
    EXPECT_TRUE(shows(h.screen(), 13, 62, "Errores    ", 7, 0)) << "the entries drawn again are monochrome";
    EXPECT_TRUE(shows(h.screen(), 12, 61, " Gráficos   "_cp, 0, 7)) << "the highlight is direct";

    Harness after;
    run_modify(after, {"m", "m", key::esc});
    EXPECT_TRUE(shows(after.screen(), 1, 35, "[ KORVA-TEX ]", 7, 0)) << "the main screen redrawn in monochrome";
    EXPECT_TRUE(shows(after.screen(), 3, 31, "┌"_cp, 7, 0));
}

}  // namespace
}  // namespace korva
