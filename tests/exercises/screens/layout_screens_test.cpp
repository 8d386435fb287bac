// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The keyboard in force on the screens: the drawing, the hints and the
// introduction of a Spanish and of a Latin American disk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/content/course.hpp"
#include "exercises/content/keyboard.hpp"
#include "exercises/screens/introduction.hpp"
#include "exercises/screens/keyboard_drawing.hpp"
#include "exercises/screens/pieces.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/console/key_texts.hpp"
#include "records/keyboard_layout.hpp"
#include "support/harness.hpp"

namespace korva::exercises {
namespace {

using testing::Harness;

// Screen cells hold code page 437 bytes. Converting what was read, and not what is expected, lets
// the tables below be written as plain UTF-8.
std::string utf8(std::string_view cp437) { return cp437_to_utf8(cp437); }

// The four rows of caps as the full drawing shows them, read off the screen.
TEST(LayoutDrawing, EachKeyboardsRowsInOrder) {
    // Within a cap the signs stand side by side: "·3#" is 3 with its shifted sign and its AltGr
    // sign. A change to a layout's signs or to the spacing of the caps shows up here.
    struct Case {
        KeyboardLayout keyboard;
        std::vector<std::string_view> rows;  // UTF-8, from column 1
    } cases[] = {
        {KeyboardLayout::es,
         {"   ªº\\  !1|  \"2@  ·3#  $4~  %5   &6¬  /7   (8   )9   =0   ?'   ¿¡   Retroceso",
          "   Tab     Q    W    E    R    T    Y    U    I    O    P    ^`[  *+]  Intro",
          "  Bloq Mayús  A    S    D    F    G    H    J    K    L    Ñ    üá{  Ç }",
          "   Mayús   ><   Z    X    C    V    B    N    M    ;,   :.   _-   Mayús"}},
        {KeyboardLayout::latam,
         {"   °|¬  !1   \"2   #3   $4   %5   &6   /7   (8   )9   =0   ?'\\  ¡¿   Retroceso",
          "   Tab     Q @  W    E    R    T    Y    U    I    O    P    üá   *+~  Intro",
          "  Bloq Mayús  A    S    D    F    G    H    J    K    L    Ñ    [{^  ]}`",
          "   Mayús   ><   Z    X    C    V    B    N    M    ;,   :.   _-   Mayús"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(keyboard_layout_name(c.keyboard)));
        Harness h;
        h.st.records.config.monitor_mode = "C";
        h.st.records.course.keyboard = c.keyboard;
        // The empty set of looks lights no cap, so the rows are read without any marks of a next
        // key.
        draw_keyboard(h.st, 10, {});
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            // Rows of caps stand two screen rows apart: 10, 12, 14 and 16 for the four compared,
            // and 18 for the bottom one with AltGr, which is only searched.
            std::string row = utf8(h.text(10 + 2 * static_cast<int>(r), 1, 80));
            // Cuts the blanks up to column 80. On a row of blanks alone the search gives npos, and
            // npos + 1 wraps to 0, so the row becomes empty and the comparison fails with a clear
            // message.
            row.erase(row.find_last_not_of(' ') + 1);
            EXPECT_EQ(row, c.rows[r]) << "row " << r;
        }
        EXPECT_NE(utf8(h.text(18, 1, 80)).find("AltGr"), std::string::npos);
    }
}

// How each character is typed, on each keyboard.
TEST(LayoutHints, EachCharacterOnEachKeyboard) {
    // The same character may need other keys on each layout: @ is AltGr with 2 under the left ring
    // finger on one, and AltGr with Q under the left little finger on the other.
    struct Case {
        std::string_view ch, es, latam;  // UTF-8
    } cases[] = {
        {"á", "acento (meñique derecho), suéltela, luego a (meñique izquierdo)",
         "acento (meñique derecho), suéltela, luego a (meñique izquierdo)"},
        {"ü", "Mayús izq. + acento (meñique dcho.), suéltelas, luego u (índice dcho.)",
         "Mayús izq. + acento (meñique dcho.), suéltelas, luego u (índice dcho.)"},
        {"Ü", "Mayús izq. + acento (meñique dcho.), luego Mayús izq. + U (índice dcho.)",
         "Mayús izq. + acento (meñique dcho.), luego Mayús izq. + U (índice dcho.)"},
        {"¿", "Mayús izquierda + ¡ (meñique derecho)", "¿ (meñique derecho)"},
        {"¡", "¡ (meñique derecho)", "Mayús izquierda + ¿ (meñique derecho)"},
        {"@", "AltGr + 2 (anular izquierdo)", "AltGr + Q (meñique izquierdo)"},
        {"#", "AltGr + 3 (corazón/medio izquierdo)", "Mayús derecha + 3 (corazón/medio izquierdo)"},
        {"\\", "AltGr + º (meñique izquierdo)", "AltGr + ' (meñique derecho)"},
        {"|", "AltGr + 1 (meñique izquierdo)", "| (meñique izquierdo)"},
        {"~", "AltGr + 4 (índice izquierdo)", "AltGr + + (meñique derecho)"},
        {"º", "º (meñique izquierdo)", ""},
        {"°", "", "Mayús derecha + | (meñique izquierdo)"},
        {"^", "Mayús izquierda + acento grave (meñique derecho)", "AltGr + { (meñique derecho)"},
        {"à", "acento grave (meñique derecho), suéltela, luego a (meñique izquierdo)",
         "AltGr + } (meñique derecho), suéltelas, luego a (meñique izquierdo)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ch));
        // One character of the table is several UTF-8 bytes, but a single byte once converted, so
        // the first is the whole character.
        const char ch = utf8_to_cp437(c.ch)[0];
        // The short call must give the same hint as the next one, which names the width and the
        // Spanish layout: this pins the default arguments.
        EXPECT_EQ(utf8(fingering_of(ch)), c.es);
        EXPECT_EQ(utf8(fingering_of(ch, hint_width, layout(KeyboardLayout::es))), c.es);
        EXPECT_EQ(utf8(fingering_of(ch, hint_width, layout(KeyboardLayout::latam))), c.latam);
    }
}

// Every character of every lesson of each keyboard has a hint that fits, and
// lights its keys.
TEST(LayoutHints, EveryLessonCharacterHasAHintOnItsKeyboard) {
    for (KeyboardLayout kb : {KeyboardLayout::es, KeyboardLayout::latam}) {
        SCOPED_TRACE(std::string(keyboard_layout_name(kb)));
        const Layout& l = layout(kb);
        // The lessons are asked for by keyboard as well. Checking one keyboard's lessons against
        // the other's layout would report signs that it cannot type.
        for (const DrillLesson& lesson : drill_lessons(kb))
            for (std::string_view line : lesson.lines)
                for (char ch : line) {
                    std::string hint = fingering_of(ch, hint_width, l);
                    EXPECT_FALSE(hint.empty()) << lesson.name << ": " << utf8(std::string(1, ch));
                    // The hint is in code page 437, so its size in bytes is its width in cells.
                    EXPECT_LE(hint.size(), hint_width) << utf8(hint);
                    EXPECT_FALSE(lit_for(ch, l).empty()) << lesson.name << ": " << utf8(std::string(1, ch));
                }
    }
}

// The introduction's finger table follows the keyboard: the AltGr lesson's
// signs sit under other fingers on each.
TEST(LayoutIntroduction, TheFingerTableOfTheAltGrSigns) {
    // A sign must stand beside its new finger and also be gone from the wrong one. A table showing
    // both would pass if only the listed strings were looked for.
    struct Case {
        KeyboardLayout keyboard;
        std::vector<std::string_view> listed, absent;  // UTF-8
    } cases[] = {
        {KeyboardLayout::es,
         {"anular izquierdo:  @", "meñique izquierdo: \\ |", "índice izquierdo:  ~"},
         {"meñique izquierdo: @"}},
        {KeyboardLayout::latam,
         {"meñique izquierdo: @ |", "medio izquierdo:   #", "meñique derecho:   \\ [ ] { } ~"},
         {"índice izquierdo", "anular izquierdo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(keyboard_layout_name(c.keyboard)));
        Harness h;
        h.st.records.course.keyboard = c.keyboard;
        // One Enter is enough to leave the introduction, and introduce then returns true. The
        // screen keeps what was drawn and is read afterwards.
        h.backend.keys({key::enter});
        // Index 23 is the 24th lesson, the one of the AltGr signs in both courses. Putting a
        // lesson in before it moves the index.
        const DrillLesson& lesson = drill_lessons(c.keyboard)[23];
        // The table is built from the new keys, so the line to type can be a filler. \xA4 is ñ in
        // code page 437, written as a byte because the line takes no conversion here.
        Exercise ex{std::string(lesson.name), std::string(lesson.title), std::string(lesson.new_keys),
                    {"asdf jkl\xA4 asdf jkl\xA4"}, std::nullopt, ExerciseKind::drill};
        EXPECT_TRUE(introduce(h.st, 1, ex));
        std::string table;
        // The finger table takes rows 7 to 10, and row 11 under it holds the advice on the key to
        // hold down.
        for (int row = 7; row <= 10; ++row) table += utf8(h.text(row, 1, 80)) + "\n";
        for (std::string_view want : c.listed) EXPECT_NE(table.find(want), std::string::npos) << want << "\n" << table;
        for (std::string_view not_there : c.absent) EXPECT_EQ(table.find(not_there), std::string::npos) << table;
        // Twenty-one cells are read before converting: the é is one cell on the screen but two
        // bytes in UTF-8.
        EXPECT_EQ(utf8(h.text(11, 5, 21)), "AltGr: manténgala con");
    }
}

}  // namespace
}  // namespace korva::exercises
