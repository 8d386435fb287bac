// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "frame/menus.hpp"
#include "runtime/base/cp437.hpp"
#include "support/harness.hpp"
#include "ui/primitives.hpp"
#include "ui/pulldown.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::refusal;
using testing::shows;

// Sounds when a move arrives at an end as well as when a key presses against it. It differs from
// refusal, so the tone lists show which of the two happened.
const Tone limit{300, 0.5};

// Samples the first column of each title in row 2 (4, 15 and 32) and returns the number of the
// first one with background 7, or 0 if none is highlighted.
int highlighted_title(const Harness& h) {
    for (int i = 0; i < 3; ++i)
        if (h.cell(2, std::array{4, 15, 32}[i]).bg == 7) return i + 1;
    return 0;
}

// The level table is open after entering the main menu; Esc reaches the bar.
Harness::Stop run_from_main_menu(Harness& h, std::initializer_list<std::string> keys) {
    h.backend.key(key::esc);
    h.backend.keys(keys);
    return h.run(Place::enter_main_menu);
}

// This and the next helper read the first entry's text in row 4. They ignore colours, so they hold
// wherever the highlight stands in the menu.
bool files_menu_open(const Harness& h) { return h.text(4, 4, 17) == "Fichero de alumno"; }
bool level_table_open(const Harness& h) { return h.text(4, 15, 23) == "1 Ejercicios de teclado"; }

// The bar starts on title 2 of 3, so a single step already reaches an end. Left then Right gives
// one limit tone for arriving at title 1 and none for coming back to title 2. Capital K and M act
// like Left and Right, while small k and m do nothing and stay silent.
TEST(MenuBar, RightAndLeftMoveTheHighlightAndSoundAtTheEnds) {
    struct Case {
        std::vector<std::string> keys;  // pressed at the bar, from "Tabla Niveles"
        int title;
        std::vector<Tone> tones;
    } cases[] = {
        {{key::left}, 1, {limit}},
        {{key::left, key::left}, 1, {limit, limit}},
        {{key::left, key::right}, 2, {limit}},
        {{key::right}, 3, {limit}},
        {{key::right, key::right}, 3, {limit, limit}},
        {{"K"}, 1, {limit}},
        {{"M"}, 3, {limit}},
        {{"k", "m"}, 2, {}},
        {{key::up, key::down, "H"}, 2, {refusal, refusal, refusal}},
        {{"P"}, 2, {}},
    };
    for (const Case& c : cases) {
        // A new harness for each case keeps tones and highlight from carrying over into the next.
        Harness h;
        h.backend.key(key::esc);
        for (const auto& k : c.keys) h.backend.key(k);
        EXPECT_EQ(h.run(Place::enter_main_menu), Harness::Stop::script_end);
        EXPECT_EQ(highlighted_title(h), c.title);
        EXPECT_EQ(h.backend.tones, c.tones);
        // Moving along the bar must not open a menu, even when the highlight lands on title 1.
        EXPECT_FALSE(files_menu_open(h));
    }
}

TEST(MenuBar, LettersAndReducedExtendedKeysOpenTheirTitles) {
    // Letters work in either case. Enter opens title 2 because that title is highlighted when Esc
    // leaves the level table.
    struct Case {
        std::string key;
        int title;
    } cases[] = {{"f", 1}, {"F", 1}, {"t", 2}, {"T", 2}, {"c", 3}, {"C", 3},
                 {key::f(9), 3} /* scan code 67 is "C" */, {key::shift_f(1), 2} /* 84 is "T" */,
                 {key::enter, 2}};
    for (const Case& c : cases) {
        Harness h;
        run_from_main_menu(h, {c.key});
        // On failure the key's last byte is printed as a number, since extended keys have no
        // readable text. back() needs a key that is not empty.
        EXPECT_EQ(h.st.menu.bar_selection, c.title) << int(c.key.back());
        EXPECT_EQ(highlighted_title(h), c.title);
        // Title 3 must leave both of these menus closed.
        EXPECT_EQ(files_menu_open(h), c.title == 1);
        EXPECT_EQ(level_table_open(h), c.title == 2);
    }
}

