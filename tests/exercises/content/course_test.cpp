// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/content/course.hpp"
#include "exercises/content/exam.hpp"
#include "exercises/content/keyboard.hpp"
#include "exercises/content/kinds.hpp"
#include "exercises/content/words.hpp"
#include "exercises/screens/exercise.hpp"
#include "exercises/model/typing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/base/cp437.hpp"
#include "support/course_data.hpp"

namespace korva::exercises {
namespace {

using Pos = std::pair<int, int>;  // row, index

// Course strings hold code page 437, one byte for one character, so the tests count and index them
// as bytes. This conversion lets failure messages and traces print ñ, ¿ and the accented letters
// legibly.
std::string utf8(std::string_view cp437) { return cp437_to_utf8(cp437); }
// The view covers the by-value parameter, which lives until the return, and the result is an owned
// string, so no pointer to ch escapes.
std::string utf8(char ch) { return cp437_to_utf8(std::string_view(&ch, 1)); }

// Looks a key up on the default keyboard by its row and its index within that row. A place without
// a key records a test failure and yields the first key, because a reference has to refer to
// something; ADD_FAILURE is used since the ASSERT macros need a function returning void.
const KeyCap& at(int row, int index) {
    for (const KeyCap& k : keyboard())
        if (k.row == row && k.index == index) return k;
    ADD_FAILURE() << "no key at row " << row << " index " << index;
    return keyboard().front();
}

// Relies on the order of the Finger enumerators: the four left fingers come before thumb and the
// right ones after it. The thumb counts as not left.
bool left_hand(Finger f) { return f < Finger::thumb; }

// The Shift a key's character needs: the one of the other hand.
const KeyCap& shift_for(const KeyCap& k) { return left_hand(k.finger) ? at(3, 12) : at(3, 0); }

// Reduces keys to their places, keeping the order, so that an expected sequence can be written as
// plain numbers. The order is part of what is compared: a Shift has to come before the key it
// modifies.
std::vector<Pos> positions(const std::vector<const KeyCap*>& keys) {
    std::vector<Pos> out;
    for (const KeyCap* k : keys) out.emplace_back(k->row, k->index);
    return out;
}

// A text that starts or ends with a blank or holds two blanks in a row.
bool bad_blanks(std::string_view s) {
    // The empty test comes first because front() and back() are undefined on an empty view. An
    // empty text therefore counts as bad too, so the callers need no test of their own for it.
    return s.empty() || s.front() == ' ' || s.back() == ' ' || s.find("  ") != s.npos;
}

// One NUL byte, written with the count constructor because the literal "\0" would convert to an
// empty string. In the expected rows it stands for a key that gives no character, so that the
// following characters keep their index.
const std::string zero(1, '\0');

// Both keyboards the course knows.
constexpr KeyboardLayout both_layouts[] = {KeyboardLayout::es, KeyboardLayout::latam};
constexpr TextSet both_sets[] = {TextSet::es, TextSet::america};
std::string name_of(KeyboardLayout k) { return std::string(keyboard_layout_name(k)); }

// --- The keyboard ---

TEST(Keyboard, RowsHoldTheSpanishLayout) {
    struct Row {
        std::string plain, shifted;
    };
    // The position in a string is the key's index. In row 3 a zero for the left Shift, the eleven
    // characters from < to - and a zero for the right Shift make 13 keys, which puts the right
    // Shift at index 12, the place shift_for uses.
    const std::vector<Row> rows = {
        {std::string("º1234567890'¡"_cp), std::string("ª!\"·$%&/()=?¿"_cp)},
        {"qwertyuiop`+", "QWERTYUIOP^*"},
        {std::string("asdfghjklñ"_cp) + zero + std::string("ç"_cp),
         std::string("ASDFGHJKLÑ"_cp) + zero + std::string("Ç"_cp)},
        {zero + "<zxcvbnm,.-" + zero, zero + ">ZXCVBNM;:_" + zero},
        {" ", zero},
    };
    std::vector<Row> got(rows.size());
    // Starting at 0 makes the order check refuse a negative row as well, so together with the
    // upper bound it protects the indexing of got below. Both are ASSERTs because going on would
    // write outside the vector.
    int last_row = 0;
    for (const KeyCap& k : keyboard()) {
        ASSERT_GE(k.row, last_row) << "rows out of order";
        ASSERT_LT(k.row, static_cast<int>(rows.size()));
        last_row = k.row;
        // One byte is added to plain for a key, NUL included, so its length is the number of keys
        // already seen in the row: after º and 1 it is 2, and the next key must have index 2. A
        // gap or a repeated index fails here.
        EXPECT_EQ(k.index, static_cast<int>(got[k.row].plain.size())) << "row " << k.row;
        got[k.row].plain += k.plain;
        got[k.row].shifted += k.shifted;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(got[r].plain, rows[r].plain);
        EXPECT_EQ(got[r].shifted, rows[r].shifted);
    }
}

TEST(Keyboard, RolesMarkShiftsAndDeadKeys) {
    // Only the places that differ from an ordinary character key are listed. Any other place
    // defaults to KeyRole::character below, so a key wrongly marked as dead or as a Shift fails as
    // well.
    const std::map<Pos, KeyRole> special = {
        {{3, 0}, KeyRole::shift},
        {{3, 12}, KeyRole::shift},
        {{1, 10}, KeyRole::dead_accent},  // ` and ^
        {{2, 10}, KeyRole::dead_accent},  // ´ and ¨
    };
    for (const KeyCap& k : keyboard()) {
        auto it = special.find({k.row, k.index});
        KeyRole want = it == special.end() ? KeyRole::character : it->second;
        EXPECT_EQ(k.role, want) << "row " << k.row << " index " << k.index;
    }
}

TEST(Keyboard, FingersFollowTheClassicMethod) {
    // By the key's plain character; the ´ key and the Shifts have none.
    const std::map<Finger, std::string> by_finger = {
        {Finger::left_little, std::string("º1qaz<"_cp)},
        {Finger::left_ring, "2wsx"},
        {Finger::left_middle, "3edc"},
        {Finger::left_index, "45rtfgvb"},
        {Finger::thumb, " "},
        {Finger::right_index, "67yuhjnm"},
        {Finger::right_middle, "8ik,"},
        {Finger::right_ring, "9ol."},
        {Finger::right_little, std::string("0'¡p`+ñç-"_cp)},
    };
    const std::map<Pos, Finger> no_plain = {
        {{2, 10}, Finger::right_little},
        {{3, 0}, Finger::left_little},
        {{3, 12}, Finger::right_little},
    };
    // The characters above add up to 48 and the three keys without a plain character make 51, the
    // size of the keyboard: 13 + 12 + 12 + 13 + 1. With the loop below, which finds each key in
    // the lists, an entry for a key that does not exist shows up as a wrong total.
    std::size_t listed = no_plain.size();
    for (const auto& [finger, chars] : by_finger) listed += chars.size();
    EXPECT_EQ(listed, keyboard().size()) << "every key is listed once";

    for (const KeyCap& k : keyboard()) {
        SCOPED_TRACE("row " + std::to_string(k.row) + " index " + std::to_string(k.index));
        // Keys without a plain character can't be looked up by character, so they go by place. The
        // ASSERT comes before at(), which would throw for a place not in the map.
        if (k.plain == '\0') {
            ASSERT_TRUE(no_plain.count({k.row, k.index}));
            EXPECT_EQ(k.finger, no_plain.at({k.row, k.index}));
            continue;
        }
        ASSERT_TRUE(by_finger.count(k.finger));
        EXPECT_NE(by_finger.at(k.finger).find(k.plain), std::string::npos)
            << utf8(k.plain) << " typed with " << utf8(finger_name(k.finger));
    }
}

TEST(Keyboard, KeysForCharacters) {
    // The keys are listed in the order they are pressed, with modifiers and dead keys ahead of the
    // letter.
    struct Case {
        std::string_view ch;  // one code page 437 character
        std::vector<Pos> keys;
    };
    const Pos lshift{3, 0}, rshift{3, 12}, acute{2, 10}, grave{1, 10};
    // The Shift is the one of the hand that does not strike the key: A is struck on the left and
    // takes the right Shift, P the reverse. For É the accent comes first, then the Shift for E.
    // The ¨ is the shifted ´ key, so ü begins with a Shift, and Ü needs no second one because u is
    // also struck by the right hand.
    const std::vector<Case> cases = {
        {"a"_cp, {{2, 0}}},
        {"ñ"_cp, {{2, 9}}},
        {" "_cp, {{4, 0}}},
        {"A"_cp, {rshift, {2, 0}}},
        {"P"_cp, {lshift, {1, 9}}},
        {"Ñ"_cp, {lshift, {2, 9}}},
        {"!"_cp, {rshift, {0, 1}}},
        {":"_cp, {lshift, {3, 10}}},
        {"¿"_cp, {lshift, {0, 12}}},
        {"ª"_cp, {rshift, {0, 0}}},
        {"á"_cp, {acute, {2, 0}}},
        {"ó"_cp, {acute, {1, 8}}},
        {"É"_cp, {acute, rshift, {1, 2}}},
        {"ü"_cp, {lshift, acute, {1, 6}}},
        {"Ü"_cp, {lshift, acute, {1, 6}}},  // one Shift for both strokes
        {"à"_cp, {grave, {2, 0}}},
        {"ê"_cp, {lshift, grave, {1, 2}}},
        {"\x01"_cp, {}},
        {"@"_cp, {{4, 2}, {0, 2}}},  // AltGr (beside the space bar), then the 2 key
        {"─"_cp, {}},
        {std::string_view("\0", 1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.ch));
        // Guards the table itself: a sign that did not become a single code page 437 byte would
        // otherwise be tested by its first byte alone.
        ASSERT_EQ(c.ch.size(), 1u);
        // A character no key types must give an empty list. That includes NUL, although several
        // caps store NUL for "no character": a lookup that compared it like any other character
        // would return one of those caps.
        EXPECT_EQ(positions(keys_for(c.ch[0])), c.keys);
    }
}

TEST(Keyboard, EveryKeyTypesItsOwnCharacters) {
    // The expected lists hold the addresses of the caps in this loop, so keys_for must return
    // pointers into the same storage keyboard() gives, not to copies. A character present on two
    // caps would fail for one of them.
    for (const KeyCap& k : keyboard()) {
        if (k.plain != '\0') {
            SCOPED_TRACE(utf8(k.plain));
            // This holds for the ` key as well: asked for the bare accent, keys_for gives the dead
            // key alone, without a following letter or blank.
            EXPECT_EQ(keys_for(k.plain), std::vector<const KeyCap*>{&k});
        }
        if (k.shifted != '\0') {
            SCOPED_TRACE(utf8(k.shifted));
            EXPECT_EQ(keys_for(k.shifted), (std::vector<const KeyCap*>{&shift_for(k), &k}));
        }
    }
}

TEST(Keyboard, LabelsShowWhatTheCapTypes) {
    for (const KeyCap& k : keyboard()) {
        SCOPED_TRACE("row " + std::to_string(k.row) + " index " + std::to_string(k.index));
        // Row 4 holds the space bar, which carries no label.
        if (k.row == 4) {
            EXPECT_TRUE(k.label.empty());
            continue;
        }
        ASSERT_GE(k.label.size(), 1u);
        ASSERT_LE(k.label.size(), 2u);
        // The two Shifts and the ´ key have no plain character to derive a label from, so for them
        // just the length of one or two characters is checked.
        if (k.plain == '\0') continue;
        bool letter = "abcdefghijklmnopqrstuvwxyzñç"_cp.find(k.plain) != std::string_view::npos;
        // Parentheses give one copy of the capital, braces a string of two characters with the
        // shifted one first: the a key shows "A", the 1 key "!1".
        std::string want = letter ? std::string(1, k.shifted) : std::string{k.shifted, k.plain};
        EXPECT_EQ(k.label, want);
    }
}

// --- The Latin American keyboard ---

const Layout& latam = layout(KeyboardLayout::latam);

TEST(Keyboard, RowsHoldTheLatinAmericanLayout) {
    struct Row {
        std::string plain, shifted, altgr;
    };
    // Builds an AltGr row that is empty but for one key: size NUL bytes with ch at index at. A
    // second sign is then set by index.
    auto only = [](std::size_t at, char ch, std::size_t size) {
        std::string s(size, '\0');
        s[at] = ch;
        return s;
    };
    std::string number_altgr = only(0, "¬"_cp[0], 13);
    // Index 11 of the number row is the ' key, so AltGr with it gives the backslash. In the home
    // row the indices 10 and 11 are the { and } keys, and in the top row 0 is q and 11 is +.
    number_altgr[11] = '\\';
    std::string home_altgr = only(10, '^', 12);
    home_altgr[11] = '`';
    std::string top_altgr = only(0, '@', 12);
    top_altgr[11] = '~';
    const std::vector<Row> rows = {
        {std::string("|1234567890'¿"_cp), std::string("°!\"#$%&/()=?¡"_cp), number_altgr},
        {"qwertyuiop" + zero + "+", "QWERTYUIOP" + zero + "*", top_altgr},
        {std::string("asdfghjklñ{}"_cp), std::string("ASDFGHJKLÑ[]"_cp), home_altgr},
        {zero + "<zxcvbnm,.-" + zero, zero + ">ZXCVBNM;:_" + zero, std::string(13, '\0')},
        {" ", zero, zero},
    };
    std::vector<Row> got(rows.size());
    // Rebuilds the three levels of the caps as strings, as the test of Spain's layout does for
    // two. A NUL is appended for a level a key lacks, so the strings of a row keep the same length
    // and a shifted index shows as a mismatch.
    for (const KeyCap& k : keyboard(latam)) {
        ASSERT_LT(k.row, static_cast<int>(rows.size()));
        EXPECT_EQ(k.index, static_cast<int>(got[k.row].plain.size())) << "row " << k.row;
        got[k.row].plain += k.plain;
        got[k.row].shifted += k.shifted;
        got[k.row].altgr += k.altgr;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        // Compared after conversion so that a failure prints readable signs in place of raw code
        // page bytes.
        EXPECT_EQ(utf8(got[r].plain), utf8(rows[r].plain));
        EXPECT_EQ(utf8(got[r].shifted), utf8(rows[r].shifted));
        EXPECT_EQ(got[r].altgr, rows[r].altgr);
    }
    // The dead key ´ ¨ right of P, struck by the right little finger.
    const KeyCap& dead = keyboard(latam)[23];
    // Position 23 in the flat list is the 13 keys of the number row plus index 10 of the row
    // below. The layout's acute pointer must refer to this very cap, which is why it is compared
    // by address further down.
    EXPECT_EQ(std::pair(dead.row, dead.index), std::pair(1, 10));
    EXPECT_EQ(dead.role, KeyRole::dead_accent);
    EXPECT_EQ(dead.finger, Finger::right_little);
    EXPECT_EQ(latam.acute, &dead);
}

// The same place on either keyboard is struck by the same finger.
TEST(Keyboard, BothLayoutsShareTheirPlacesAndFingers) {
    auto es = keyboard(), la = keyboard(latam);
    // An ASSERT, because the loop indexes both lists with one counter and would read past the end
    // of the shorter one.
    ASSERT_EQ(es.size(), la.size());
    for (std::size_t i = 0; i < es.size(); ++i) {
        SCOPED_TRACE("key " + std::to_string(i));
        EXPECT_EQ(std::pair(es[i].row, es[i].index), std::pair(la[i].row, la[i].index));
        EXPECT_EQ(es[i].finger, la[i].finger);
    }
    // Compares addresses: the default must be the same object as Spain's layout, not an equal
    // copy, since keys are compared by pointer elsewhere.
    EXPECT_EQ(&layout(), &layout(KeyboardLayout::es)) << "without a layout: Spain's";
    EXPECT_EQ(control_keys(latam).size(), control_keys().size());
}

TEST(Keyboard, KeysForCharactersOnTheLatinAmericanLayout) {
    struct Case {
        std::string_view ch;
        std::vector<Pos> keys;
    };
    // The dead ´ stands at row 1 index 10 here, not at row 2 index 10 as on Spain's keyboard; the
    // Shifts and AltGr have the same places on both.
    const Pos lshift{3, 0}, rshift{3, 12}, acute{1, 10}, altgr{4, 2};
    // The grave and the circumflex are AltGr signs on this keyboard, so à takes three keys: AltGr,
    // the } key, then a. The ´ key is still struck by the right hand, and so ü and Ü again need
    // just the left Shift. The empty lists are signs this keyboard lacks and typeable_form has to
    // replace.
    const std::vector<Case> cases = {
        {"a"_cp, {{2, 0}}},
        {"ñ"_cp, {{2, 9}}},
        {"á"_cp, {acute, {2, 0}}},
        {"É"_cp, {acute, rshift, {1, 2}}},
        {"ü"_cp, {lshift, acute, {1, 6}}},
        {"Ü"_cp, {lshift, acute, {1, 6}}},
        {"¿"_cp, {{0, 12}}},
        {"¡"_cp, {lshift, {0, 12}}},
        {"?"_cp, {lshift, {0, 11}}},
        {"@"_cp, {altgr, {1, 0}}},
        {"#"_cp, {rshift, {0, 3}}},
        {"\\"_cp, {altgr, {0, 11}}},
        {"|"_cp, {{0, 0}}},
        {"°"_cp, {rshift, {0, 0}}},
        {"¬"_cp, {altgr, {0, 0}}},
        {"~"_cp, {altgr, {1, 11}}},
        {"{"_cp, {{2, 10}}},
        {"]"_cp, {lshift, {2, 11}}},
        {"^"_cp, {altgr, {2, 10}}},
        {"à"_cp, {altgr, {2, 11}, {2, 0}}},
        {"ê"_cp, {altgr, {2, 10}, {1, 2}}},
        {"º"_cp, {}},
        {"ª"_cp, {}},
        {"ç"_cp, {}},
        {"·"_cp, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.ch));
        ASSERT_EQ(c.ch.size(), 1u);
        EXPECT_EQ(positions(keys_for(c.ch[0], latam)), c.keys);
        // can_type must agree with keys_for in both directions: true exactly for the characters
        // with a key sequence.
        EXPECT_EQ(can_type(c.ch[0], latam), !c.keys.empty());
    }
    // Spain's keyboard has what the Latin American lacks, but not its °.
    for (std::string_view ch : {"º"_cp, "ª"_cp, "ç"_cp, "·"_cp}) EXPECT_TRUE(can_type(ch[0])) << utf8(ch);
    // Checks that º and ° are kept apart: they look alike, but Spain's keyboard has only the
    // first.
    EXPECT_FALSE(can_type("°"_cp[0]));
}

TEST(Keyboard, EachLayoutsKeysTypeTheirOwnCharactersAndShowThemOnTheCap) {
    for (KeyboardLayout kb : both_layouts) {
        SCOPED_TRACE(name_of(kb));
        const Layout& l = layout(kb);
        for (const KeyCap& k : keyboard(l)) {
            if (k.plain != '\0') {
                EXPECT_EQ(keys_for(k.plain, l), std::vector<const KeyCap*>{&k}) << utf8(k.plain);
            }
            // Uses the Shift pointers of the layout under test, because at() and shift_for read
            // the default keyboard and their addresses would not match the Latin American caps.
            const KeyCap* shift = k.finger < Finger::thumb ? l.right_shift : l.left_shift;
            if (k.shifted != '\0') {
                EXPECT_EQ(keys_for(k.shifted, l), (std::vector<const KeyCap*>{shift, &k})) << utf8(k.shifted);
            }
            if (k.altgr != '\0') {
                // Asks strokes_for, where a modifier and the key struck with it form one stroke.
                // An AltGr sign must be a single stroke holding both; keys_for would list them as
                // two keys. The size is asserted before strokes[0] is read.
                auto strokes = strokes_for(k.altgr, l);
                ASSERT_EQ(strokes.size(), 1u) << utf8(k.altgr);
                EXPECT_EQ(strokes[0], (Stroke{l.altgr, &k})) << utf8(k.altgr);
            }
            // The space bar has no label and the keys without a plain character give nothing to
            // compare with, so neither has its label checked here.
            if (k.row == 4 || k.plain == '\0') continue;
            bool letter = "abcdefghijklmnopqrstuvwxyzñç"_cp.find(k.plain) != std::string_view::npos;
            EXPECT_EQ(k.label, (letter ? std::string(1, k.shifted) : std::string{k.shifted, k.plain}));
        }
    }
}

TEST(Keyboard, TextsGetTheLayoutsStandInsForWhatItLacks) {
    const std::string text("Factura n.º 12, 2.ª planta, façana, l·l; 20 °C"_cp);
    EXPECT_EQ(typeable_form(text), text) << "Spain's keyboard types all of it";
    EXPECT_EQ(utf8(typeable_form(text, latam)), "Factura n.° 12, 2.a planta, facana, l.l; 20 °C");
    EXPECT_EQ(typeable_form(text, latam).size(), text.size());
    const std::string box("─ ▒"_cp);
    EXPECT_EQ(typeable_form(box, latam), box) << "without a stand-in a character stays";
}

TEST(Keyboard, FingerNamesInSpanish) {
    const std::vector<std::pair<Finger, std::string_view>> names = {
        {Finger::left_little, "meñique izquierdo"_cp},  {Finger::left_ring, "anular izquierdo"_cp},
        {Finger::left_middle, "corazón/medio izquierdo"_cp},
        {Finger::left_index, "índice izquierdo"_cp},
        {Finger::thumb, "pulgar"_cp},                   {Finger::right_index, "índice derecho"_cp},
        {Finger::right_middle, "corazón/medio derecho"_cp},
        {Finger::right_ring, "anular derecho"_cp},
        {Finger::right_little, "meñique derecho"_cp},
    };
    for (const auto& [finger, name] : names) EXPECT_EQ(finger_name(finger), name) << utf8(name);
    // Within the introduction's 17 columns the middle finger is "medio", the
    // others keep their whole names.
    for (const auto& [finger, name] : names) {
        const bool middle = finger == Finger::left_middle || finger == Finger::right_middle;
        // Takes what follows the slash: in "corazón/medio izquierdo" it is at index 7, which
        // leaves "medio izquierdo", 15 characters. The longest name kept whole, "meñique
        // izquierdo", is exactly 17. A name without a slash is compared as it is.
        EXPECT_EQ(narrow_finger_name(finger), middle ? name.substr(name.find('/') + 1) : name) << utf8(name);
    }
    EXPECT_EQ(short_finger_name(Finger::right_middle), "corazón/medio dcho."_cp);
}

// --- Level 1 lessons ---

TEST(CourseLessons, LinesUseOnlyTaughtCharacters) {
    for (KeyboardLayout kb : both_layouts) {
        SCOPED_TRACE(name_of(kb));
        auto lessons = drill_lessons(kb);
        for (std::size_t i = 0; i < lessons.size(); ++i) {
            const DrillLesson& lesson = lessons[i];
            SCOPED_TRACE(std::string(lesson.name));
            // The limits on the number of lines, and those on their length below, include both
            // ends. A line's size is its number of characters, since the text is code page 437.
            EXPECT_GE(lesson.lines.size(), 8u);
            EXPECT_LE(lesson.lines.size(), 16u);
            // Includes the keys of lesson i itself and the blank, so a line may use what its own
            // lesson introduces but nothing of a later one.
            std::string taught = taught_through(i, kb);
            for (std::string_view line : lesson.lines) {
                SCOPED_TRACE(utf8(line));
                EXPECT_GE(line.size(), 20u);
                EXPECT_LE(line.size(), 60u);
                EXPECT_FALSE(bad_blanks(line));
                // Collects all the offending characters of the line, so that a single failure
                // names them together instead of one at a time.
                std::string untaught;
                for (char ch : line)
                    if (taught.find(ch) == std::string::npos) untaught += ch;
                EXPECT_EQ(utf8(untaught), "") << "not yet taught";
            }
        }
    }
}

// Each lesson typed through the typing model, key by key: every new key,
// capitals and signs included, is pressed at least 30 times in the lesson
// that teaches it, and each lesson keeps the earlier keys in use: ñ in every
// one, and some key of each of the three lessons before it.
TEST(CourseLessons, EveryNewKeyIsPressedEnoughAndEarlierKeysStayInUse) {
    for (KeyboardLayout kb : both_layouts) {
        SCOPED_TRACE(name_of(kb));
        auto lessons = drill_lessons(kb);
        // One count per lesson, filled for the whole course first, because the second loop also
        // looks up the keys of earlier lessons in a later lesson's count.
        std::vector<std::map<char, int>> presses(lessons.size());
        for (std::size_t i = 0; i < lessons.size(); ++i) {
            std::vector<std::string> lines(lessons[i].lines.begin(), lessons[i].lines.end());
            Typing t = typing_of_lines(lines, false);
            // Types exactly what the model expects until it reports the end, with a clock that
            // advances 100 ms a key. Counting through the model and not from the lines also takes
            // in whatever it expects between lines.
            for (long long ms = 0; !t.finished(); ms += 100) {
                char ch = t.expected();
                ++presses[i][ch];
                // An ASSERT and not an EXPECT: if the right key were refused, the model might
                // never finish and the loop would not end.
                ASSERT_TRUE(t.type(ch, ms)) << lessons[i].name;
            }
        }
        for (std::size_t i = 0; i < lessons.size(); ++i) {
            SCOPED_TRACE(std::string(lessons[i].name));
            // A key that was never pressed has no entry; operator[] then creates one with 0, which
            // fails the minimum of 30 as it should.
            for (char ch : lessons[i].new_keys) EXPECT_GE(presses[i][ch], 30) << utf8(ch);
            // The first lesson has nothing before it to keep in use, and lessons without new keys
            // are the reviews, which have a test of their own.
            if (i == 0 || lessons[i].new_keys.empty()) continue;
            // Small and capital ñ are counted together, because they are the same key; three
            // presses in all are enough.
            EXPECT_GE(presses[i]["ñ"_cp[0]] + presses[i]["Ñ"_cp[0]], 3) << "ñ is kept in use";
            // Looks back at most three lessons: lesson 5 checks 2, 3 and 4, lesson 1 checks just
            // 0. The condition keeps the unsigned subtraction from wrapping round for the first
            // lessons.
            for (std::size_t j = i >= 3 ? i - 3 : 0; j < i; ++j) {
                bool used = false;
                for (char ch : lessons[j].new_keys) used = used || presses[i][ch] > 0;
                EXPECT_TRUE(used) << "nothing of " << lessons[j].name;
            }
        }
    }
}

TEST(CourseLessons, TaughtThroughAddsEachLessonsKeys) {
    for (KeyboardLayout kb : both_layouts) {
        SCOPED_TRACE(name_of(kb));
        auto lessons = drill_lessons(kb);
        ASSERT_FALSE(lessons.empty());
        std::string so_far;
        for (std::size_t i = 0; i < lessons.size(); ++i) {
            so_far += lessons[i].new_keys;
            // The result is an exact string: the new keys in lesson order, then one blank at the
            // end. The blank is no lesson's new key, yet the lines need it from the first lesson
            // on.
            EXPECT_EQ(taught_through(i, kb), so_far + ' ') << "lesson " << i;
        }
        EXPECT_EQ(taught_through(lessons.size(), kb), so_far + ' ');
        // An index past the end means the whole course. SIZE_MAX is the hard case: code that
        // turned the index into a count by adding one would wrap to 0 and return no keys at all.
        EXPECT_EQ(taught_through(SIZE_MAX, kb), so_far + ' ');
    }
}

TEST(CourseLessons, NewKeysCoverTheKeyboardOnce) {
    for (KeyboardLayout kb : both_layouts) {
        SCOPED_TRACE(name_of(kb));
        auto lessons = drill_lessons(kb);
        EXPECT_GE(lessons.size(), 20u);
        std::map<char, std::string_view> introduced_by;
        for (const DrillLesson& lesson : lessons)
            for (char ch : lesson.new_keys) {
                EXPECT_NE(ch, ' ') << lesson.name;
                // emplace leaves an existing entry alone, so for a key taught twice the iterator
                // still refers to the first lesson and the message can name both.
                auto [it, fresh] = introduced_by.emplace(ch, lesson.name);
                EXPECT_TRUE(fresh) << utf8(ch) << " in " << lesson.name << " and " << it->second;
            }
        // The least a course must teach on either keyboard. Other signs may be taught too, and the
        // check above still allows them just one lesson.
        std::string_view required =
            "abcdefghijklmnñopqrstuvwxyzABCDEFGHIJKLMNÑOPQRSTUVWXYZ0123456789áéíóúü¿¡"_cp;
        for (char ch : required) EXPECT_TRUE(introduced_by.count(ch)) << "never taught: " << utf8(ch);
    }
}

TEST(CourseLessons, FollowTheTraditionalOrder) {
    std::map<char, std::size_t> lesson_of;
    auto lessons = drill_lessons();
    // Turns the lessons round into a map from character to lesson index, so the order can be
    // checked by comparing numbers.
    for (std::size_t i = 0; i < lessons.size(); ++i)
        for (char ch : lessons[i].new_keys) lesson_of[ch] = i;
    // Each group is taught entirely before the next one starts: the guide
    // row, the top row with the acute accent taught as soon as the last vowel
    // is (the texts need it from the start), the bottom row, the capitals,
    // ü, the digits, and the signs of the number row after the digits.
    const std::vector<std::string_view> groups = {
        "asdfjklñ"_cp, "gh"_cp, "eiruotwy"_cp, "áéíóú"_cp, "qp"_cp, "zxcvbnm,.-"_cp,
        "QWERTYUIOPASDFGHJKLÑZXCVBNMÉ"_cp, "ü"_cp, "1234567890"_cp, "¿?¡!"_cp,
    };
    EXPECT_EQ(lesson_of["á"_cp[0]], std::max({lesson_of['a'], lesson_of['e'], lesson_of['i'], lesson_of['o'], lesson_of['u']}) + 1)
        << "the accent comes right after the vowels";
    std::size_t done = 0;
    for (std::string_view group : groups) {
        SCOPED_TRACE(utf8(group));
        // Starting values for a minimum and a maximum, so the first character of the group
        // replaces both.
        std::size_t first = SIZE_MAX, last = 0;
        for (char ch : group) {
            ASSERT_TRUE(lesson_of.count(ch)) << utf8(ch);
            first = std::min(first, lesson_of[ch]);
            last = std::max(last, lesson_of[ch]);
        }
        if (group == groups.front()) {
            EXPECT_EQ(first, 0u) << "the guide row comes first";
        }
        EXPECT_GE(first, done);
        // The first lesson open to the next group. If a group spans the lessons 2 to 5, done
        // becomes 6 and no key of the next group may appear before that; a lesson shared by two
        // groups fails.
        done = last + 1;
    }
}

TEST(CourseLessons, EachCapitalsLessonUsesOneShift) {
    for (KeyboardLayout kb : both_layouts) {
        SCOPED_TRACE(name_of(kb));
        std::size_t capital_lessons = 0;
        for (const DrillLesson& lesson : drill_lessons(kb)) {
            // The distinct Shift keys needed by the capitals this lesson introduces. Using a set
            // of cap addresses, one element means that one hand holds Shift throughout while the
            // other strikes the letters.
            std::set<const KeyCap*> shifts;
            for (char ch : lesson.new_keys) {
                // Accented capitals are left out: É also takes the dead key, so its sequence has
                // three keys and does not begin with a Shift.
                if (!(ch >= 'A' && ch <= 'Z') && ch != "Ñ"_cp[0]) continue;
                auto keys = keys_for(ch, layout(kb));
                // Exactly two keys, the Shift and then the letter, which is what makes
                // keys.front() the Shift.
                ASSERT_EQ(keys.size(), 2u) << utf8(ch);
                shifts.insert(keys.front());
            }
            if (shifts.empty()) continue;
            ++capital_lessons;
            EXPECT_EQ(shifts.size(), 1u) << lesson.name << " mixes both Shifts";
            EXPECT_NE(lesson.title.find("Mayús"_cp), std::string_view::npos) << lesson.name;
        }
        // Keeps the test from passing without having checked anything, and asks for at least two
        // lessons because none may mix the Shifts.
        EXPECT_GE(capital_lessons, 2u);
    }
}

TEST(CourseLessons, LastLessonsReviewEverything) {
    for (KeyboardLayout kb : both_layouts) {
        SCOPED_TRACE(name_of(kb));
        auto lessons = drill_lessons(kb);
        std::size_t reviews = 0;
        // Counts the lessons without new keys from the end backwards. The size test comes first,
        // so the unsigned index can't wrap below zero if no lesson had any.
        while (reviews < lessons.size() && lessons[lessons.size() - 1 - reviews].new_keys.empty())
            ++reviews;
        ASSERT_GE(reviews, 2u);
        std::string review_text;
        for (std::size_t i = lessons.size() - reviews; i < lessons.size(); ++i)
            for (std::string_view line : lessons[i].lines) review_text += std::string(line) + ' ';
        // Every teaching lesson has at least one of its keys in the reviews.
        for (std::size_t i = 0; i < lessons.size() - reviews; ++i) {
            // Reviews stand only at the end: a lesson without new keys among the earlier ones
            // fails here.
            EXPECT_FALSE(lessons[i].new_keys.empty()) << lessons[i].name;
            // One key of the lesson anywhere in the review texts is enough; the characters need
            // not all come back.
            EXPECT_NE(review_text.find_first_of(lessons[i].new_keys), std::string::npos)
                << "nothing of " << lessons[i].name << " is reviewed";
        }
    }
}

// --- Everything typed, and the names ---

// On either keyboard: its lessons as they are, the texts as a disk of that
// keyboard gives them (its stand-ins for the signs it lacks).
TEST(Course, EveryTypedCharacterIsOnTheKeyboard) {
    for (KeyboardLayout kb : both_layouts) {
        SCOPED_TRACE(name_of(kb));
        const Layout& keys = layout(kb);
        // The text is an owned string because typeable_form returns a new one, which a view would
        // outlive. The name can stay a view into the course's data.
        std::vector<std::pair<std::string_view, std::string>> typed;  // name, text
        for (const DrillLesson& lesson : drill_lessons(kb)) {
            // The new keys are checked as well as the lines, so a lesson can't announce a key the
            // keyboard lacks even if no line uses it.
            typed.emplace_back(lesson.name, lesson.new_keys);
            for (std::string_view line : lesson.lines) typed.emplace_back(lesson.name, line);
        }
        for (TextSet set : both_sets) {
            for (int level : {2, 3})
                for (const SpeedText& t : speed_texts(level, set)) {
                    typed.emplace_back(t.name, typeable_form(t.text, keys));
                    for (const SpeedVariant& v : t.others) typed.emplace_back(t.name, typeable_form(v.text, keys));
                }
            for (const SpeedVariant& v : exam_texts(set)) typed.emplace_back(v.title, typeable_form(v.text, keys));
        }
        for (std::string_view w : spanish_words()) typed.emplace_back("word list", w);
        for (const auto& [name, text] : typed) {
            for (char ch : text) {
                if (ch == ' ') continue;
                EXPECT_FALSE(strokes_for(ch, keys).empty()) << name << ": " << utf8(ch);
                EXPECT_FALSE(keys_for(ch, keys).empty()) << name << ": " << utf8(ch);
            }
        }
    }
}

TEST(Course, NamesAreShortUniqueAndNumbered) {
    std::vector<std::pair<std::string_view, std::string>> named;  // title, name expected
    char want[48];
    auto lessons = drill_lessons();
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        // Names count from 1: index 0 gives LECCION01. They have to match their position, so
        // inserting a lesson means renumbering those that follow it.
        std::snprintf(want, sizeof want, "LECCION%02zu", i + 1);
        EXPECT_EQ(lessons[i].name, want);
        named.emplace_back(lessons[i].title, lessons[i].name);
    }
    // The Latin American course: the same names in the same order, its own
    // titles within the same widths.
    auto latam = drill_lessons(KeyboardLayout::latam);
    ASSERT_EQ(latam.size(), lessons.size());
    for (std::size_t i = 0; i < latam.size(); ++i) {
        // Equal names at equal positions are also why the Latin American lessons are not added to
        // named: they would be reported as used twice.
        EXPECT_EQ(latam[i].name, lessons[i].name);
        EXPECT_FALSE(bad_blanks(latam[i].title)) << latam[i].name;
        EXPECT_LE(latam[i].title.size(), 32u) << utf8(latam[i].title);
    }
    for (int level : {2, 3}) {
        auto texts = speed_texts(level);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The number in the name is one below the level: level 2 gives VELOC1-01 and level 3
            // VELOC2-01. The table in LessonNamesBelongToTheirLevels expects the same shift.
            std::snprintf(want, sizeof want, "VELOC%d-%02zu", level - 1, i + 1);
            EXPECT_EQ(texts[i].name, want);
            named.emplace_back(texts[i].title, texts[i].name);
        }
        // The Americas' set: the same lessons with the same targets.
        auto america = speed_texts(level, TextSet::america);
        ASSERT_EQ(america.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(america[i].name, texts[i].name);
            // Compared exactly, without a tolerance, so a target changed in one set has to be
            // changed in the other. The test of the rising targets can then look at one set alone.
            EXPECT_EQ(america[i].target, texts[i].target) << texts[i].name;
            EXPECT_FALSE(bad_blanks(america[i].title));
            EXPECT_LE(america[i].title.size(), 34u) << utf8(america[i].title);
        }
    }
    std::set<std::string> seen;
    for (const auto& [title, name] : named) {
        SCOPED_TRACE(name);
        // LECCION01 and VELOC1-01 have exactly nine characters, so a lesson number of three digits
        // would no longer fit.
        EXPECT_LE(name.size(), 9u);
        EXPECT_TRUE(seen.insert(name).second) << "name used twice";
        EXPECT_FALSE(bad_blanks(title));
        EXPECT_LE(title.size(), 34u) << utf8(title);
    }
}

