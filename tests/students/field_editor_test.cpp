// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include <optional>

#include "runtime/base/cp437.hpp"
#include "students/field_editor.hpp"
#include "support/harness.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::refusal;
using testing::shows;


// A five-position field at row 8, column 67, as the age field is edited.
FieldSpec age_field(bool keep_on_empty, std::string current = "14") {
    // The field covers columns 67 to 71, and its text is filled up with dots to that length.
    // initial_text is what is drawn at first; current_value is what Enter on an empty entry
    // returns when keep_on_empty is set.
    return {.row = 8, .column = 67, .length = 5, .initial_text = field_text(current, 5), .current_value = current,
            .keep_on_empty = keep_on_empty};
}

struct Edited {
    std::optional<FieldResult> result;  // empty: still waiting when the keys ran out
    int beeps = 0;
};

Edited edit(Harness& h, const FieldSpec& field, const std::vector<std::string>& keys) {
    // edit_field is called directly, without the start of the program, so the monitor mode must be
    // set here.
    h.st.records.config.monitor_mode = "C";
    for (const auto& k : keys) h.backend.key(k);
    Edited e;
    // ScriptEnd is thrown when the editor asks for a key and none is left. The result then stays
    // empty, which is how the tests recognise an editor that still waits; what it drew remains on
    // the screen.
    try {
        e.result = edit_field(h.st, field);
    } catch (const ScriptEnd&) {
    }
    for (const Tone& t : h.backend.tones) e.beeps += t == refusal;
    return e;
}

TEST(FieldEditor, KeysAndWhatTheEntryReturns) {
    const std::string enter = key::enter, esc = key::esc, bs = key::backspace;
    // Esc returns an empty text with `escaped` set, also in update mode, so a caller must look at
    // the flag before using the text. Erasing down to nothing counts as an empty entry: it is
    // refused in a required field and brings back "14" in update mode. A full field refuses "f"
    // for its length and "," in any case, one beep each.
    const struct {
        const char* name;
        bool keep_on_empty;
        std::vector<std::string> keys;
        std::optional<std::string> text;  // empty: the editor still waits
        bool escaped;
        int beeps;
    } cases[] = {
        {"typed and Enter", false, {"1", "5", enter}, "15", false, 0},
        {"a sixth character beeps", false, {"a", "b", "c", "d", "e", "f", enter}, "abcde", false, 1},
        {"Backspace with nothing typed beeps", false, {bs, "a", enter}, "a", false, 1},
        {"Backspace removes the last", false, {"a", "b", bs, "c", enter}, "ac", false, 0},
        {"Enter on an empty required field beeps and waits", false, {enter}, std::nullopt, false, 1},
        {"... also after typing and erasing", false, {"a", bs, enter}, std::nullopt, false, 1},
        {"update mode: Enter keeps the value", true, {enter}, "14", false, 0},
        {"update mode: erased entry keeps the value", true, {"a", "b", bs, bs, enter}, "14", false, 0},
        {"update mode: a new value replaces it", true, {"9", enter}, "9", false, 0},
        {"Esc after typing", false, {"a", "b", esc}, "", true, 0},
        {"Esc in update mode", true, {esc}, "", true, 0},
        {"arrows and other extended keys beep", false,
         {key::up, key::down, key::left, key::right, key::home, key::f(2), "x", enter}, "x", false, 6},
        {"F1 arrives as @ and is typed", false, {key::f1_text, enter}, "@", false, 0},
        {"code page 437 letters", false, {"\xA5", "\xA3", enter}, "\xA5\xA3", false, 0},
        {"comma, quote and control codes are refused", false, {",", "\"", "\t", "\x01", "\x1a", "a", enter}, "a",
         false, 5},
        {"a full field refuses every further character", false,
         {"a", "b", "c", "d", "e", ",", "f", enter}, "abcde", false, 2},
    };
    for (const auto& c : cases) {
        Harness h;
        Edited e = edit(h, age_field(c.keep_on_empty), c.keys);
        EXPECT_EQ(e.beeps, c.beeps) << c.name;
        // A case without text expects the editor to go on waiting; `continue` keeps it away from
        // the checks that read the result.
        if (!c.text) {
            EXPECT_FALSE(e.result) << c.name << ": should still wait";
            continue;
        }
        // ASSERT stops the test here, because reading an empty optional below would be undefined.
        ASSERT_TRUE(e.result) << c.name << ": should have returned";
        EXPECT_EQ(e.result->text, *c.text) << c.name;
        EXPECT_EQ(e.result->escaped, c.escaped) << c.name;
    }
}