TEST(MenuBar, HelpWindowAndItsRemoval) {
    Harness h;
    run_from_main_menu(h, {key::f1});
    EXPECT_TRUE(shows(h.screen(), 12, 17, "╔"_cp, 14, 1));
    EXPECT_TRUE(shows(h.screen(), 18, 67, "╝"_cp, 14, 1));
    EXPECT_TRUE(shows(h.screen(), 13, 22, "Seleccione mediante las flechas del cursor", 15, 1));
    EXPECT_TRUE(shows(h.screen(), 14, 22, "la opción deseada y pulse (INTRO), o bien,"_cp, 15, 1));
    EXPECT_TRUE(shows(h.screen(), 15, 22, "introduzca el primer caracter de la opción"_cp, 15, 1));
    EXPECT_TRUE(shows(h.screen(), 16, 22, "a seleccionar.", 15, 1));
    EXPECT_TRUE(shows(h.screen(), 17, 53, "Pulse INTRO", 31, 1));

    Harness closed;
    // The x and the Esc arrive while the window is open and must not close it; the Enter does.
    run_from_main_menu(closed, {key::f1, "x", key::esc, key::enter});
    EXPECT_TRUE(closed.backend.tones.empty()) << "keys other than Enter are dropped silently";
    // The 33 blanks run from column 17 to 49, up to the credits panel's border at column 50.
    EXPECT_TRUE(shows(closed.screen(), 12, 17, std::string(33, ' '), 14, 0)) << "help area black";
    EXPECT_TRUE(shows(closed.screen(), 13, 50, "║"_cp, 15, 2)) << "credits panel drawn again";
    EXPECT_EQ(highlighted_title(closed), 2);
}

// Entry 1 is highlighted at the start. Down to entry 2 is silent, the next Down reaches entry 3
// and sounds the limit, and a third stays there and sounds it again. Capital P acts as Down.
TEST(Pulldown, DownAndUpWithTheLimitTone) {
    struct Case {
        std::vector<std::string> keys;  // in the level table, from entry 1
        int entry;
        std::vector<Tone> tones;
    } cases[] = {
        {{key::down}, 2, {}},
        {{key::down, key::down}, 3, {limit}},
        {{key::down, key::down, key::down}, 3, {limit, limit}},
        {{key::up}, 1, {limit}},
        {{key::down, key::up}, 1, {limit}},
        {{"P", "P"}, 3, {limit}},
    };
    for (const Case& c : cases) {
        Harness h;
        for (const auto& k : c.keys) h.backend.key(k);
        h.run(Place::enter_main_menu);
        // All three rows are checked, so a highlight left behind on the old entry fails the test
        // as well as a missing one.
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(h.cell(3 + i, 14).bg, i == c.entry ? 7 : 1) << "entry " << i;
        EXPECT_EQ(h.backend.tones, c.tones);
    }
}

TEST(Pulldown, EntriesAreDrawnPlainAndHighlighted) {
    Harness h;
    // One Down moves the highlight to entry 2, so a single screen shows entry 1 redrawn plain and
    // entry 2 highlighted. Each fills the 28 columns between the borders.
    h.backend.key(key::down);
    h.run(Place::enter_main_menu);
    EXPECT_TRUE(shows(h.screen(), 4, 14, " ", 14, 1));
    EXPECT_TRUE(shows(h.screen(), 4, 15, "1", 11, 1));
    EXPECT_TRUE(shows(h.screen(), 4, 16, " Ejercicios de teclado    ", 14, 1));
    EXPECT_TRUE(shows(h.screen(), 5, 14, " 2 Ejercicios Velocidad I   ", 0, 7));
    EXPECT_TRUE(shows(h.screen(), 3, 13, "┌"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 7, 42, "┘"_cp, 7, 1));
}

TEST(Pulldown, FirstLetterChoosesAndStaysHighlighted) {
    Harness h;
    // run_pulldown is called directly here, without the main menu that would otherwise come first,
    // so the test fills in the state by hand. entry_count has to agree with the entries listed.
    h.st.records.config.monitor_mode = "C";
    h.st.menu.menu_entries = {"Fichero de alumno  ", "Consultar lecciones", "Listado de ficheros", "Sistema DOS        ",
                         "Terminar           "};
    h.st.menu.entry_count = 5;
    struct Case {
        std::string key;
        int result;
    } cases[] = {{"c", 2}, {key::f(9), 2}, {"t", 5}, {"l", 3}};
    for (const Case& c : cases) {
        h.backend.key(c.key);
        // The arguments are the row and column of the box's corner, so entry n is found at row 3 +
        // n, column 3.
        MenuChoice choice = run_pulldown(h.st, 3, 2);
        // An empty moved_to means that the menu ended with a choice or Esc and not with a switch
        // to another title.
        EXPECT_FALSE(choice.moved_to);
        EXPECT_EQ(choice.entry, c.result);
        EXPECT_EQ(h.cell(3 + c.result, 3).bg, 7);
        // Row 4 holds entry 1, so this checks that the highlight has left it when another entry is
        // chosen.
        EXPECT_EQ(h.cell(4, 3).bg, c.result == 1 ? 7 : 1);
    }
    // The x matches no initial and leaves the menu open; Esc then closes it with entry 0, which
    // stands for no choice.
    h.backend.keys({"x", key::esc});
    MenuChoice choice = run_pulldown(h.st, 3, 2);
    EXPECT_FALSE(choice.moved_to);
    EXPECT_EQ(choice.entry, 0);
}

