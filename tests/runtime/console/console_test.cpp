// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "runtime/console/console.hpp"
#include "runtime/base/cp437.hpp"
#include "support/headless.hpp"
#include "support/run_error.hpp"
#include "runtime/console/key_texts.hpp"

namespace korva {
namespace {

// Drives a Console over a headless backend and checks what reaches the screen, the keyboard side
// and the speaker. Each TEST_F gets a new fixture: it scripts keys, pastes, idle polls or the
// clock on the backend, calls the console, then looks at screen cells, the cursor or the recorded
// tones. Rows and columns count from 1 on a screen of 25 by 80, and column 81 means a full row
// whose wrap is still pending. The soft-key line shows at first, so tests that use row 25 hide it
// beforehand.
struct ConsoleTest : ::testing::Test {
    HeadlessBackend backend;
    // Must stay below backend: members are built in the order of declaration, and the console is
    // constructed from it.
    Console con{backend};
    const Screen& screen() const { return con.screen(); }
    std::pair<int, int> cursor() const { return {screen().cursor_row, screen().cursor_col}; }
};

TEST(Cp437, LiteralsAreConvertedAtCompileTime) {
    static_assert("ñ"_cp == "\xA4");
    // The ó takes two bytes in UTF-8, so the source text has 14 bytes; 13 shows that each letter
    // has become a single byte.
    static_assert("Configuración"_cp.size() == 13);
    static_assert("─│┌┐└┘═║╔╗╚╝█"_cp == "\xC4\xB3\xDA\xBF\xC0\xD9\xCD\xBA\xC9\xBB\xC8\xBC\xDB");
    static_assert("→←↑↓◄"_cp == "\x1A\x1B\x18\x19\x11");
    EXPECT_EQ(cp437_to_utf8("\xA4\x61\xDB\x10"), "ña█►");
    // The snowman has no place in code page 437 and becomes the substitute given; with 0 as the
    // substitute, as in the next line, it is dropped.
    EXPECT_EQ(utf8_to_cp437("Pérez ☃", '?'), "P\x82rez ?");
    EXPECT_EQ(utf8_to_cp437("a☃b", 0), "ab");
}

TEST(Cp437, EveryCodeRoundTripsThroughItsGlyph) {
    for (int code = 1; code < 255; ++code) {
        if (code == 0x20) continue;
        std::string text(1, static_cast<char>(code));
        // Goes from code to glyph and back, so two codes that shared one glyph would fail here:
        // the way back could give only one of them.
        EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(text)), text) << "code " << code;
    }
}

TEST_F(ConsoleTest, PrintWrapsAShortTextThatDoesNotFitToTheNextRow) {
    // From column 75 six cells are left, 75 to 80. Six characters fit, seven to 80 move whole to
    // the next row, and longer text starts where it is: 90 characters fill 6 cells on row 3, 80 on
    // row 4 and 4 on row 5, leaving the cursor in column 5.
    struct Case {
        int col;
        int length;
        int first_row, first_col;  // where the text begins
        int end_row, end_col;      // cursor afterwards
    } cases[] = {
        {75, 6, 3, 75, 3, 81},    // fits exactly: stays, cursor past the row end
        {75, 7, 4, 1, 4, 8},      // does not fit: starts on the next row
        {75, 80, 4, 1, 4, 81},    // a whole row: next row
        {75, 90, 3, 75, 5, 5},    // longer than a row: written from the cursor, wrapping
    };
    for (const Case& c : cases) {
        // Wipes the previous case's text, which would otherwise satisfy or spoil the checks on
        // single cells.
        con.clear_screen();
        con.move_cursor(3, c.col);
        std::string text(static_cast<std::size_t>(c.length), 'x');
        con.print_text(text);
        EXPECT_EQ(screen().at(c.first_row, c.first_col).ch, 'x') << c.length;
        // The blank to the left proves that the text begins here and not earlier; column 1 has no
        // left neighbour to look at.
        if (c.first_col > 1) {
            EXPECT_EQ(screen().at(c.first_row, c.first_col - 1).ch, ' ') << c.length;
        }
        EXPECT_EQ(cursor(), std::make_pair(c.end_row, c.end_col)) << c.length;
    }
}

TEST_F(ConsoleTest, LineEndAfterAFullRowAdvancesOnce) {
    con.move_cursor(5, 1);
    // The 80 characters leave the cursor in column 81 of row 5. The line end uses up that pending
    // wrap, so the cursor goes to row 6 and not to row 7.
    con.print_text(std::string(80, 'a'), true);
    EXPECT_EQ(cursor(), std::make_pair(6, 1));
}