// --- Levels 2 and 3 ---

struct LevelRule {
    // What the texts of a level must satisfy. The lengths are in characters with both ends
    // allowed; the first target is met exactly, the last one within 10.
    int level;
    std::size_t min_length, max_length;
    float first_target, last_target;
};
const std::vector<LevelRule> level_rules = {
    {2, 400, 700, 60, 150},
    {3, 900, 1500, 150, 300},  // level 3 begins where level 2 ends
};

TEST(CourseTexts, LengthAndShapePerLevel) {
    for (TextSet set : both_sets)
    for (const LevelRule& rule : level_rules) {
        SCOPED_TRACE(std::string(text_set_name(set)));
        auto texts = speed_texts(rule.level, set);
        EXPECT_GE(texts.size(), 10u) << "level " << rule.level;
        for (const SpeedText& t : texts) {
            SCOPED_TRACE(std::string(t.name));
            EXPECT_GE(t.text.size(), rule.min_length);
            EXPECT_LE(t.text.size(), rule.max_length);
            EXPECT_FALSE(bad_blanks(t.text));
            EXPECT_EQ(t.text.find_first_of("\n\r\t"), std::string_view::npos);
            // The last character itself must end the sentence, so a text closing with a quotation
            // mark or a parenthesis after the full stop is refused.
            EXPECT_NE(std::string_view(".!?").find(t.text.back()), std::string_view::npos)
                << "ends mid-sentence";
        }
    }
}