TEST(Pulldown, FourthCharacterMatching) {
    Harness h;
    h.st.records.config.monitor_mode = "C";
    // The letters sit in the fourth character, after three blanks. A space therefore matches the
    // first character of all three entries, and the first entry wins whether the flag is on or
    // off.
    h.st.menu.menu_entries = {"   C:   ", "   A:   ", "   B:   "};
    h.st.menu.entry_count = 3;
    struct Case {
        bool fourth;
        std::string key;
        int result;
    } cases[] = {{true, "a", 2}, {true, "B", 3}, {true, " ", 1}, {false, " ", 1}};
    for (const Case& c : cases) {
        // The flag is part of the shared state and lasts from one call to the next, so each case
        // sets it.
        h.st.menu.match_fourth_char = c.fourth;
        h.backend.key(c.key);
        MenuChoice choice = run_pulldown(h.st, 7, 8);
        EXPECT_FALSE(choice.moved_to);
        EXPECT_EQ(choice.entry, c.result) << c.key;
    }
    h.st.menu.match_fourth_char = false;
    // Had the a matched, the result would be entry 2, so the Enter that takes entry 1 tells the
    // two apart.
    h.backend.keys({"a", key::enter});
    MenuChoice choice = run_pulldown(h.st, 7, 8);
    EXPECT_FALSE(choice.moved_to);
    EXPECT_EQ(choice.entry, 1) << "without fourth-character matching, a matches nothing";
}

TEST(Pulldown, HelpKeepsTheCurrentEntry) {
    Harness h;
    // The Enter only closes the help and does not choose entry 2. If the help reset the highlight
    // to entry 1, the last Down would stop at row 5 instead of row 6.
    h.backend.keys({key::down, key::f1, key::enter, key::down});
    h.run(Place::enter_main_menu);
    EXPECT_EQ(h.cell(6, 14).bg, 7) << "the Down after the help moves from entry 2 to entry 3";
}

// Starting at title 2, a switch to either side is silent, unlike the same move on the bar. Left in
// the Files menu has nowhere to go and gives the refusal tone, not the limit tone.
TEST(Pulldown, LeftAndRightSwitchTitles) {
    struct Case {
        std::vector<std::string> keys;  // from the level table
        int title;
        std::vector<Tone> tones;
    } cases[] = {
        {{key::left}, 1, {}},
        {{key::left, key::left}, 1, {refusal}},
        {{key::left, key::right}, 2, {}},
        {{key::right}, 3, {}},
    };
    for (const Case& c : cases) {
        Harness h;
        for (const auto& k : c.keys) h.backend.key(k);
        h.run(Place::enter_main_menu);
        EXPECT_EQ(h.st.menu.bar_selection, c.title);
        EXPECT_EQ(highlighted_title(h), c.title);
        EXPECT_EQ(files_menu_open(h), c.title == 1);
        EXPECT_EQ(h.backend.tones, c.tones);
    }
}

TEST(Pulldown, EscAfterASwitchReturnsToTheBar) {
    Harness h;
    // Left and Right leave the level table open again after two switches. Esc must then lead to
    // the bar and not back through the menus visited before.
    h.backend.keys({key::left, key::right, key::esc, key::f1});
    h.run(Place::enter_main_menu);
    EXPECT_EQ(h.text(17, 53, 11), "Pulse INTRO") << "the bar took F1, so Esc led to the bar";
    EXPECT_EQ(highlighted_title(h), 2);
}

TEST(Pulldown, SwitchingBackAndForthDoesNotPileUpCallers) {
    Harness shallow;
    // The baseline already includes one switch each way, so the frames that both moves need are
    // counted before the long run is compared with it.
    shallow.backend.keys({key::left, key::right});
    shallow.run(Place::enter_main_menu);
    std::uintptr_t depth_of_one = shallow.backend.stack_high - shallow.backend.stack_low;

    Harness h;
    // 2,000 switches: a caller kept per switch would add at least a return
    // address each: 16,000 bytes or more, far past the 256 allowed below.
    for (int i = 0; i < 1000; ++i) h.backend.keys({key::left, key::right});
    EXPECT_EQ(h.run(Place::enter_main_menu), Harness::Stop::script_end);
    // Without this check, a run that stopped early would keep its stack small and pass for the
    // wrong reason.
    EXPECT_TRUE(h.backend.script_done());
    // Each Left and Right pair ends where it began, so the level table must be open after all
    // 1,000 pairs.
    EXPECT_TRUE(level_table_open(h));
    EXPECT_LE(h.backend.stack_high - h.backend.stack_low, depth_of_one + 256);
}

}  // namespace
}  // namespace korva
