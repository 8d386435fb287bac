// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/console/key.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/console/console.hpp"
#include "runtime/keys/keys.hpp"

using namespace std::string_literals;

namespace korva {
namespace {

// The key's own view in a failure message.
std::string shown(Key k) {
    // The empty key is told apart first, as it is neither a named key nor a character.
    if (k.empty()) return "no key";
    // The kind is printed with the code because the code alone is ambiguous: Up and the letter H
    // are both 72.
    return (k.is_named() ? "named " : "character ") + std::to_string(k.code());
}

// What the terminal sends, the key the screens get, its DOS key text (what
// the menu bar and the pull-downs compare) and the character it types.
struct Case {
    const char* what;
    // Held as std::string and not as a C string, since Ctrl-@ sends a NUL byte, which would end a
    // C string at once.
    std::string bytes;
    Key key;
    std::string text;
    // 0 stands for a key that types nothing, as for Enter, the arrows and the control characters.
    char typed;
};

// Texts with a NUL inside carry the s suffix, which keeps their full length. Alt-1 is spelled with
// \x31 because a plain 1 after \x1b would be taken as one more hex digit. Different byte sequences
// may give one key: CR, LF and the keypad's Enter are the same to the screens, and Ctrl-Right
// counts as Right.
const std::vector<Case> decoded = {
    {"a letter", "a", Key::character('a'), "a", 'a'},
    {"a capital H is not Up", "H", Key::character('H'), "H", 'H'},
    {"a blank", " ", Key::character(' '), " ", ' '},
    {"ñ in UTF-8 is its code page 437 byte", "\xC3\xB1", Key::character('\xA4'), "\xA4", '\xA4'},
    {"¿", "\xC2\xBF", Key::character('\xA8'), "\xA8", '\xA8'},
    {"Enter (CR)", "\r", Key::enter, "\r", 0},
    {"Enter (LF)", "\n", Key::enter, "\r", 0},
    {"Enter of the keypad", "\x1bOM", Key::enter, "\r", 0},
    {"Backspace (DEL)", "\x7f", Key::backspace, "\b", 0},
    {"Backspace (BS)", "\b", Key::backspace, "\b", 0},
    {"Tab", "\t", Key::tab, "\t", 0},
    {"a lone Esc", "\x1b", Key::esc, "\x1b", 0},
    {"Esc of the keyboard protocol", "\x1b[27u", Key::esc, "\x1b", 0},
    {"Ctrl-A", "\x01", Key::character('\x01'), "\x01", 0},
    {"Ctrl-@", "\x00"s, Key::named(3), "\0\x03"s, 0},
    {"Up", "\x1b[A", Key::up, "\0H"s, 0},
    {"Down (SS3)", "\x1bOB", Key::down, "\0P"s, 0},
    {"Ctrl-Right", "\x1b[1;5C", Key::right, "\0M"s, 0},
    {"Left", "\x1b[D", Key::left, "\0K"s, 0},
    {"Home", "\x1b[H", Key::home, "\0G"s, 0},
    {"End", "\x1b[4~", Key::end, "\0O"s, 0},
    {"PgUp", "\x1b[5~", Key::page_up, "\0I"s, 0},
    {"PgDn", "\x1b[6~", Key::page_down, "\0Q"s, 0},
    {"Ins", "\x1b[2~", Key::insert, "\0R"s, 0},
    {"Del", "\x1b[3~", Key::del, "\0S"s, 0},
    {"F1", "\x1bOP", Key::f(1), "\0;"s, 0},
    {"F9 (the C of the menus)", "\x1b[20~", Key::f(9), "\0C"s, 0},
    {"F10", "\x1b[21~", Key::f(10), "\0D"s, 0},
    {"Shift-F1 (the T of the menus)", "\x1b[1;2P", Key::shift_f(1), "\0T"s, 0},
    {"Ctrl-F5, scan code 98: a letter's code, typing nothing", "\x1b[15;5~", Key::named(98), "\0b"s, 0},
    {"Alt-F1", "\x1b[1;3P", Key::named(104), "\0h"s, 0},
    {"Shift-Tab", "\x1b[Z", Key::named(15), "\0\x0f"s, 0},
    {"Alt-X", "\x1bx", Key::named(45), "\0-"s, 0},
    {"Alt-1", "\x1b\x31", Key::named(120), "\0x"s, 0},
    {"0 of the keypad", "\x1bOp", Key::character('0'), "0", '0'},
};

TEST(Key, EachDecodedKeyIsOneKeyWithItsDosText) {
    for (const Case& c : decoded) {
        SCOPED_TRACE(c.what);
        // A new decoder for each case, so bytes held back from one sequence cannot run into the
        // next.
        KeyDecoder decoder;
        std::vector<std::string> texts = decoder.feed(c.bytes);
        // A lone Esc may also be the start of a longer sequence, so feed may hold it back; flush
        // says that no more bytes are coming. Leaving it out could lose such a key.
        for (auto& t : decoder.flush()) texts.push_back(t);
        // Must be an ASSERT, since texts[0] is read next. More than one text would mean that a
        // sequence had been split into several keys.
        ASSERT_EQ(texts.size(), 1u);
        const Key key = Key::from_text(texts[0]);
        EXPECT_EQ(key, c.key) << shown(key) << " instead of " << shown(c.key);
        EXPECT_EQ(key.text(), texts[0]) << "the key gives back the decoder's text";
        EXPECT_EQ(key.text(), c.text);
        EXPECT_EQ(key.typed(), c.typed);
        // The two kinds differ in the length of their text: one character for a character key, NUL
        // and a scan code for a named one.
        EXPECT_EQ(key.is_named(), c.text.size() == 2);
    }
}

TEST(Key, EveryKeyTextReadsBackAsTheSameKey) {
    // Takes each byte value in both kinds, 0 included: the character 0 has the text of one NUL,
    // the named key 0 that of two.
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const char ch = static_cast<char>(code);
        const Key character = Key::character(ch);
        const Key named = Key::named(code);
        EXPECT_EQ(character.text(), std::string(1, ch));
        EXPECT_EQ(named.text(), (std::string{'\0', ch}));
        EXPECT_EQ(Key::from_text(character.text()), character);
        EXPECT_EQ(Key::from_text(named.text()), named);
        EXPECT_NE(character, named) << "a scan code is not the character of its code";
        EXPECT_TRUE(character.is(ch));
        EXPECT_FALSE(named.is(ch));
        // The code must come back as 0 to 255. Where char is signed, the byte A4 read straight
        // into an int would be -92 and not 164.
        EXPECT_EQ(character.code(), code);
        EXPECT_EQ(named.code(), code);
        // The upper half of the code page, 128 to 255, counts as typed text; a test for plain
        // ASCII here would lose ñ and the other accented letters.
        EXPECT_EQ(character.typed(), code >= 32 && code != 127 ? ch : '\0') << "control characters type nothing";
        EXPECT_EQ(named.typed(), '\0');
    }
    // The refused texts are an empty one, two characters without a leading NUL, one character too
    // many after a NUL, and a raw terminal sequence that should have gone through the decoder
    // first.
    for (const std::string& not_a_key : {""s, "ab"s, "\0HH"s, "\x1b[A"s}) {
        SCOPED_TRACE(not_a_key);
        EXPECT_TRUE(Key::from_text(not_a_key).empty());
        EXPECT_EQ(Key::from_text(not_a_key), Key{});
    }
    EXPECT_EQ(Key{}.text(), "");
    EXPECT_EQ(Key{}.typed(), 0);
}

TEST(Key, UpperCaseRaisesOnlyCharacters) {
    struct UpperCase {
        // The named key with the code of 'a' is the important row: raising 97 to 65 would turn it
        // into a different key, so the kind must be looked at before the code.
        Key key;
        Key raised;
    } cases[] = {
        {Key::character('s'), Key::character('S')},
        {Key::character('S'), Key::character('S')},
        {Key::character('\xA4'), Key::character('\xA5')},  // ñ -> Ñ
        {Key::character('\xA3'), Key::character('\xA3')},  // ú stays
        {Key::named('a'), Key::named('a')},                // Ctrl-F4 is no letter
        {Key::esc, Key::esc},
        {Key{}, Key{}},
    };
    for (const UpperCase& c : cases) EXPECT_EQ(upper_case(c.key), c.raised) << shown(c.key);
}

}  // namespace
}  // namespace korva