TEST(CourseTexts, TargetsRiseSmoothly) {
    for (const LevelRule& rule : level_rules) {
        SCOPED_TRACE("level " + std::to_string(rule.level));
        auto texts = speed_texts(rule.level);
        // Two texts at least, because the mean step below divides by the number of texts less one.
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts.front().target, rule.first_target);
        EXPECT_NEAR(texts.back().target, rule.last_target, 10);
        // The rise an even spacing would give. With ten texts from 60 to 150 it would be 10, and
        // each single step would then have to lie between 7.5 and 12.5.
        float mean_step = (texts.back().target - texts.front().target) / (texts.size() - 1);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(std::string(texts[i].name));
            EXPECT_EQ(texts[i].target, std::round(texts[i].target)) << "not a whole number";
            if (i == 0) continue;
            float step = texts[i].target - texts[i - 1].target;
            EXPECT_GT(step, 0) << "does not rise";
            EXPECT_NEAR(step, mean_step, mean_step / 4) << "uneven rise";
        }
    }
}

TEST(CourseTexts, OnlyLevelsTwoAndThreeHaveTexts) {
    // Level 1 has drill lessons instead of texts, and levels outside the course give an empty
    // list, not an error.
    for (int level : {-1, 0, 1, 4}) EXPECT_TRUE(speed_texts(level).empty()) << level;
}


