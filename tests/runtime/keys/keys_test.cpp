// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/keys/keys.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace korva {
namespace {

std::string ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

struct Case {
    const char* what;
    std::vector<std::string> feeds;  // bytes as separate reads
    std::vector<std::string> keys;   // key texts expected, in order
    bool flush = false;              // the Esc time-out passes after the last read
};

// Feeds each read in turn and collects every key text.
std::vector<std::string> decode(KeyDecoder& decoder, const Case& c) {
    std::vector<std::string> got;
    for (const auto& bytes : c.feeds)
        for (auto& k : decoder.feed(bytes)) got.push_back(k);
    if (c.flush)
        for (auto& k : decoder.flush()) got.push_back(k);
    return got;
}

void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyDecoder decoder;
        EXPECT_EQ(decode(decoder, c), c.keys);
        EXPECT_FALSE(decoder.pending());
    }
}

const std::vector<Case> cursor_and_editing_keys = {
    {"Up CSI", {"\x1b[A"}, {ext(72)}},
    {"Down CSI", {"\x1b[B"}, {ext(80)}},
    {"Right CSI", {"\x1b[C"}, {ext(77)}},
    {"Left CSI", {"\x1b[D"}, {ext(75)}},
    {"Up SS3", {"\x1bOA"}, {ext(72)}},
    {"Down SS3", {"\x1bOB"}, {ext(80)}},
    {"Right SS3", {"\x1bOC"}, {ext(77)}},
    {"Left SS3", {"\x1bOD"}, {ext(75)}},
    {"Home CSI H", {"\x1b[H"}, {ext(71)}},
    {"End CSI F", {"\x1b[F"}, {ext(79)}},
    {"Home SS3 H", {"\x1bOH"}, {ext(71)}},
    {"End SS3 F", {"\x1bOF"}, {ext(79)}},
    {"Home 1~", {"\x1b[1~"}, {ext(71)}},
    {"End 4~", {"\x1b[4~"}, {ext(79)}},
    {"Home 7~", {"\x1b[7~"}, {ext(71)}},
    {"End 8~", {"\x1b[8~"}, {ext(79)}},
    {"Ins", {"\x1b[2~"}, {ext(82)}},
    {"Del", {"\x1b[3~"}, {ext(83)}},
    {"PgUp", {"\x1b[5~"}, {ext(73)}},
    {"PgDn", {"\x1b[6~"}, {ext(81)}},
    {"Shift-Tab", {"\x1b[Z"}, {ext(15)}},
};

TEST(KeyDecoder, CursorAndEditingKeys) { run(cursor_and_editing_keys); }

const std::vector<Case> modified_cursor_keys = {
    {"Ctrl-Up", {"\x1b[1;5A"}, {ext(72)}},
    {"Shift-Left", {"\x1b[1;2D"}, {ext(75)}},
    {"Alt-Home", {"\x1b[1;3H"}, {ext(71)}},
    {"Ctrl-Del", {"\x1b[3;5~"}, {ext(83)}},
    {"Shift-PgUp", {"\x1b[5;2~"}, {ext(73)}},
    {"rxvt Shift-End", {"\x1b[8$"}, {ext(79)}},
    {"rxvt Ctrl-Del", {"\x1b[3^"}, {ext(83)}},
};

TEST(KeyDecoder, ModifiersOnCursorKeysGiveThePlainKey) { run(modified_cursor_keys); }

const std::vector<Case> function_keys = {
    {"F1 SS3", {"\x1bOP"}, {ext(59)}},
    {"F2 SS3", {"\x1bOQ"}, {ext(60)}},
    {"F3 SS3", {"\x1bOR"}, {ext(61)}},
    {"F4 SS3", {"\x1bOS"}, {ext(62)}},
    {"F1 11~", {"\x1b[11~"}, {ext(59)}},
    {"F2 12~", {"\x1b[12~"}, {ext(60)}},
    {"F3 13~", {"\x1b[13~"}, {ext(61)}},
    {"F4 14~", {"\x1b[14~"}, {ext(62)}},
    {"F1 Linux console", {"\x1b[[A"}, {ext(59)}},
    {"F2 Linux console", {"\x1b[[B"}, {ext(60)}},
    {"F3 Linux console", {"\x1b[[C"}, {ext(61)}},
    {"F4 Linux console", {"\x1b[[D"}, {ext(62)}},
    {"F5 Linux console", {"\x1b[[E"}, {ext(63)}},
    {"F5", {"\x1b[15~"}, {ext(63)}},
    {"F6", {"\x1b[17~"}, {ext(64)}},
    {"F7", {"\x1b[18~"}, {ext(65)}},
    {"F8", {"\x1b[19~"}, {ext(66)}},
    {"F9", {"\x1b[20~"}, {ext(67)}},
    {"F10", {"\x1b[21~"}, {ext(68)}},
};