TEST_F(ConsoleTest, LineEndOnTheBottomRowScrollsUp) {
    con.hide_soft_keys();
    con.move_cursor(1, 1);
    con.print_text("top");
    con.move_cursor(25, 1);
    // Set after "top" was printed, so the colour checked on the new bottom row can only come from
    // the scroll.
    con.set_colour(14, 1);
    con.print_text("last", true);
    // The scroll moves each row up by one: "last" goes from row 25 to row 24 and "top" leaves the
    // screen.
    EXPECT_EQ(row_text(screen(), 24, 1, 4), "last");
    EXPECT_EQ(row_text(screen(), 1, 1, 3), "   ");
    EXPECT_EQ(screen().at(25, 1).bg, 1) << "the new row is blank in the current colour";
    EXPECT_EQ(cursor(), std::make_pair(25, 1));
}

TEST_F(ConsoleTest, TextOfSeveralRowsAtTheBottomScrollsAsItIsWritten) {
    con.hide_soft_keys();
    con.move_cursor(22, 1);
    con.print_text("kept");
    con.move_cursor(25, 75);
    // 6 cells on row 25, two whole rows, then 4: the screen scrolls three times.
    con.print_text(std::string(6, 'a') + std::string(80, 'b') + std::string(80, 'c') + "dddd");
    // Three scrolls take "kept" from row 22 to row 19 and the first six cells from row 25 to row
    // 22.
    EXPECT_EQ(row_text(screen(), 19, 1, 4), "kept");
    EXPECT_EQ(row_text(screen(), 22, 75, 6), "aaaaaa");
    EXPECT_EQ(row_text(screen(), 23, 1, 80), std::string(80, 'b'));
    EXPECT_EQ(row_text(screen(), 24, 1, 80), std::string(80, 'c'));
    EXPECT_EQ(row_text(screen(), 25, 1, 5), "dddd ");
    EXPECT_EQ(cursor(), std::make_pair(25, 5));
}

TEST_F(ConsoleTest, FullBottomRowWithoutLineEndDoesNotScroll) {
    con.hide_soft_keys();
    con.move_cursor(1, 1);
    con.print_text("top");
    con.move_cursor(25, 1);
    // Writing the last cell leaves the wrap pending instead of scrolling at once. A full-screen
    // picture depends on this: otherwise its first row would be lost.
    con.print_text(std::string(80, 'z'));
    EXPECT_EQ(row_text(screen(), 1, 1, 3), "top");
    EXPECT_EQ(screen().at(25, 80).ch, 'z');
}

TEST_F(ConsoleTest, RowTwentyFiveIsUsableOnlyAfterHidingTheSoftKeys) {
    try {
        con.move_cursor(25, 1);
        FAIL() << "row 25 accepted while the soft-key line shows";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, 5);
    }
    con.hide_soft_keys();
    con.move_cursor(25, 1);
    con.print_text("ok");
    EXPECT_EQ(row_text(screen(), 25, 1, 2), "ok");
}

TEST_F(ConsoleTest, ArgumentsOutOfRangeAreErrorFive) {
    con.hide_soft_keys();
    // Runs one operation and turns its outcome into a number: the code of the RunError, or 0 when
    // none was thrown.
    auto code_of = [&](auto operation) {
        try {
            operation();
        } catch (const RunError& e) {
            return e.code;
        }
        return 0;
    };
    EXPECT_EQ(code_of([&] { con.move_cursor(0, 1); }), 5);
    EXPECT_EQ(code_of([&] { con.move_cursor(26, 1); }), 5);
    EXPECT_EQ(code_of([&] { con.move_cursor(1, 81); }), 5);
    EXPECT_EQ(code_of([&] { con.set_colour(32); }), 5);
    // The first argument is left empty, so the error can only come from the background. 16 is
    // refused, while 15 is accepted and masked, as a later test shows.
    EXPECT_EQ(code_of([&] { con.set_colour(std::nullopt, 16); }), 5);
    EXPECT_EQ(code_of([&] { con.play_tone(36, 1); }), 5);
    // An empty text has no first character to give a code for, which counts as a bad argument.
    EXPECT_EQ(code_of([&] { code_of_first("", 7_loc); }), 5);
    // Column 80.5 is the telling value: rounded half up it would be 81, past the last column and
    // an error.
    EXPECT_EQ(code_of([&] { con.move_cursor(round_even(24.5), round_even(80.5)); }), 0)
        << "24.5 and 80.5 round to 24 and 80";
}