// --- Content: every text the course gives ---

// Every text of the course with a name for the messages: drill lines,
// speed texts (every one of each lesson) and the examination texts of a set.
std::vector<std::pair<std::string, std::string_view>> every_text(TextSet set = TextSet::es) {
    // The names are owned because they are put together here; the texts are views into the
    // course's data. The drills are always those of the default keyboard, whatever the set, so a
    // test meant for a set's own texts has to skip them.
    std::vector<std::pair<std::string, std::string_view>> all;
    for (const DrillLesson& l : drill_lessons())
        for (std::string_view line : l.lines) all.emplace_back(std::string(l.name), line);
    for (int level : {2, 3})
        for (const SpeedText& t : speed_texts(level, set)) {
            all.emplace_back(std::string(t.name), t.text);
            for (const SpeedVariant& v : t.others) all.emplace_back(std::string(t.name) + " " + utf8(v.title), v.text);
        }
    // The prefixes matter: other tests tell the texts apart by a name starting with "examen" in
    // small letters or with "LECCION".
    for (const SpeedVariant& v : exam_texts(set)) all.emplace_back("examen " + utf8(v.title), v.text);
    return all;
}

bool small_letter(char c) {
    // The accented letters, ñ and ü lie outside a to z in code page 437, so a range test alone
    // would miss them.
    return (c >= 'a' && c <= 'z') || std::string_view("ñáéíóúü"_cp).find(c) != std::string_view::npos;
}