TEST(KeyDecoder, FunctionKeys) { run(function_keys); }

const std::vector<Case> shifted_function_keys = {
    {"Shift-F1 xterm", {"\x1b[1;2P"}, {ext(84)}},
    {"Shift-F2 xterm", {"\x1b[1;2Q"}, {ext(85)}},
    {"Shift-F3 xterm", {"\x1b[1;2R"}, {ext(86)}},
    {"Shift-F4 xterm", {"\x1b[1;2S"}, {ext(87)}},
    {"Shift-F5 xterm", {"\x1b[15;2~"}, {ext(88)}},
    {"Shift-F6 xterm", {"\x1b[17;2~"}, {ext(89)}},
    {"Shift-F7 xterm", {"\x1b[18;2~"}, {ext(90)}},
    {"Shift-F8 xterm", {"\x1b[19;2~"}, {ext(91)}},
    {"Shift-F9 xterm", {"\x1b[20;2~"}, {ext(92)}},
    {"Shift-F10 xterm", {"\x1b[21;2~"}, {ext(93)}},
    {"Shift-F1 old xterm SS3", {"\x1bO2P"}, {ext(84)}},
    {"Shift-F1 rxvt", {"\x1b[23~"}, {ext(84)}},
    {"Shift-F2 rxvt", {"\x1b[24~"}, {ext(85)}},
    {"Shift-F3 rxvt", {"\x1b[25~"}, {ext(86)}},
    {"Shift-F4 rxvt", {"\x1b[26~"}, {ext(87)}},
    {"Shift-F5 rxvt", {"\x1b[28~"}, {ext(88)}},
    {"Shift-F6 rxvt", {"\x1b[29~"}, {ext(89)}},
    {"Shift-F7 rxvt", {"\x1b[31~"}, {ext(90)}},
    {"Shift-F8 rxvt", {"\x1b[32~"}, {ext(91)}},
    {"Shift-F9 rxvt", {"\x1b[33~"}, {ext(92)}},
    {"Shift-F10 rxvt", {"\x1b[34~"}, {ext(93)}},
    // Ctrl and Alt give their own DOS numbers.
    {"Ctrl-F1", {"\x1b[1;5P"}, {ext(94)}},
    {"Ctrl-F10", {"\x1b[21;5~"}, {ext(103)}},
    {"Alt-F5", {"\x1b[15;3~"}, {ext(108)}},
    {"rxvt Ctrl-F2", {"\x1b[12^"}, {ext(95)}},
};

TEST(KeyDecoder, ShiftedFunctionKeys) { run(shifted_function_keys); }

const std::vector<Case> ordinary_bytes = {
    {"letters and digits", {"aZ1 "}, {"a", "Z", "1", " "}},
    {"Enter CR", {"\r"}, {"\r"}},
    {"Enter LF", {"\n"}, {"\r"}},
    {"keypad Enter", {"\x1bOM"}, {"\r"}},
    {"Backspace DEL", {"\x7f"}, {"\b"}},
    {"Backspace BS", {"\b"}, {"\b"}},
    {"Tab", {"\t"}, {"\t"}},
    {"Ctrl-C is a byte", {"\x03"}, {"\x03"}},
    {"Ctrl-Space", {"\0"s}, {ext(3)}},
    {"keys in one read", {"a\x1b[Ab\x1bOP"}, {"a", ext(72), "b", ext(59)}},
    {"Alt-x", {"\x1bx"}, {ext(45)}},
    {"Alt-1", {"\x1b" "1"}, {ext(120)}},
};

TEST(KeyDecoder, OrdinaryBytes) { run(ordinary_bytes); }

const std::vector<Case> typed_characters = {
    {"ñ", {"\xc3\xb1"}, {"\xa4"}},
    {"Ñ", {"\xc3\x91"}, {"\xa5"}},
    {"á", {"\xc3\xa1"}, {"\xa0"}},
    {"é í ó ú", {"\xc3\xa9\xc3\xad\xc3\xb3\xc3\xba"}, {"\x82", "\xa1", "\xa2", "\xa3"}},
    {"ü", {"\xc3\xbc"}, {"\x81"}},
    {"ç", {"\xc3\xa7"}, {"\x87"}},
    {"¿ ¡", {"\xc2\xbf\xc2\xa1"}, {"\xa8", "\xad"}},
    {"emoji dropped", {"a\xf0\x9f\x98\x80" "b"}, {"a", "b"}},
    {"euro sign has no code: dropped", {"\xe2\x82\xac"}, {}},
    {"stray continuation byte dropped", {"\x80x"}, {"x"}},
    {"cut lead byte dropped", {"\xc3y"}, {"y"}},
    {"Latin-1 byte dropped", {"\xf1z"}, {"z"}},
    {"overlong form dropped", {"\xe0\x81\x81q"}, {"q"}},
};