// Text pasted into the terminal goes into a field as if typed, within the
// field's rules: refused characters beep, the field's length holds, a line end
// is Enter.
TEST(FieldEditor, PastedTextGoesInAsIfTyped) {
    // In the third case 33 characters meet 30 places, so X, Y and Z beep and are lost. In the
    // first, "\r\n" ends the field with one Enter and without a beep. \x82 is é in code page 437.
    const struct {
        const char* name;
        std::string pasted;
        std::string text;
        int beeps;
    } cases[] = {
        {"a pasted name and its line end", "Ana P\x82rez\r\n", "Ana P\x82rez", 0},
        {"comma and quote refused", "a,b\"c\r", "abc", 2},
        {"longer than the field", "123456789012345678901234567890XYZ\r", "123456789012345678901234567890", 3},
    };
    for (const auto& c : cases) {
        Harness h;
        h.st.records.config.monitor_mode = "C";
        h.backend.paste(c.pasted);
        FieldSpec field{.row = 6, .column = 30, .length = 30, .initial_text = field_text("", 30), .current_value = "",
                        .keep_on_empty = false};
        std::optional<FieldResult> result;
        try {
            result = edit_field(h.st, field);
        } catch (const ScriptEnd&) {
        }
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->text, c.text) << c.name;
        EXPECT_EQ(beeps(h), c.beeps) << c.name;
        EXPECT_TRUE(h.con.last_key_pasted()) << c.name << ": the Enter came from the paste";
    }
}

TEST(FieldEditor, DrawsTheMarkerTheTextAndTheInputMark) {
    Harness h;
    // After two characters the mark is on column 69 and dots fill 70 and 71. The blank after them
    // is column 72, outside the field, where the mark of a full field stands; drawing it wipes a
    // mark left there.
    edit(h, age_field(false, ""), {"a", "b"});
    const Screen& s = h.screen();
    EXPECT_TRUE(shows(s, 8, 66, ">", 31, 1)) << "blinking marker left of the field";
    EXPECT_TRUE(shows(s, 8, 67, "ab", 15, 1));
    EXPECT_TRUE(shows(s, 8, 69, "\x16", 31, 1)) << "input mark at the next position";
    EXPECT_TRUE(shows(s, 8, 70, ".. ", 15, 1));

    Harness full;
    edit(full, age_field(false, ""), {"a", "b", "c", "d", "e", "f"});
    EXPECT_TRUE(shows(full.screen(), 8, 67, "abcde", 15, 1));
    EXPECT_TRUE(shows(full.screen(), 8, 72, "\x16", 31, 1)) << "a full field's mark stands right of it";

    Harness erased;
    edit(erased, age_field(false, ""), {"a", key::backspace});
    EXPECT_TRUE(shows(erased.screen(), 8, 67, "\x16", 31, 1)) << "back on the first position";
    EXPECT_TRUE(shows(erased.screen(), 8, 68, ".... ", 15, 1));
}

TEST(FieldEditor, StartShowsTheInitialTextCutToTheFieldAndNoInputMark) {
    Harness h;
    // The "|" sits just right of the field, at column 72, where it would be overwritten if all
    // eight letters or an input mark were drawn at the start.
    h.con.move_cursor(8, 72);
    h.con.print_text("|");
    FieldSpec field = age_field(false);
    field.initial_text = "ABCDEFGH";
    edit(h, field, {});
    EXPECT_TRUE(shows(h.screen(), 8, 66, ">", 31, 1));
    EXPECT_TRUE(shows(h.screen(), 8, 67, "ABCDE", 15, 1));
    EXPECT_EQ(h.text(8, 72, 1), "|") << "nothing drawn beyond the field";
    EXPECT_EQ(field_text("Zaragoza la grande", 5), "Zarag");
    EXPECT_EQ(field_text("14", 5), "14...");
}

TEST(FieldEditor, EnterOnAnEmptyRequiredFieldDrawsItAgainFromTheInitialText) {
    Harness h;
    FieldSpec field = age_field(false, "");
    field.initial_text = "1....";  // what a caller shows; an empty entry is still refused
    // Typing and erasing first puts the mark on column 67; the refused Enter must draw over it
    // with "1....". Emptiness is judged by what was typed, not by the text on show.
    edit(h, field, {"x", key::backspace, key::enter});
    EXPECT_TRUE(shows(h.screen(), 8, 67, "1....", 15, 1));
    EXPECT_TRUE(shows(h.screen(), 8, 66, ">", 31, 1));
}

TEST(FieldEditor, FinishingRemovesTheMarkerAndLeavesSevenOnBlue) {
    // The typed 7 is on column 67 and the mark on 68, so that cell tells the two endings apart.
    for (const std::string& last : {key::enter, key::esc}) {
        Harness h;
        Edited e = edit(h, age_field(true), {"7", last});
        ASSERT_TRUE(e.result);
        EXPECT_EQ(h.text(8, 66, 1), " ");
        EXPECT_EQ(h.con.foreground(), 7);
        EXPECT_EQ(h.con.background(), 1);
        // Enter redraws the field over the input mark; Esc leaves it as it stands.
        EXPECT_EQ(h.text(8, 68, 1), last == key::esc ? "\x16" : ".");
    }
}

TEST(FieldEditor, MonochromeShowsTheTextGreyOnBlackAndStillBlinks) {
    Harness h("M");
    h.backend.key("a");
    // edit() would set the mode to "C", so this test queues its key and calls the editor itself.
    h.st.records.config.monitor_mode = "M";
    try {
        edit_field(h.st, age_field(false, ""));
    } catch (const ScriptEnd&) {
    }
    EXPECT_TRUE(shows(h.screen(), 8, 67, "a", 7, 0));
    EXPECT_TRUE(shows(h.screen(), 8, 68, "\x16", 31, 0));
}

}  // namespace
}  // namespace korva