TEST(CourseTexts, EachTargetHasSeveralTextsOfOneDifficulty) {
    for (TextSet set : both_sets)
    for (const LevelRule& rule : level_rules) {
        for (const SpeedText& t : speed_texts(rule.level, set)) {
            SCOPED_TRACE(std::string(t.name));
            ASSERT_GE(t.others.size(), 2u) << "a lesson typed again needs other texts";
            // Begins with the lesson's first text, so a variant that merely repeats it is caught
            // too.
            std::set<std::string_view> seen{t.text};
            for (const SpeedVariant& v : t.others) {
                SCOPED_TRACE(utf8(v.title));
                EXPECT_TRUE(seen.insert(v.text).second) << "the same text twice";
                EXPECT_GE(v.text.size(), rule.min_length);
                EXPECT_LE(v.text.size(), rule.max_length);
                // A fifth either way: beside a first text of 500 characters the others may have
                // from 400 to 600, as far as the level's own limits allow.
                EXPECT_NEAR(static_cast<double>(v.text.size()), static_cast<double>(t.text.size()), t.text.size() / 5.0)
                    << "of another length than the lesson's first text";
                EXPECT_FALSE(bad_blanks(v.text));
                EXPECT_FALSE(bad_blanks(v.title));
                EXPECT_LE(v.title.size(), 34u);
                EXPECT_EQ(v.text.find_first_of("\n\r\t"), std::string_view::npos);
                EXPECT_NE(std::string_view(".!?").find(v.text.back()), std::string_view::npos) << "ends mid-sentence";
            }
            // Given in turn: every text once, then the first again.
            std::size_t n = 1 + t.others.size();
            std::set<std::string_view> given;
            // The attempts 0 to n - 1 must give n different texts. Attempt n starts again with the
            // first, and a negative number gives the first as well, not one counted from the end.
            for (std::size_t a = 0; a < n; ++a) given.insert(speed_text_for(t, static_cast<int>(a)).text);
            EXPECT_EQ(given.size(), n);
            EXPECT_EQ(speed_text_for(t, 0).text, t.text);
            EXPECT_EQ(speed_text_for(t, static_cast<int>(n)).text, t.text);
            EXPECT_EQ(speed_text_for(t, -1).text, t.text);
        }
    }
}