TEST(KeyDecoder, TypedCharactersBecomeCodePage437) { run(typed_characters); }

TEST(KeyDecoder, SequencesSplitAcrossReads) {
    run({
        {"Esc | [A", {"\x1b", "[A"}, {ext(72)}},
        {"Esc[ | A", {"\x1b[", "A"}, {ext(72)}},
        {"Shift-F1 in three reads", {"\x1b[1", ";2", "P"}, {ext(84)}},
        {"F1 SS3 split", {"\x1bO", "P"}, {ext(59)}},
        {"F10 split before ~", {"\x1b[21", "~"}, {ext(68)}},
        {"Linux F3 split", {"\x1b[", "[", "C"}, {ext(61)}},
        {"ñ split", {"\xc3", "\xb1"}, {"\xa4"}},
        {"emoji split, then a letter", {"\xf0\x9f", "\x98", "\x80k"}, {"k"}},
        {"byte by byte", {"\x1b", "[", "5", "~", "a"}, {ext(73), "a"}},
    });
}

TEST(KeyDecoder, LoneEscAndTimeOut) {
    run({
        {"lone Esc after the time-out", {"\x1b"}, {"\x1b"}, true},
        {"Esc Esc", {"\x1b\x1b"}, {"\x1b", "\x1b"}, true},
        {"letter then Esc", {"q\x1b"}, {"q", "\x1b"}, true},
        {"unfinished CSI is dropped", {"\x1b[1;"}, {}, true},
        {"Esc O alone is Alt-O", {"\x1bO"}, {ext(24)}, true},
        {"unfinished UTF-8 is dropped", {"\xe2\x82"}, {}, true},
    });
}

TEST(KeyDecoder, HeldBytesWaitForMore) {
    for (std::string start : {"\x1b"s, "\x1b["s, "\x1b[1;2"s, "\x1bO"s, "\xc3"s, "\x1b[["s}) {
        SCOPED_TRACE(start);
        KeyDecoder decoder;
        EXPECT_TRUE(decoder.feed(start).empty());
        EXPECT_TRUE(decoder.pending());
    }
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
    run({
        {"unknown tilde number", {"\x1b[99~x"}, {"x"}},
        {"unknown final", {"\x1b[1;2Xy"}, {"y"}},
        {"device attributes reply", {"\x1b[?1;2cz"}, {"z"}},
        {"bracketed paste marker", {"\x1b[200~w"}, {"w"}},
        {"intermediate byte", {"\x1b[1 qv"}, {"v"}},
        {"unknown SS3", {"\x1bO~u"}, {"u"}},
        {"unknown Linux console key", {"\x1b[[Zt"}, {"t"}},
        {"keypad centre", {"\x1b[Es"}, {"s"}},
        {"Alt with a punctuation key", {"\x1b!r"}, {"r"}},
        {"Alt with a non-ASCII letter", {"\x1b\xc3\xb1p"}, {"p"}},
        {"CSI broken by a new CSI", {"\x1b[1\x1b[A"}, {ext(72)}},
        {"CSI broken by a letter-free control", {"\x1b[2\rn"}, {"\r", "n"}},
        {"endless parameters are given up on", {"\x1b[" + std::string(max_escape_length, '1'), "o"}, {"o"}},
    });
}

// A sequence that goes on past the longest one is given up on there and
// its further bytes dropped up to one that cannot continue it, which starts
// afresh: the same keys fed at once as byte by byte (a fault the fuzzer
// found: at once the whole run was swallowed, byte by byte only its first
// max_escape_length bytes).
TEST(KeyDecoder, AnOverlongSequenceGivesTheSameKeysHoweverItIsCut) {
    const std::string params(40, '1'), commas(40, ',');
    struct Overlong {
        const char* what;
        std::string bytes;
        std::vector<std::string> keys;
    };
    const Overlong cases[] = {
        {"parameters, then a final byte", "[" + params + "Ax", {"A", "x"}},
        {"intermediates, then a parameter", "[?62;2" + commas + "7u", {"7", "u"}},
        {"parameters, then rxvt's dollar", "[" + params + "$y", {"$", "y"}},
        {"SS3 digits, then a final byte", "O" + params + "Pz", {"P", "z"}},
        {"parameters, then a key", "[" + params + "[B", {ext(80)}},
    };
    for (const Overlong& c : cases) {
        SCOPED_TRACE(c.what);
        KeyDecoder at_once, one_by_one;
        EXPECT_EQ(at_once.feed(c.bytes), c.keys);
        std::vector<std::string> keys;
        for (char b : c.bytes) {
            for (auto& k : one_by_one.feed(std::string(1, b))) keys.push_back(k);
            ASSERT_LE(one_by_one.held().size(), max_escape_length);
        }
        EXPECT_EQ(keys, c.keys);
    }
    // The time-out ends the dropping: a digit typed afterwards is a key.
    KeyDecoder decoder;
    EXPECT_TRUE(decoder.feed("\x1b[" + params).empty());
    EXPECT_TRUE(decoder.pending());
    decoder.flush();
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.feed("1"), std::vector<std::string>{"1"});
}