TEST_F(ConsoleTest, NumbersHandedOverAreRoundedHalfToEven) {
    struct Case {
        // A half goes to the even neighbour, so 2.5 goes down to 2 and 3.5 up to 4; other
        // fractions go to the nearest number.
        double value;
        int rounded;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {1.4999, 1}, {14.5, 14}, {15.5, 16}};
    for (const Case& c : cases) EXPECT_EQ(round_even(c.value), c.rounded) << c.value;
    con.move_cursor(round_even(2.5), round_even(3.5));
    EXPECT_EQ(cursor(), std::make_pair(2, 4));
    con.set_colour(round_even(14.5), round_even(1.5));
    EXPECT_EQ(con.foreground(), 14);
    EXPECT_EQ(con.background(), 2);
}

// Rows, columns and colours are whole numbers: a number is rounded before it
// reaches the console, never cut to one by a conversion.
template <class Row, class Col>
concept moves_to = requires(Console& con, Row row, Col col) {
    // Asks only whether the call compiles. An int parameter alone would accept a double and drop
    // its fraction, so the asserts below demand that the floating-point forms are refused.
    con.move_cursor(row, col);
};
template <class Fg, class Bg>
concept colours_with = requires(Console& con, Fg fg, Bg bg) {
    con.set_colour(fg, bg);
};
template <class Fg>
concept foreground_with = requires(Console& con, Fg fg) {
    con.set_colour(fg);
};
// Each argument is tried as a double by itself, so a guard on one of the two positions is not
// enough.
static_assert(moves_to<int, int> && !moves_to<double, int> && !moves_to<int, double> && !moves_to<float, float>);
static_assert(colours_with<int, int> && !colours_with<double, int> && !colours_with<int, double>);
static_assert(foreground_with<int> && !foreground_with<double> && !foreground_with<float>);

TEST_F(ConsoleTest, BackgroundKeepsOnlyItsLowThreeBits) {
    // 15 is 1111 in binary; its low three bits give 7.
    con.set_colour(0, 15);
    EXPECT_EQ(con.background(), 7);
    con.set_colour(3);
    EXPECT_EQ(con.background(), 7) << "setting only the foreground keeps the background";
}

TEST_F(ConsoleTest, SoftKeyOneDeliversItsText) {
    con.define_soft_key(1, "@");
    backend.keys({key::f1, key::f(2), key::up});
    EXPECT_EQ(con.wait_key().text(), "@");
    EXPECT_EQ(con.wait_key().text(), key::f(2)) << "an undefined soft key stays an extended key";
    // The length is given because the text begins with a NUL; built from the bare literal the
    // string would be empty.
    EXPECT_EQ(con.wait_key().text(), std::string("\0H", 2));
    con.define_soft_key(3, "dir");
    backend.key(key::f(3));
    // One key press is enough here: wait_keys counts characters, and the soft key's text supplies
    // all three.
    EXPECT_EQ(con.wait_keys(3), "dir");
    // The keys make the characters a, NUL, H, b. The first call ends in the middle of the arrow
    // key, so its second half must be kept for the next call, which gives "Hb".
    backend.keys({"a", key::up, "b"});
    EXPECT_EQ(con.wait_keys(2), std::string("a\0", 2)) << "an extended key is two characters";
    EXPECT_EQ(con.wait_keys(2), "Hb");
}

TEST_F(ConsoleTest, PollWithNoKeyReturnsEmptyAtOnce) {
    // One idle poll comes before the key, so the first call finds nothing and the second finds
    // "x".
    backend.idle(1).key("x");
    EXPECT_EQ(con.poll_key().text(), "");
    EXPECT_EQ(con.poll_key().text(), "x");
}

TEST_F(ConsoleTest, LimitedWaitGivesUpAfterItsTime) {
    // Each idle entry lets one limited wait run out: 400 and 700 ms make the 1100 counted below.
    // The third wait finds "a" and adds nothing.
    backend.idle(2).keys({"a"});
    EXPECT_EQ(con.wait_key_for(std::chrono::milliseconds(400)).text(), "");
    EXPECT_EQ(con.wait_key_for(std::chrono::milliseconds(700)).text(), "");
    EXPECT_EQ(backend.paused_ms, 1100);
    EXPECT_EQ(backend.clock.second, 16) << "the clock moved on by the waits";
    EXPECT_EQ(con.wait_key_for(std::chrono::milliseconds(400)).text(), "a");
    EXPECT_EQ(backend.paused_ms, 1100) << "a waiting key ends the wait at once";
}

TEST_F(ConsoleTest, ReadLineEditsAndEchoes) {
    struct Case {
        std::vector<std::string> keys;
        std::string result;
    } cases[] = {
        {{"a", "b", "c", key::enter}, "abc"},
        {{"a", "b", key::backspace, "c", key::enter}, "ac"},
        {{"a", "b", key::left, key::enter}, "a"},
        {{"a", "b", key::esc, "z", key::enter}, "z"},
        {{key::backspace, key::up, "q", key::enter}, "q"},
    };
    for (const Case& c : cases) {
        con.clear_screen();
        con.move_cursor(20, 15);
        for (const auto& k : c.keys) backend.key(k);
        EXPECT_EQ(con.read_line("P? ", false, true), c.result);
        // The result is padded with blanks to five cells, so a deleted character still standing on
        // the screen would fail the case. It must be gone from the echo as well as from the
        // result.
        EXPECT_EQ(row_text(screen(), 20, 15, 8), "P? " + c.result + std::string(5 - c.result.size(), ' '));
        EXPECT_EQ(cursor(), std::make_pair(21, 1));
    }
}