TEST(CourseTexts, FiguresDatesDialogueQuotationsAndParentheses) {
    const std::vector<std::string_view> months = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                                  "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    for (TextSet set : both_sets)
    for (int level : {2, 3}) {
        SCOPED_TRACE(std::string(text_set_name(set)) + " level " + std::to_string(level));
        // Counts texts, not occurrences: each test adds true or false, so a text with ten digits
        // still adds 1 to "digit".
        std::map<std::string, int> with;
        for (const SpeedText& t : speed_texts(level, set)) {
            std::vector<std::string_view> texts{t.text};
            for (const SpeedVariant& v : t.others) texts.push_back(v.text);
            for (std::string_view x : texts) {
                auto has = [&](std::string_view what) { return x.find(what) != std::string_view::npos; };
                with["digit"] += x.find_first_of("0123456789") != std::string_view::npos;
                with["question"] += has("¿"_cp);
                with["exclamation"] += has("¡"_cp);
                with["quotation"] += has("\"");
                with["parentheses"] += has("(");
                bool date = false, time = false;
                for (std::string_view m : months)
                    for (std::size_t p = x.find(" de " + std::string(m)); p != std::string_view::npos && !date;
                         p = x.find(" de " + std::string(m), p + 1))
                        date = p > 0 && x[p - 1] >= '0' && x[p - 1] <= '9';
                // A time is a colon between two digits, as in 8:30. The bounds are tested before
                // the characters are read, and a colon after a word, as in a salutation, does not
                // count. The cast is needed because isdigit is undefined for negative values,
                // which the accented letters have where char is signed.
                for (std::size_t p = x.find(':'); p != std::string_view::npos && !time; p = x.find(':', p + 1))
                    time = p > 0 && p + 2 < x.size() && std::isdigit(static_cast<unsigned char>(x[p - 1])) &&
                           std::isdigit(static_cast<unsigned char>(x[p + 1]));
                with["date"] += date;
                with["time"] += time;
            }
        }
        // A kind that never occurred has no entry, and operator[] gives 0 for it, so it fails the
        // minimum. The counts are per set and level: a set can't lean on the other's texts.
        for (const char* what : {"digit", "date", "quotation", "parentheses"}) EXPECT_GE(with[what], 6) << what;
        for (const char* what : {"question", "exclamation", "time"}) EXPECT_GE(with[what], 2) << what;
    }
}