TEST(KeyDecoder, EightBitTerminalBytesAreCharacters) {
    HighByteTable latin1{};
    latin1[0xF1 - 0x80] = 0xA4;  // ñ
    latin1[0xD1 - 0x80] = 0xA5;  // Ñ
    latin1[0xE1 - 0x80] = 0xA0;  // á
    KeyDecoder decoder(latin1);
    EXPECT_EQ(decoder.feed("\xf1\xd1\xe1"), (std::vector<std::string>{"\xa4", "\xa5", "\xa0"}));
    EXPECT_EQ(decoder.feed("\x80x"), std::vector<std::string>{"x"}) << "a byte without a character gives no key";
    EXPECT_EQ(decoder.feed("\x1b\xf1y"), std::vector<std::string>{"y"}) << "Alt with a letter beyond ASCII";
    EXPECT_EQ(decoder.feed("\xc3"), std::vector<std::string>{}) << "not the start of anything in 8 bits";
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.feed("\x1b[A"), std::vector<std::string>{ext(72)});
}

// ---- bracketed paste --------------------------------------------------------

std::vector<DecodedKey> decode_all(KeyDecoder& decoder, const std::vector<std::string>& feeds, bool flush = false) {
    std::vector<DecodedKey> got;
    for (const auto& bytes : feeds)
        for (auto& k : decoder.feed_keys(bytes)) got.push_back(k);
    if (flush)
        for (auto& k : decoder.flush_keys()) got.push_back(k);
    return got;
}

// Key texts with a mark for each pasted one ("P:a").
std::vector<std::string> marked(const std::vector<DecodedKey>& keys) {
    std::vector<std::string> out;
    for (const auto& k : keys) out.push_back((k.pasted ? "P:" : "") + k.text);
    return out;
}