TEST_F(ConsoleTest, ReadLineKeepsAtMost255Characters) {
    con.move_cursor(1, 1);
    // 45 more than the line can hold; they are dropped without ending the input, and Enter still
    // closes it.
    for (int i = 0; i < 300; ++i) backend.key("k");
    backend.key(key::enter);
    EXPECT_EQ(con.read_line("", true, false), std::string(255, 'k'));
    // The question mark and its blank come from the second argument; the calls that pass false
    // show the prompt alone.
    EXPECT_EQ(row_text(screen(), 1, 1, 2), "? ");
    EXPECT_TRUE(backend.tones.empty()) << "the ordinary limit is silent";
}

TEST_F(ConsoleTest, ReadLineWithALimitBeepsAtEachFurtherCharacter) {
    con.move_cursor(5, 10);
    // "123" fills the line, so 4 and 5 beep. Backspace removes the 3 and makes room for the 9,
    // then 8 beeps. Up is no character and stays silent.
    backend.keys({"1", "2", "3", "4", "5", key::backspace, "9", "8", key::up, key::enter});
    EXPECT_EQ(con.read_line("", false, true, 3), "129");
    EXPECT_EQ(row_text(screen(), 5, 10, 5), "129  ") << "nothing echoed beyond the limit";
    EXPECT_EQ(backend.tones, (std::vector<Tone>{{800, 4.5}, {800, 4.5}, {800, 4.5}})) << "4, 5 and 8 beep";
    EXPECT_EQ(cursor(), std::make_pair(6, 1));
}

TEST_F(ConsoleTest, UpperCaseRaisesTheSevenAccentedLetters) {
    // The ú stays small in the expected text: capitals are made for ä ö ü é ñ å ç, and á, í, ó and
    // ú are left alone.
    EXPECT_EQ(upper_case("ñandú"_cp), "ÑANDú"_cp);
    EXPECT_EQ(upper_case("äöüéñåç"_cp), "ÄÖÜÉÑÅÇ"_cp);
    EXPECT_EQ(upper_case("áíó1-z"_cp), "áíó1-Z"_cp);
}

TEST_F(ConsoleTest, DateAndTimeTexts) {
    // The date is written month first, so 7 March becomes 03-07. The last value is milliseconds:
    // 1000 - 250 leaves 750 to the next second.
    backend.clock = {2026, 3, 7, 9, 5, 4, 250};
    EXPECT_EQ(con.system_date(), "03-07-2026");
    EXPECT_EQ(con.system_time(), "09:05:04");
    EXPECT_EQ(con.ms_to_next_second(), 750);
}

TEST_F(ConsoleTest, BeepAndToneReachTheBackend) {
    con.beep();
    con.play_tone(300, 0.5);
    ASSERT_EQ(backend.tones.size(), 2u);
    EXPECT_EQ(backend.tones[0].frequency, 800);
    EXPECT_EQ(backend.tones[1], (Tone{300, 0.5}));
}

// The paste mark follows each key: typed, pasted, a soft key's text, an empty poll.
TEST_F(ConsoleTest, LastKeyPastedMarksEachKeyAsItCame) {
    con.define_soft_key(1, "@");
    // The pasted CR LF must arrive as one Enter, so the paste gives three keys: b, Enter, c. With
    // "a" before it and the soft key after it, that makes the five keys of the loop; the idle poll
    // and the "d" follow.
    backend.key("a").paste("b\r\nc").key(key::f1).idle(1).paste("d");
    std::vector<std::pair<std::string, bool>> got;
    for (int i = 0; i < 5; ++i) {
        // The key is fetched before the mark is asked for, because the mark speaks of the key
        // delivered last.
        std::string k = con.wait_key().text();
        got.emplace_back(k, con.last_key_pasted());
    }
    got.emplace_back(con.poll_key().text(), con.last_key_pasted());
    std::string k = con.wait_key().text();
    got.emplace_back(k, con.last_key_pasted());
    EXPECT_EQ(got, (std::vector<std::pair<std::string, bool>>{
                       {"a", false}, {"b", true}, {"\r", true}, {"c", true}, {"@", false}, {"", false}, {"d", true}}));
}

}  // namespace
}  // namespace korva