TEST(CourseTexts, WrittenAsTheSpanishAcademyWrites) {
    // Full stops inside a text end a sentence (a capital follows) or an abbreviation.
    const std::set<std::string> abbreviations = {"etc.",  std::string("pág."_cp), std::string("n.º"_cp),
                                                 "aprox.", std::string("máx."_cp), std::string("mín."_cp),
                                                 "tel.",  std::string("núm."_cp), "dcha.", "sra.", "p."};
    std::string all;  // Spain's, for the lines mended there
    for (TextSet set : both_sets)
    for (const auto& [name, text] : every_text(set)) {
        SCOPED_TRACE(std::string(text_set_name(set)) + " " + name);
        // The line break keeps the end of one text and the start of the next from forming a phrase
        // that neither contains.
        if (set == TextSet::es) all += std::string(text) + "\n";
        for (std::size_t p = text.find(". "); p != std::string_view::npos; p = text.find(". ", p + 1)) {
            if (p + 2 >= text.size() || !small_letter(text[p + 2])) continue;
            // Goes back to the blank before the full stop, or to the start of the text, and takes
            // the word with its stop: in "máx. diez" that is "máx.", which is in the list. The
            // comparison is exact, so an abbreviation with a bracket or a capital in front would
            // need an entry of its own.
            std::size_t start = text.rfind(' ', p);
            start = start == std::string_view::npos ? 0 : start + 1;
            std::string word(text.substr(start, p + 1 - start));
            EXPECT_TRUE(abbreviations.count(word)) << "a small letter after a full stop: " << utf8(text.substr(start, 40));
        }
        // No point groups digits (2900, 18452, 250 000), and a letter's text
        // starts with a capital after the salutation's colon.
        auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
        for (std::size_t p = text.find('.'); p != std::string_view::npos; p = text.find('.', p + 1)) {
            // Exactly three digits after the point make a group: 2.900 is refused, while 2.5 and
            // 3.1416 pass. The lambda answers false past the end of the text, so p + 4 may lie
            // beyond it.
            bool grouped = p > 0 && digit(p - 1) && digit(p + 1) && digit(p + 2) && digit(p + 3) && !digit(p + 4);
            EXPECT_FALSE(grouped) << "a point between digits: " << utf8(text.substr(p - 1, 20));
        }
        for (std::string_view greeting : {"Querid"_cp, "Estimad"_cp, "Muy se"_cp, "Distinguid"_cp, "Señor director"_cp,
                                          "Mamá:"_cp}) {
            std::size_t colon = text.find(": ");
            // Applies only to texts that open with one of the salutations; the first colon
            // followed by a blank is then taken as the one that closes it.
            if (text.substr(0, greeting.size()) != greeting || colon == std::string_view::npos) continue;
            EXPECT_FALSE(small_letter(text[colon + 2])) << "a capital after the salutation: " << utf8(text.substr(0, 40));
        }
        // Starts at 1 because each character is judged with the one before it.
        for (std::size_t p = 1; p < text.size(); ++p) {
            char c = text[p], before = text[p - 1];
            bool digit_before = before >= '0' && before <= '9';
            EXPECT_FALSE(c == '%' && digit_before) << "10 % is written with a blank: " << utf8(text.substr(p - 1, 20));
            if (c == "º"_cp[0] || c == "ª"_cp[0]) {
                EXPECT_EQ(before, '.') << "ordinals are 1.º 2.ª: " << utf8(text.substr(p - 2, 20));
            }
        }
    }
    // Exact phrases that Spain's set must contain, drills included, and below them the wordings
    // that must not return. Rewriting one of these texts means updating the lists too.
    for (std::string_view fixed : {"4.º piso, puerta 2.ª"_cp, "El 1 de junio"_cp, "vamos a la playa en mayo"_cp,
                                   "el Estrecho"_cp, "partidos de pelota en el frontón"_cp, "Saben qué perro ladra"_cp,
                                   "k;k"_cp})
        EXPECT_NE(all.find(fixed), std::string::npos) << utf8(fixed);
    for (std::string_view gone : {"ñ;ñ"_cp, "el mes de mayo"_cp, "contra el frontón"_cp, "Conocen qué perro"_cp,
                                  "1º de junio"_cp, "el estrecho."_cp})
        EXPECT_EQ(all.find(gone), std::string::npos) << utf8(gone);
}

// The Americas' set: its own texts, in the ustedes form and the words used
// across the Americas; none of Spain's words for things the Americas name
// otherwise, and none of the words vulgar somewhere there.
TEST(CourseTexts, TheAmericasSetIsItsOwnAndSpeaksAsTheAmericasDo) {
    std::string spain;
    for (const auto& [name, text] : every_text(TextSet::es)) spain += std::string(text) + "\n";
    // Compared with whole words in small letters, so a plural or another form is caught only if it
    // is listed.
    const std::set<std::string> spain_only = {
        "ordenador", "ordenadores", "coche",  "coches",    "patata", "patatas", "zumo",   "zumos",
        "fontanero", "fontaneros",  std::string("albarán"_cp), "albaranes", "gafas", "aparcar", "conducir",
        "vosotros",  "vosotras",    "vuestro", "vuestra",  "vuestros", "vuestras", "os"};
    const std::set<std::string> vulgar = {"concha", "pico", "paja", "bicho", "cajeta", "polla", "pija",
                                          "chucha", "verga", "pinche", "culo", "argolla"};
    // Changes A to Z alone. É and Ñ count as parts of a word but keep their form, so a word
    // beginning with one of them would not match an entry in small letters.
    auto lower = [](std::string w) {
        for (char& c : w)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return w;
    };
    for (const auto& [name, text] : every_text(TextSet::america)) {
        // rfind with position 0 can match only at the very start, which makes it a test for a
        // prefix.
        if (name.rfind("LECCION", 0) == 0) continue;  // the drills are the keyboard's, not the set's
        SCOPED_TRACE(name);
        // Windows of 40 characters, 10 apart. Any passage of 49 characters or more shared with
        // Spain's set contains a whole window and is found, while common short phrases may
        // coincide.
        for (std::size_t p = 0; p + 40 <= text.size(); p += 10)
            EXPECT_EQ(spain.find(text.substr(p, 40)), std::string::npos) << "Spain's: " << utf8(text.substr(p, 40));
        std::string word;
        // Runs one step past the end with a blank in place of a character, so that a word ending
        // the text is checked like the others.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            char c = i < text.size() ? text[i] : ' ';
            if (small_letter(c) || (c >= 'A' && c <= 'Z') || c == "É"_cp[0] || c == "Ñ"_cp[0]) {
                word += c;
                continue;
            }
            std::string w = lower(word);
            word.clear();
            if (w.empty()) continue;
            EXPECT_FALSE(spain_only.count(w)) << "Spain's word: " << utf8(w);
            // The two prefixes cover all forms of their verbs. They are tested at the start of the
            // word, so recoger, which merely contains one, passes.
            EXPECT_FALSE(vulgar.count(w) || w.rfind("cog", 0) == 0 || w.rfind("ching", 0) == 0)
                << "vulgar in part of the Americas: " << utf8(w);
            // The accented endings mark the verb forms of vosotros. Numbers such as dieciséis and
            // veintiséis end the same way and are let through by the last condition.
            bool vosotros_form = w.size() > 4 && (w.ends_with("áis"_cp) || w.ends_with("éis"_cp)) && !w.ends_with("séis"_cp);
            EXPECT_FALSE(vosotros_form) << "a vosotros form: " << utf8(w);
        }
    }
}

TEST(CourseTexts, EveryLineFitsItsLine) {
    for (TextSet set : both_sets)
    for (const auto& [name, text] : every_text(set)) {
        SCOPED_TRACE(name);
        // Drills and longer texts are shown at different widths, and the name's prefix tells which
        // one applies.
        std::size_t width = name.rfind("LECCION", 0) == 0 ? drill_width : speed_width;
        std::string joined;
        for (const std::string& line : wrap(std::string(text), width)) {
            EXPECT_LE(line.size(), width);
            joined += line;
        }
        // Wrapping must lose nothing: the pieces put together are the text again, blanks included.
        // A blank at a break therefore stays on one of the lines and counts towards its width.
        EXPECT_EQ(joined, text);
        std::size_t longest = 0, run = 0;
        // run is the length of the current word and falls back to 0 at a blank; the inner
        // assignment updates it before the maximum is taken.
        for (char c : text) longest = std::max(longest, run = c == ' ' ? 0 : run + 1);
        // Strictly less, so that even the longest word leaves room for the blank beside it.
        EXPECT_LT(longest, width) << "a word longer than the line";
    }
}