TEST(KeyDecoder, APasteGivesItsCharactersMarkedAsPasted) {
    const struct {
        const char* what;
        std::vector<std::string> feeds;
        std::vector<std::string> keys;
    } cases[] = {
        {"text between the marks", {"a\x1b[200~Ana P\xc3\xa9rez\x1b[201~b"},
         {"a", "P:A", "P:n", "P:a", "P: ", "P:P", "P:\x82", "P:r", "P:e", "P:z", "b"}},
        {"line ends are Enter, CR LF one", {"\x1b[200~x\r\ny\nz\r\x1b[201~"},
         {"P:x", "P:\r", "P:y", "P:\r", "P:z", "P:\r"}},
        {"a CR at the end of a read waits for a possible LF", {"\x1b[200~x\r", "\ny\x1b[201~"}, {"P:x", "P:\r", "P:y"}},
        {"Tab is kept, Esc and other controls are dropped", {"\x1b[200~\ta\x1b[Ab\x03\x7f\x1b[201~"},
         {"P:\t", "P:a", "P:[", "P:A", "P:b"}},
        {"marks cut across reads", {"\x1b[20", "0~q", "\x1b[2", "01", "~w"}, {"P:q", "w"}},
        {"an end mark cut short is pasted text", {"\x1b[200~\x1b[20x\x1b[201~"}, {"P:[", "P:2", "P:0", "P:x"}},
        {"a stray end mark is swallowed", {"\x1b[201~k"}, {"k"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyDecoder decoder;
        EXPECT_EQ(marked(decode_all(decoder, c.feeds)), c.keys);
        EXPECT_FALSE(decoder.in_paste());
        EXPECT_FALSE(decoder.pending());
    }
    // A paste whose end has not come stays open across a time-out.
    KeyDecoder open;
    EXPECT_EQ(marked(decode_all(open, {"\x1b[200~ab\r"}, true)), (std::vector<std::string>{"P:a", "P:b", "P:\r"}));
    EXPECT_TRUE(open.in_paste());
    EXPECT_EQ(marked(decode_all(open, {"c\x1b[201~d"})), (std::vector<std::string>{"P:c", "d"}));
}

// ---- the progressive keyboard protocol and the start-up answers -------------

TEST(KeyDecoder, KeyboardProtocolKeysGiveTheSameKeyTexts) {
    run({
        {"Esc", {"\x1b[27u"}, {"\x1b"}},
        {"Esc with a modifier", {"\x1b[27;2u"}, {"\x1b"}},
        {"Enter, Backspace, Tab, Shift-Tab", {"\x1b[13u\x1b[127u\x1b[9u\x1b[9;2u"}, {"\r", "\b", "\t", ext(15)}},
        {"Ctrl-C is the byte 3", {"\x1b[99;5u"}, {"\x03"}},
        {"Ctrl-\\ and Ctrl-Z", {"\x1b[92;5u\x1b[122;5u"}, {"\x1c", "\x1a"}},
        {"Ctrl-Space is Ctrl-@", {"\x1b[32;5u"}, {ext(3)}},
        {"Alt-x and Alt-Shift-X", {"\x1b[120;3u\x1b[120;4u"}, {ext(45), ext(45)}},
        {"Ctrl-Alt-x gives nothing", {"\x1b[120;7uq"}, {"q"}},
        {"lock modifiers and sub-parameters are ignored", {"\x1b[27;65u\x1b[27:27;1:1u"}, {"\x1b", "\x1b"}},
        {"keypad numbers", {"\x1b[57399u\x1b[57414u\x1b[57419u\x1b[57426u"}, {"0", "\r", ext(72), ext(83)}},
        {"unknown codes give nothing", {"\x1b[57376u\x1b[57441;2uz"}, {"z"}},
        {"F1-F4 without parameters, F3 as 13~", {"\x1b[P\x1b[1;5Q\x1b[13~\x1b[S"},
         {ext(59), ext(95), ext(61), ext(62)}},
        {"Esc cut across reads", {"\x1b[2", "7u"}, {"\x1b"}},
    });
}

TEST(KeyDecoder, AnswersToTheStartUpQueriesAreNotedNeverKeys) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.feed("a\x1b[?1u" "b\x1b[?62;22c" "c"), (std::vector<std::string>{"a", "b", "c"}));
    TerminalReplies replies = decoder.take_replies();
    EXPECT_TRUE(replies.keyboard_protocol);
    EXPECT_TRUE(replies.device_attributes);
    replies = decoder.take_replies();
    EXPECT_FALSE(replies.keyboard_protocol || replies.device_attributes) << "taken once";
    // Only the attributes: no protocol; a late answer cut across reads; a
    // secondary attributes answer is no answer of ours.
    EXPECT_EQ(decoder.feed("\x1b[?6"), std::vector<std::string>{});
    EXPECT_EQ(decoder.feed("c\x1b[>1;10;0cx"), std::vector<std::string>{"x"});
    replies = decoder.take_replies();
    EXPECT_FALSE(replies.keyboard_protocol);
    EXPECT_TRUE(replies.device_attributes);
    // A lone Esc typed right before an answer stays the Esc key.
    EXPECT_EQ(decoder.feed("\x1b\x1b[?0u"), std::vector<std::string>{"\x1b"});
    EXPECT_TRUE(decoder.take_replies().keyboard_protocol);
}

// ---- the table and terminfo's keys ----------------------------------------------

TEST(KeyTable, TerminfoKeysAreMergedWhereTheSyntaxCutsThemWhole) {
    KeyTable table = KeyTable::standard();
    EXPECT_EQ(table.find("\x1b[A"), ext(72));
    EXPECT_TRUE(table.merge("\x1b[23~", ext(133))) << "xterm's kf11 replaces rxvt's Shift-F1";
    EXPECT_TRUE(table.merge("\x1b" "A", ext(72))) << "a VT52-style two-byte key";
    EXPECT_TRUE(table.merge("\x1b[1;2P", ext(84)));
    EXPECT_FALSE(table.merge("\x0b", ext(72))) << "not an escape sequence";
    EXPECT_FALSE(table.merge("\x1b[A\x1b[B", ext(72))) << "two sequences";
    EXPECT_FALSE(table.merge("\x1b[1", ext(72))) << "unfinished";
    EXPECT_FALSE(table.merge("\x1b[200~", ext(72))) << "the paste mark";
    EXPECT_FALSE(table.merge("\x1b", ext(72)));

    KeyDecoder decoder(table);
    EXPECT_EQ(decoder.feed("\x1b[23~\x1b" "A\x1b" "B\x1b[23;5~"),
              (std::vector<std::string>{ext(133), ext(72), ext(48), ext(133)}))
        << "a merged key, the two-byte key, Alt-B still, and the modifier on a merged key";
    // Every terminfo name the terminal backend merges has a key text.
    std::set<std::string> names;
    for (const auto& k : terminfo_key_names()) {
        EXPECT_FALSE(k.key.empty()) << k.capability;
        names.insert(k.capability);
    }
    for (const char* needed : {"kcuu1", "kcud1", "kcub1", "kcuf1", "kf1", "kf10", "khome", "kdch1"})
        EXPECT_TRUE(names.count(needed)) << needed;
}