TEST(CourseTexts, TheExaminationTextsAreShownNowhereElse) {
    ASSERT_EQ(exam_modes().size(), 2u);
    EXPECT_EQ(exam_modes()[0].name, "EXAMEN05");
    EXPECT_EQ(exam_modes()[0].minutes, 5);
    EXPECT_EQ(exam_modes()[1].name, "EXAMEN10");
    EXPECT_EQ(exam_modes()[1].minutes, 10);
    for (TextSet set : both_sets) {
    SCOPED_TRACE(std::string(text_set_name(set)));
    // Everything the set gives except its examination texts, so that these are not compared with
    // themselves.
    std::string elsewhere;
    for (const auto& [name, text] : every_text(set))
        if (name.rfind("examen", 0) != 0) elsewhere += std::string(text) + "\n";
    ASSERT_GE(exam_texts(set).size(), 2u);
    for (const SpeedVariant& v : exam_texts(set)) {
        SCOPED_TRACE(utf8(v.title));
        // 10 minutes at 400 keystrokes make 4000, so a student of that speed does not reach the
        // end in the longer examination.
        EXPECT_GE(v.text.size(), 4000u) << "longer than 10 minutes at 400 keystrokes a minute";
        EXPECT_FALSE(bad_blanks(v.text));
        EXPECT_LE(v.title.size(), 60u);
        // Windows of 30 characters, 10 apart: a passage of 39 or more that also stands in a drill
        // or a speed text is sure to be found.
        for (std::size_t p = 0; p + 30 <= v.text.size(); p += 10)
            EXPECT_EQ(elsewhere.find(v.text.substr(p, 30)), std::string::npos) << utf8(v.text.substr(p, 30));
    }
    EXPECT_EQ(exam_text_for(0, set).text, exam_texts(set)[0].text);
    EXPECT_EQ(exam_text_for(1, set).text, exam_texts(set)[1].text);
    // The number of texts itself gives the first one again: the examination texts are handed out
    // in turn, like those of the lessons.
    EXPECT_EQ(exam_text_for(static_cast<int>(exam_texts(set).size()), set).text, exam_texts(set)[0].text);
    }
}

TEST(Course, LessonNamesBelongToTheirLevels) {
    // Level 0 means the name is no lesson. The whole name has to match, so REPASOS is refused, and
    // so is EXAMEN07, which has no examination mode. The review and the examinations have a level
    // but mark no progress.
    const std::vector<std::tuple<std::string_view, int, bool>> cases = {
        {"LECCION01", 1, true}, {"LECCION25", 1, true}, {"REPASO", 1, false},   {"VELOC1-01", 2, true},
        {"VELOC2-12", 3, true}, {"EXAMEN05", 3, false}, {"EXAMEN10", 3, false}, {"EXAMEN07", 0, false},
        {"INICIAR", 0, false},  {"", 0, false},         {"REPASOS", 0, false},
    };
    for (const auto& [name, level, progress] : cases) {
        EXPECT_EQ(level_of_lesson(name), level) << name;
        EXPECT_EQ(marks_progress(name), progress) << name;
    }
}

// --- The word list of the review ---

TEST(WordList, SmallLettersOnlyEachOnceAndTypeable) {
    auto words = spanish_words();
    EXPECT_GE(words.size(), 1000u);
    std::set<std::string_view> seen;
    const std::string_view letters = "abcdefghijklmnñopqrstuvwxyzáéíóúü"_cp;
    for (std::string_view w : words) {
        SCOPED_TRACE(utf8(w));
        EXPECT_TRUE(seen.insert(w).second) << "listed twice";
        EXPECT_FALSE(w.empty());
        // A word must fit on one drill line, since a longer one could not be wrapped at a blank.
        EXPECT_LE(w.size(), drill_width);
        EXPECT_EQ(w.find_first_not_of(letters), std::string_view::npos);
    }
    // Filtered to what is taught: after the first two lessons, only their keys,
    // and enough words for a review.
    std::vector<std::string_view> early = words_within(taught_through(1));
    EXPECT_GE(early.size(), 40u);
    for (std::string_view w : early) EXPECT_EQ(w.find_first_not_of("asdfjklñgh"_cp), std::string_view::npos) << utf8(w);
    // The two extremes of the filter: with nothing taught no word is left, and with all the
    // letters none is lost. The second also shows that the filter itself drops nothing for another
    // reason.
    EXPECT_EQ(words_within("").size(), 0u);
    EXPECT_EQ(words_within(letters).size(), words.size());
}

// One class may mix students from Spain and from the Americas: the review
// offers no word that is vulgar in some country (with the forms the review
// could pick up), nor one that only Spain uses.
TEST(WordList, NoWordIsVulgarAnywhereOrOfSpainAlone) {
    // Entries are compared with whole words, so each form that could turn up needs a line of its
    // own, singular and plural alike.
    static constexpr std::string_view refused[] = {
        // vulgar somewhere in the Americas
        "coger"_cp, "coge"_cp, "coges"_cp, "cogen"_cp, "cogí"_cp, "cogió"_cp, "cogido"_cp, "cogida"_cp,
        "cogiendo"_cp, "concha"_cp, "conchas"_cp, "pico"_cp, "picos"_cp, "paja"_cp, "pajas"_cp, "bicho"_cp,
        "bichos"_cp, "cajeta"_cp, "polla"_cp, "pollas"_cp, "pija"_cp, "pijas"_cp, "pijo"_cp, "chucha"_cp,
        "chimba"_cp, "pinche"_cp, "pinches"_cp, "verga"_cp, "vergas"_cp, "argolla"_cp, "argollas"_cp, "cuca"_cp,
        "cucas"_cp, "arrecho"_cp, "arrecha"_cp, "culo"_cp, "culos"_cp, "chingar"_cp, "chinga"_cp, "chingada"_cp,
        "chingado"_cp, "chaqueta"_cp, "chaquetas"_cp, "papaya"_cp, "bollo"_cp, "pinga"_cp, "chocho"_cp,
        "coño"_cp, "joder"_cp, "pendejo"_cp,
        // Spain's alone
        "zumo"_cp, "albarán"_cp, "gafa"_cp, "gafas"_cp, "justificante"_cp, "ordenador"_cp, "patata"_cp,
        "patatas"_cp, "fontanero"_cp, "móvil"_cp, "vosotros"_cp,
    };
    // Collects the word list together with the nouns offered alongside numbers, since they need
    // the same care. In each insertion begin and end come from separate calls, so these functions
    // must return views of the same lasting data every time.
    std::vector<std::string_view> all(spanish_words().begin(), spanish_words().end());
    for (bool feminine : {false, true})
        all.insert(all.end(), ordinal_nouns(feminine).begin(), ordinal_nouns(feminine).end());
    all.insert(all.end(), counted_nouns().begin(), counted_nouns().end());
    for (std::string_view w : refused)
        EXPECT_EQ(std::find(all.begin(), all.end(), w), all.end()) << utf8(w) << " is offered";
    // These two also prove that the search works: with an empty list the checks above would all
    // pass. "recoger" shows that a word is not refused for containing a refused one.
    EXPECT_NE(std::find(all.begin(), all.end(), "jugo"_cp), all.end()) << "the word both sides use";
    EXPECT_NE(std::find(all.begin(), all.end(), "recoger"_cp), all.end()) << "not vulgar anywhere: kept";
}

}  // namespace
}  // namespace korva::exercises