// ---- random bytes -----------------------------------------------------------------

// Seeded random input of three kinds: pure noise, noise with every key of the
// tables mixed in, and whole keys. For any of them, fed in random cuts, the
// decoder never holds more than the longest sequence, gives the same keys
// however the bytes are cut (with the rest always waiting), and after the
// time-out is idle and decodes the next key exactly.
TEST(KeyDecoder, RandomBytes) {
    std::mt19937 rng(20261220);
    std::vector<std::pair<std::string, std::string>> whole;  // bytes, key
    for (const auto* table : {&cursor_and_editing_keys, &modified_cursor_keys, &function_keys, &shifted_function_keys,
                              &ordinary_bytes, &typed_characters})
        for (const Case& c : *table)
            if (c.feeds.size() == 1 && c.keys.size() == 1 &&
                std::string_view(c.what).find("dropped") == std::string_view::npos)
                whole.emplace_back(c.feeds[0], c.keys[0]);
    whole.emplace_back("\x1b[27u", "\x1b");
    whole.emplace_back("\x1b[99;5u", "\x03");
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const std::string noisy = "\x1b\x1b[O;:?$~u0123456789\x80\xc3\xa4\xe2\xf0\r\n\x7f\x00" "abc"s;

    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int kind = round % 3;
        std::string input;
        std::vector<std::string> expected;
        for (int n = 0; n < 40; ++n) {
            if (kind == 2 || (kind == 1 && pick(3) == 0)) {
                auto& [bytes, key] = whole[pick(whole.size())];
                input += bytes;
                expected.push_back(key);
            } else {
                input += kind == 0 && pick(4) == 0 ? static_cast<char>(pick(256)) : noisy[pick(noisy.size())];
            }
        }
        // All at once, and in random cuts: the same keys, and never more held
        // than one sequence.
        KeyDecoder at_once;
        std::vector<std::string> once = at_once.feed(input);
        KeyDecoder cut;
        std::vector<std::string> pieces;
        for (std::size_t at = 0; at < input.size();) {
            std::size_t n = std::min(input.size() - at, 1 + pick(7));
            for (auto& k : cut.feed(input.substr(at, n))) pieces.push_back(k);
            ASSERT_LE(cut.held().size(), max_escape_length);
            at += n;
        }
        EXPECT_EQ(pieces, once);
        EXPECT_EQ(at_once.held(), cut.held());
        if (kind == 2) {
            EXPECT_EQ(once, expected) << "whole keys, one after another, all come out";
        }
        // After the time-out nothing is held; the next key comes out alone.
        for (KeyDecoder* d : {&at_once, &cut}) {
            d->flush();
            if (d->in_paste()) d->feed("\x1b[201~");
            EXPECT_FALSE(d->pending());
            EXPECT_EQ(d->feed("\x1b[B"), std::vector<std::string>{ext(80)});
        }
    }
}

// ---- KeyInput: reads and the lone-Esc time-out ----------------------------------

using Clock = KeyInput::Clock;
using std::chrono::milliseconds;

std::vector<std::string> take_all(KeyInput& input) {
    std::vector<std::string> keys;
    while (!input.empty()) keys.push_back(input.take());
    return keys;
}

// Every multi-byte key of the tables above, cut at every byte offset into two
// reads. The program comes back to the keys only after the time-out: when the
// rest is already waiting it is read then, and the key comes out whole.
TEST(KeyInput, AKeyCutBetweenTwoReadsIsOneKeyWhenTheRestWaits) {
    int cuts = 0;
    for (const auto* table : {&cursor_and_editing_keys, &modified_cursor_keys, &function_keys, &shifted_function_keys,
                              &ordinary_bytes, &typed_characters}) {
        for (const Case& c : *table) {
            // One key from one sequence (not a dropped byte before a letter).
            if (c.feeds.size() != 1 || c.keys.size() != 1 || std::string_view(c.what).find("dropped") != std::string_view::npos)
                continue;
            const std::string& bytes = c.feeds[0];
            for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
                SCOPED_TRACE(std::string(c.what) + ", cut after byte " + std::to_string(cut));
                KeyInput input;
                Clock::time_point t0{};
                input.received(bytes.substr(0, cut), t0);
                EXPECT_TRUE(input.empty());
                // Before the time is up nothing is asked or flushed.
                input.time_out(t0 + KeyInput::escape_wait - milliseconds(1), [] {
                    ADD_FAILURE() << "asked before the time was up";
                    return false;
                });
                EXPECT_TRUE(input.empty());
                int asked = 0;
                Clock::time_point late = t0 + milliseconds(500);
                input.time_out(late, [&] {
                    ++asked;
                    input.received(bytes.substr(cut), late);
                    return true;
                });
                EXPECT_EQ(asked, 1);
                EXPECT_EQ(take_all(input), c.keys);
                EXPECT_EQ(input.wait_ms(late), -1) << "nothing left held";
                ++cuts;
            }
        }
    }
    EXPECT_GT(cuts, 200);
}

// Only when nothing waits does the held part stand for itself.
TEST(KeyInput, TheTimeOutFlushesOnlyWhenNothingWaits) {
    KeyInput input;
    Clock::time_point t0{};
    input.received("\x1b", t0);
    EXPECT_EQ(input.wait_ms(t0), static_cast<int>(KeyInput::escape_wait.count()));
    EXPECT_EQ(input.wait_ms(t0 + milliseconds(15)), 5);
    EXPECT_EQ(input.wait_ms(t0 + milliseconds(30)), 0);
    input.time_out(t0 + milliseconds(30), [] { return false; });
    EXPECT_EQ(take_all(input), std::vector<std::string>{"\x1b"});

    // A sequence whose rest comes too late: its start is given up on, the rest
    // is typed text.
    input.received("\x1b[", t0);
    input.time_out(t0 + milliseconds(30), [] { return false; });
    EXPECT_TRUE(input.empty());
    input.received("A", t0 + milliseconds(40));
    EXPECT_EQ(take_all(input), std::vector<std::string>{"A"});
}

// A burst read 512 bytes at a time, each read cutting an arrow, with the
// program busy far past the time-out between reads: every key arrives.
TEST(KeyInput, ABurstReadInPiecesLosesNoKey) {
    std::string burst;
    std::vector<std::string> expected;
    for (int i = 0; i < 1000; ++i) {
        burst += i % 3 == 0 ? "\x1b[D" : "\x1b[C";
        expected.push_back(i % 3 == 0 ? ext(75) : ext(77));
    }
    KeyInput input;
    Clock::time_point now{};
    std::size_t at = 0;
    auto read_piece = [&] {
        if (at >= burst.size()) return false;
        std::size_t n = std::min<std::size_t>(512, burst.size() - at);
        input.received(std::string_view(burst).substr(at, n), now);
        at += n;
        return true;
    };
    std::vector<std::string> got;
    int flushes_asked = 0;
    while (at < burst.size()) {
        read_piece();  // the ordinary read once the queue is empty
        for (auto& key : take_all(input)) got.push_back(key);
        now += milliseconds(50);
        input.time_out(now, [&] {
            ++flushes_asked;
            return read_piece();
        });
        for (auto& key : take_all(input)) got.push_back(key);
    }
    EXPECT_GT(flushes_asked, 0) << "no read cut a key";
    EXPECT_EQ(got, expected);
}

TEST(KeyInput, DroppedKeysAreCountedNotQueued) {
    KeyInput input;
    Clock::time_point t0{};
    input.set_dropping(true);
    input.received("\rab\x1b[B", t0);
    EXPECT_TRUE(input.empty());
    EXPECT_EQ(input.take_dropped(), 4);
    EXPECT_EQ(input.take_dropped(), 0);
    input.set_dropping(false);
    input.received("c", t0);
    EXPECT_EQ(take_all(input), std::vector<std::string>{"c"});
    input.received("\x1b[", t0);
    input.clear();
    input.received("B", t0);
    EXPECT_EQ(take_all(input), std::vector<std::string>{"B"}) << "clear() drops a half-read sequence";
}

// What another program reads first to go on where this one stopped: the
// keys not taken, as they were typed, then the held tail; a paste wrapped in
// its marks again; cut at whole keys.
TEST(KeyInput, UnreadBytesGiveTheSameKeysToTheNextReader) {
    const std::string input = "ab\x1b[A\x1b[200~x\r\ny\x1b[201~\x1b[27uc\x1b[1;";
    KeyInput first;
    Clock::time_point t0{};
    first.received(input, t0);
    EXPECT_EQ(first.take(), "a");
    std::string bytes = first.unread_bytes(1000);
    EXPECT_EQ(bytes, "b\x1b[A\x1b[200~x\r\ny\x1b[201~\x1b[27uc\x1b[1;");
    KeyInput next;
    next.received(bytes, t0);
    next.received("5A", t0);
    std::vector<std::pair<std::string, bool>> got;
    while (!next.empty()) {
        std::string k = next.take();
        got.emplace_back(k, next.last_pasted());
    }
    EXPECT_EQ(got, (std::vector<std::pair<std::string, bool>>{
                       {"b", false}, {ext(72), false}, {"x", true}, {"\r", true}, {"y", true}, {"\x1b", false},
                       {"c", false}, {ext(72), false}}));

    // Cut inside the paste: it is closed where it stops; whole keys only.
    EXPECT_EQ(first.unread_bytes(13), "b\x1b[A") << "the paste's first key and its end mark do not fit";
    EXPECT_EQ(first.unread_bytes(17), "b\x1b[A\x1b[200~x\x1b[201~");
    // A paste still open is closed: the next program starts outside it. A
    // held start of its end mark goes with it.
    KeyInput open;
    open.received("\x1b[200~pq", t0);
    EXPECT_EQ(open.take(), "p");
    EXPECT_EQ(open.unread_bytes(100), "\x1b[200~q\x1b[201~");
    EXPECT_EQ(open.unread_bytes(0), "");
    open.received("\x1b[20", t0);
    EXPECT_EQ(open.unread_bytes(100), "\x1b[200~q\x1b[201~");
    KeyInput after;
    after.received(open.unread_bytes(100), t0);
    after.received("\x1b", t0 + milliseconds(1));
    after.time_out(t0 + milliseconds(40), [] { return false; });
    EXPECT_EQ(take_all(after), (std::vector<std::string>{"q", "\x1b"})) << "Esc acts at once in the next program";
}

// A paste whose end mark never comes is over once no byte has come for
// paste_wait: Esc, dropped inside a paste, is a key again; bytes that keep
// coming keep it open.
TEST(KeyInput, APasteWithoutItsEndTimesOut) {
    KeyInput input;
    Clock::time_point t0{};
    const auto wait = KeyInput::paste_wait;
    input.received("\x1b[200~ab", t0);
    EXPECT_EQ(input.wait_ms(t0), static_cast<int>(wait.count())) << "the wait is bounded while a paste is open";
    input.received("\x1b", t0 + milliseconds(100));
    input.time_out(t0 + milliseconds(130), [] { return false; });
    EXPECT_EQ(take_all(input), (std::vector<std::string>{"a", "b"})) << "Esc inside the paste is dropped";
    EXPECT_TRUE(input.in_paste());
    input.time_out(t0 + wait, [] { return false; });
    EXPECT_TRUE(input.in_paste()) << "a byte came 100 ms in: the paste is still young";
    bool asked = false;
    input.time_out(t0 + milliseconds(100) + wait, [&] {
        asked = true;
        return false;
    });
    EXPECT_TRUE(asked) << "what waits is read before the paste is given up";
    EXPECT_FALSE(input.in_paste());
    EXPECT_EQ(input.wait_ms(t0 + milliseconds(100) + wait), -1) << "no more waking once it is over";
    input.received("\x1b", t0 + 2 * wait);
    input.time_out(t0 + 2 * wait + milliseconds(30), [] { return false; });
    EXPECT_EQ(take_all(input), std::vector<std::string>{"\x1b"});
    input.received("\x1b[A", t0 + 3 * wait);
    EXPECT_EQ(take_all(input), std::vector<std::string>{ext(72)});
}

// Inside GNU screen an Esc comes in one piece with the key typed after it.
TEST(KeyDecoder, EscPairsSplitInsideGnuScreen) {
    KeyDecoder split;
    split.set_escape_pairs_split(true);
    EXPECT_EQ(split.feed("\x1b" "f\x1b" "1\x1b \x1b[B\x1bOP"),
              (std::vector<std::string>{"\x1b", "f", "\x1b", "1", "\x1b", " ", ext(80), ext(59)}));
    EXPECT_EQ(split.feed("\x1b"), std::vector<std::string>{});
    EXPECT_EQ(split.feed("s"), (std::vector<std::string>{"\x1b", "s"})) << "an Esc held, then its key";
    KeyDecoder plain;
    EXPECT_EQ(plain.feed("\x1b" "f"), std::vector<std::string>{ext(33)}) << "elsewhere Alt-F as before";
}

}  // namespace
}  // namespace korva
