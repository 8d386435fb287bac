// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/model/review.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exercises/content/course.hpp"
#include "records/key_history.hpp"
#include "exercises/content/keyboard.hpp"
#include "records/key_stats.hpp"
#include "exercises/program/module.hpp"
#include "exercises/content/words.hpp"
#include "records/lesson_file.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/console/key_texts.hpp"
#include "support/disk_files.hpp"
#include "support/harness.hpp"
#include "support/run_error.hpp"

namespace korva::exercises {
namespace {

using testing::Harness;
using testing::read_file;
using testing::write_file;

// Text in these tests is in code page 437, one byte to a character, while the source literals and
// failure messages are UTF-8. Converting here lets a check such as the one for "ñ → l 6 veces"
// compare like with like.
std::string utf8(std::string_view cp437) { return cp437_to_utf8(cp437); }

// Index 0 is the newest lesson. Slots beyond the given ones stay {0, 0} because `s` starts zeroed.
// The list must not be longer than KeySlots, since the index is not checked here.
KeySlots slots(std::initializer_list<KeyTally> newest_first) {
    KeySlots s{};
    std::size_t i = 0;
    for (KeyTally t : newest_first) s[i++] = t;
    return s;
}

// Splits at blanks, starting at line `from`; callers pass 1 to skip a first line made of key
// groups such as "hhh kkk hkh". In the default "C" locale no byte above 127 is a blank, so á (code
// 160) stays inside its word.
std::vector<std::string> words_of(const std::vector<std::string>& lines, std::size_t from = 0) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string w;
        while (in >> w) out.push_back(w);
    }
    return out;
}

// Collects the characters of the lines that `taught` lacks, repeats included, so a failed
// comparison with "" shows which they were. The blank is allowed even where `taught` does not list
// it.
std::string untaught_in(const std::vector<std::string>& lines, std::string_view taught) {
    std::string bad;
    for (const std::string& l : lines)
        for (char c : l)
            if (c != ' ' && taught.find(c) == std::string_view::npos) bad += c;
    return utf8(bad);
}

// A word with a small letter after a full stop and a blank, unless the full
// stop ends an abbreviation; "" when there is none.
std::string small_after_full_stop(std::string_view text) {
    // Entries keep their full stop because the word cut out below ends with it too.
    static const std::set<std::string_view> abbreviations = {"etc.", "pág."_cp, "núm."_cp, "tel.", "aprox.", "máx."_cp,
                                                        "mín."_cp, "izq.", "dcha.", "avda.", "n.º"_cp};
    // Each full stop with a blank after it is tried in turn. In "etc. la" the stop is at 3, the
    // word is "etc." and the small l is excused; "casa. la" is returned as it stands.
    for (std::size_t p = text.find(". "); p != std::string_view::npos; p = text.find(". ", p + 1)) {
        std::size_t start = text.rfind(' ', p);
        // With no blank before the stop, the word begins at the start of the text.
        start = start == std::string_view::npos ? 0 : start + 1;
        std::string word(text.substr(start, p + 1 - start));
        // A stop and blank that end the text have no next letter; the 'A' stands in as a capital,
        // so they are not reported.
        char next = p + 2 < text.size() ? text[p + 2] : 'A';
        // The accented letters and ñ lie outside a to z in code page 437, so they are looked up
        // one by one.
        bool small = (next >= 'a' && next <= 'z') || std::string_view("ñáéíóúü"_cp).find(next) != std::string_view::npos;
        // Up to 30 bytes from the word on are returned, enough to find the place in the failure
        // message.
        if (small && !abbreviations.count(std::string_view(word))) return utf8(text.substr(start, std::min<std::size_t>(30, text.size() - start)));
    }
    return "";
}

// ---- the history file ------------------------------------------------------

TEST(KeyHistory, TheFileReadsBackAndHasTheDocumentedShape) {
    KeyHistory h;
    h.keys['a'] = slots({{20, 1}, {15, 0}});
    // \xA4 is ñ, code 164. The file has to hold 164 even where char is signed and the value would
    // be -92, and the expected text below places it after 97 for the same reason.
    h.keys['\xA4'] = slots({{5, 5}});
    h.finished["VELOC1-03"] = 2;
    h.finished["REPASO"] = 1;
    std::string bytes = key_history_bytes(h);
    EXPECT_EQ(parse_key_history(bytes), h);
    // The expected bytes in order: the version, the slots per key, the number of keys, then for
    // each key its code and its pairs of typed and missed, newest first.
    std::string want = "HISTORIA 1\r\n 8 \r\n 2 \r\n 97 \r\n 20 \r\n 1 \r\n 15 \r\n 0 \r\n";
    // 'a' was given two slots, so six empty pairs complete its eight; ñ was given one and needs
    // seven.
    for (int i = 0; i < 6; ++i) want += " 0 \r\n 0 \r\n";
    want += " 164 \r\n 5 \r\n 5 \r\n";
    for (int i = 0; i < 7; ++i) want += " 0 \r\n 0 \r\n";
    // The finished texts close the file: how many there are, then name and count, in the order of
    // the names and not the order they were added.
    want += " 2 \r\nREPASO\r\n 1 \r\nVELOC1-03\r\n 2 \r\n";
    EXPECT_EQ(bytes, want);
}

TEST(KeyHistory, AnUnsoundFileStartsAfresh) {
    KeyHistory h;
    h.keys['a'] = slots({{20, 1}});
    h.finished["REPASO"] = 1;
    const std::string good = key_history_bytes(h);
    // The unbroken file must read back first; otherwise the cases below could fail for a reason
    // they all share and prove nothing.
    ASSERT_EQ(parse_key_history(good), h);
    // Changes the first place where `from` occurs. `from` must be in the file: with no match,
    // std::string::replace throws std::out_of_range.
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"another version", replaced("HISTORIA 1", "HISTORIA 2")},
        {"other slots", replaced(" 8 \r\n", " 4 \r\n")},
        {"cut short", good.substr(0, good.size() / 2)},
        {"missed above typed", replaced(" 20 \r\n 1 \r\n", " 1 \r\n 20 \r\n")},
        {"a negative count", replaced(" 20 \r\n", "-20 \r\n")},
        {"a code out of range", replaced(" 97 \r\n", " 300 \r\n")},
        {"a fraction", replaced(" 20 \r\n", " 2.5 \r\n")},
        {"bytes after the end", good + "x\r\n"},
        {"empty", ""},
        {"not this file at all", "Ana\r\n14\r\n"},
        // Names a quoted item can hold and the plain one written back cannot
        // (the fuzzer found the file that did not read back).
        {"a quoted name with a line end", replaced("REPASO", "\"RE\r\nPA\"")},
        {"a quoted name with a comma", replaced("REPASO", "\"RE,PASO\"")},
        {"a quoted name with a leading blank", replaced("REPASO", "\" REPASO\"")},
    };
    for (const auto& [what, bytes] : broken) {
        // One broken rule discards the whole history, not just the damaged key. The result equals
        // that of an empty history, so a caller who must tell damage from emptiness needs
        // inspect_key_history, which gives no value here.
        EXPECT_EQ(parse_key_history(bytes), KeyHistory{}) << what;
        EXPECT_FALSE(inspect_key_history(bytes).has_value()) << what << ": the disk tool calls it damaged";
    }
    EXPECT_EQ(inspect_key_history(good), h);
    EXPECT_EQ(inspect_key_history(key_history_bytes({})), KeyHistory{}) << "an empty history is a sound one";
}

TEST(KeyHistory, ReadFromTheDiskOrStartedFromTheOldTotals) {
    testing::TempFolder folder;
    Files files;
    EXPECT_EQ(read_key_history(files, 1_loc, 2_loc), KeyHistory{}) << "neither file";
    // An old disk: TECLAS.INF only. Its totals become each key's oldest lesson.
    write_key_stats(files, {{'j', {40, 10}}, {'f', {40, 1}}, {'x', {0, 0}}}, 1_loc);
    // The history file does not exist yet, so the keys come from TECLAS.INF: j and f are taken
    // over, x with nothing typed is dropped, which leaves two.
    KeyHistory seeded = read_key_history(files, 1_loc, 2_loc);
    EXPECT_EQ(seeded.keys.size(), 2u) << "a key never typed says nothing";
    // The totals go to the last slot, the oldest, where misses weigh less than recent ones; slot 0
    // stays free for the next lesson.
    EXPECT_EQ(seeded.keys.at('j')[history_slots - 1], (KeyTally{40, 10}));
    EXPECT_EQ(seeded.keys.at('j')[0], (KeyTally{}));
    // A history of its own wins over TECLAS.INF, and round-trips through the disk.
    KeyHistory h;
    h.keys['k'] = slots({{30, 3}});
    write_key_history(files, h, 1_loc);
    // TECLAS.INF still holds j and f at this point, so equality with `h` also shows that the two
    // sources are not merged.
    EXPECT_EQ(read_key_history(files, 1_loc, 2_loc), h);
    // A broken one is not used.
    write_file(key_history_file, "HISTORIA 1\r\n 8 \r\n 5 \r\n");
    // The file written above announces five keys and then ends, so it is unsound; reading falls
    // back to TECLAS.INF and gives the seeded history again.
    EXPECT_EQ(read_key_history(files, 1_loc, 2_loc), seeded);
}

TEST(KeyHistory, ALessonBecomesEachKeysNewestSlot) {
    KeyHistory h;
    // Lesson n types n keys and misses n % 2, which makes every lesson recognisable in its slot.
    // Ten lessons into eight slots leave {10, 0} in slot 0 and {3, 1} in slot 7; lessons 1 and 2
    // have dropped out.
    for (int lesson = 1; lesson <= 10; ++lesson) add_lesson(h, {{'a', {lesson, lesson % 2}}}, "VELOC1-01");
    // This lesson has no 'a'. Had it pushed an empty slot for that key, a[0] would no longer be
    // lesson 10.
    add_lesson(h, {{'b', {4, 4}}}, "LECCION02");
    const KeySlots& a = h.keys.at('a');
    for (std::size_t i = 0; i < history_slots; ++i)
        EXPECT_EQ(a[i], (KeyTally{10 - static_cast<int>(i), (10 - static_cast<int>(i)) % 2})) << "slot " << i;
    EXPECT_EQ(h.keys.at('b')[0], (KeyTally{4, 4}));
    EXPECT_EQ(h.keys.at('a')[0].typed, 10) << "a lesson without the key leaves its slots";
    // The count of finished texts is kept apart from the slots, so it reaches 10 although eight
    // lessons are remembered.
    EXPECT_EQ(times_finished(h, "VELOC1-01"), 10);
    EXPECT_EQ(times_finished(h, "LECCION02"), 1);
    EXPECT_EQ(times_finished(h, "VELOC1-02"), 0);
}

TEST(KeyHistory, TheCoursesKeyTimesReadBackAndAnOldFileStillReads) {
    KeyHistory h;
    h.keys['a'] = slots({{20, 1}});
    h.finished["REPASO"] = 1;
    const std::string old_file = key_history_bytes(h);
    // The version written depends on the content: without times or confusions it is 1. The first
    // 12 characters are "HISTORIA 1" and its line end.
    ASSERT_EQ(old_file.substr(0, 12), "HISTORIA 1\r\n") << "no times yet: the file earlier builds wrote";
    KeyHistory old_read = parse_key_history(old_file);
    EXPECT_EQ(old_read, h) << "a version 1 file reads, with no times";
    EXPECT_TRUE(old_read.times.empty());
    // Times given: version 2, the times after the texts, by code.
    h.times['\xA4'] = {3, 1200};
    h.times['a'] = {19, 4750};
    const std::string file = key_history_bytes(h);
    // substr(10) drops "HISTORIA 1", so version 2 must repeat the rest unchanged and append its
    // own part: two keys, then code, keystrokes timed and their milliseconds. For 'a' that is 19
    // and 4750, a mean of 250.
    EXPECT_EQ(file, "HISTORIA 2" + old_file.substr(10) + " 2 \r\n 97 \r\n 19 \r\n 4750 \r\n 164 \r\n 3 \r\n 1200 \r\n");
    EXPECT_EQ(parse_key_history(file), h);
    // A broken times part is a broken file (the history starts afresh).
    auto replaced = [&](std::string_view from, std::string_view to) {
        // Searches from the end, because the times come last and the same text may occur earlier:
        // " 97 \r\n" is also the code of 'a' in the slots part.
        std::string s = file;
        s.replace(s.rfind(from), from.size(), to);
        return s;
    };
    // Each case damages the times and leaves the slots and texts sound. Cutting 8 characters
    // removes exactly " 1200 \r\n", the last sum; turning 164 into 97 lists 'a' twice.
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"times cut short", file.substr(0, file.size() - 8)},
        {"no times part in version 2", "HISTORIA 2" + old_file.substr(10)},
        {"a negative sum", replaced(" 4750 \r\n", "-4750 \r\n")},
        {"a sum beyond seven digits", replaced(" 4750 \r\n", " 1E+08 \r\n")},
        {"a sum without keys", replaced(" 19 \r\n 4750", " 0 \r\n 4750")},
        {"a fraction", replaced(" 1200 \r\n", " 12.5 \r\n")},
        {"a code twice", replaced(" 164 \r\n", " 97 \r\n")},
        {"a code out of range", replaced(" 164 \r\n", " 256 \r\n")},
        {"bytes after the times", file + " 1 \r\n"},
    };
    for (const auto& [what, bytes] : broken) EXPECT_EQ(parse_key_history(bytes), KeyHistory{}) << what;
}

TEST(KeyHistory, ConfusionsMakeVersionThreeAndKeepTheMostFrequent) {
    KeyHistory h;
    h.keys['a'] = slots({{20, 1}});
    h.times['a'] = {19, 4750};
    const std::string v2 = key_history_bytes(h);
    ASSERT_EQ(v2.substr(0, 12), "HISTORIA 2\r\n") << "no confusion yet: the version before";
    // A confusion is a pair of characters with its count. The pair ñ and l comes 6 times here and
    // 2 times in the next call, which must add up to 8 under one entry.
    add_lesson(h, {}, "LECCION01", {}, {{{'\xA4', 'l'}, 6}, {{'a', 's'}, 1}});
    add_lesson(h, {}, "LECCION01", {}, {{{'\xA4', 'l'}, 2}});
    EXPECT_EQ(h.confusions, (Confusions{{{'\xA4', 'l'}, 8}, {{'a', 's'}, 1}})) << "counted over the course";
    const std::string v3 = key_history_bytes(h);
    // The history without its confusions gives the version 2 body, and version 3 has to be that
    // body plus the pairs. They are ordered by count: 164 and 108 with 8 come before 97 and 115
    // with 1, although 97 is the lower code.
    EXPECT_EQ(v3, "HISTORIA 3" + key_history_bytes(KeyHistory{h.keys, h.finished, h.times, {}}).substr(10) +
                      " 2 \r\n 164 \r\n 108 \r\n 8 \r\n 97 \r\n 115 \r\n 1 \r\n")
        << "the most frequent first";
    EXPECT_EQ(parse_key_history(v3), h);
    EXPECT_EQ(parse_key_history(v2).times, h.times) << "version 2 still reads";
    EXPECT_TRUE(parse_key_history(v2).confusions.empty());
    // Besides cuts and extra bytes, a pair of a key with itself (97 and 97) makes the file
    // unsound.
    for (const std::string& broken : {v3.substr(0, v3.size() - 6), v3 + " 1 \r\n",
                                      "HISTORIA 3" + v2.substr(10),  // no confusions part
                                      v3.substr(0, v3.rfind(" 97 ")) + " 97 \r\n 97 \r\n 1 \r\n"})  // a key for itself
        EXPECT_EQ(parse_key_history(broken), KeyHistory{});
    // Only the kept_confusions most frequent stay.
    KeyHistory many;
    Confusions lesson;
    // Thirty different pairs with counts 1 to 30: i = 0 to 25 gives A to Z with '0', i = 26 to 29
    // gives A to D with '1'. The lowest count is that of {'A', '0'}, which has to be the first to
    // go.
    for (int i = 0; i < 30; ++i) lesson[{static_cast<char>('A' + i % 26), static_cast<char>('0' + i / 26)}] = 1 + i;
    add_lesson(many, {}, "LECCION01", {}, lesson);
    ASSERT_EQ(many.confusions.size(), kept_confusions);
    EXPECT_EQ(most_frequent(many.confusions, 1).front().second, 30);
    EXPECT_FALSE(many.confusions.count({'A', '0'})) << "the least frequent dropped";
    // The text uses the plural above one, the singular "vez" for one, and spells out the blank as
    // "espacio", since a bare blank could not be seen.
    EXPECT_EQ(utf8(confusion_text({'\xA4', 'l'}, 6)), "ñ → l 6 veces");
    EXPECT_EQ(utf8(confusion_text({' ', 'a'}, 1)), "espacio → a 1 vez");
}

TEST(KeyHistory, ASlowKeyIsWeakUntilItIsQuick) {
    KeyHistory h;
    // Seven keys at a mean of 300 ms and without misses set the pace that the slow key is measured
    // against.
    for (char c : std::string("asdfjkl")) {
        h.keys[c] = slots({{40, 0}});
        h.times[c] = {40, 40 * 300};
    }
    h.keys['d'] = slots({{40, 2}});
    h.times['g'] = {20, 20 * 900};  // three times as slow, never missed
    h.keys['g'] = slots({{20, 0}});
    const std::string taught = taught_through(1);
    // 'g' has no misses and takes 900 ms against 300; 'd' has 2 misses in 40 and normal speed.
    // Both are weak, with 'g' first.
    EXPECT_EQ(weak_keys(h, taught, 6), "gd") << "slowness weighs as misses do";
    EXPECT_GT(slowness_of(h, 'g', taught), 0);
    EXPECT_EQ(slowness_of(h, 'a', taught), 0);
    // 18,000 ms of slow keystrokes and 54,000 ms of quick ones make 72,000 ms over 200, a mean of
    // 360. That is 1.2 times the others' pace and no longer counts as slow.
    h.times['g'] = {200, 20 * 900 + 180 * 300};  // much practice since, at the others' pace
    EXPECT_EQ(weak_keys(h, taught, 6), "d") << "quick now: out of the review";
}

TEST(KeyHistory, ALessonsKeyTimesAddUpOverTheCourse) {
    KeyHistory h;
    // Timed keystrokes are counted apart from typed ones: 10 typed but 9 timed. The next lesson
    // adds 4 and 2000 ms, giving 13 and 4700.
    add_lesson(h, {{'a', {10, 0}}}, "LECCION01", {{'a', {9, 2700}}, {'s', {0, 0}}});
    add_lesson(h, {{'a', {5, 1}}}, "LECCION01", {{'a', {4, 2000}}});
    EXPECT_EQ(h.times.at('a'), (KeyTime{13, 4700}));
    EXPECT_FALSE(h.times.count('s')) << "a key never timed keeps no entry";
    add_lesson(h, {}, "REPASO");
    EXPECT_EQ(h.times.at('a'), (KeyTime{13, 4700})) << "a lesson without times leaves them";
    // At seven digits of milliseconds the sum and its count are halved: the mean stays.
    h.times['a'] = {20'000, 9'990'000};
    // 9,990,000 + 50,000 = 10,040,000 ms needs eight digits, so it becomes 5,020,000, and the
    // count 20,100 becomes 10,050. The mean is 499.5 ms before and after.
    add_lesson(h, {}, "LECCION01", {{'a', {100, 50'000}}});
    EXPECT_EQ(h.times.at('a'), (KeyTime{10'050, 5'020'000}));
    EXPECT_EQ(parse_key_history(key_history_bytes(h)), h) << "still written exactly";
}

TEST(KeyHistory, RecentMissesWeighAboveOldOnesAndFewSamplesSayNothing) {
    KeyHistory h;
    // 'a': ten misses, but seven lessons ago and clean since.
    h.keys['a'] = slots({{20, 0}, {20, 0}, {20, 0}, {20, 0}, {20, 0}, {20, 0}, {20, 0}, {20, 10}});
    // 'd': three misses, in the last lesson.
    h.keys['d'] = slots({{20, 3}, {20, 0}, {20, 0}, {20, 0}, {20, 0}, {20, 0}, {20, 0}, {20, 0}});
    // 'f': every key wrong, but too few keystrokes to count.
    h.keys['f'] = slots({{min_samples - 1, min_samples - 1}});
    // 'g': exactly enough keystrokes.
    h.keys['g'] = slots({{min_samples / 2, 1}, {min_samples - min_samples / 2, 0}});
    // 'e': missed most, but not taught.
    h.keys['e'] = slots({{40, 30}});
    // The blank is among the taught characters and is missed three times in four here, yet it must
    // not come out as a weak key.
    h.keys[' '] = slots({{400, 300}});
    h.keys['s'] = slots({{50, 0}});  // never missed
    // Over all slots 'a' has 10 misses in 160 and 'd' 3 in 160, so plain totals would rank them
    // the other way round. The age of the misses decides.
    EXPECT_GT(weakness_of(h.keys['d']).rate, weakness_of(h.keys['a']).rate);
    EXPECT_EQ(weakness_of(h.keys['f']).samples, min_samples - 1);
    // 'f' lacks one keystroke, 'e' is not taught and 's' was never missed, so g, d and a remain,
    // weakest first. 'g' qualifies because its samples are added over two slots.
    EXPECT_EQ(weak_keys(h, taught_through(1), 6), "gda");
    EXPECT_EQ(weak_keys(h, taught_through(1), 2), "gd");
    // With nothing taught no key can be weak, whatever the history says.
    EXPECT_EQ(weak_keys(h, "", 6), "");
}

// ---- the review's lines ----------------------------------------------------

TEST(Review, AfterLessonsOneAndTwoOnlyTheirKeys) {
    // The argument is an index from 0, so 1 means the first two lessons. The result also holds the
    // blank.
    const std::string taught = taught_through(1);
    ASSERT_EQ(utf8(taught), "asdfjklñgh ");
    KeyHistory h;
    h.keys['e'] = slots({{40, 20}});  // a key of a later lesson, missed a lot
    h.keys['h'] = slots({{30, 9}});
    h.keys['k'] = slots({{30, 3}});
    // The round stands for the reviews already finished; it varies the lines, and the rules below
    // have to hold for whichever round comes.
    for (int round : {0, 1, 7}) {
        ReviewPlan plan = plan_review(h, taught, 60, round);
        SCOPED_TRACE(round);
        // 'h' with 9 misses in 30 goes before 'k' with 3 in 30. 'e', missed half the time, is left
        // out because its lesson has not been reached.
        EXPECT_EQ(plan.keys, "hk");
        ASSERT_EQ(plan.lines.size(), review_line_count);
        EXPECT_EQ(plan.lines[0].substr(0, 11), "hhh kkk hkh");
        EXPECT_EQ(untaught_in(plan.lines, taught), "");
        for (const std::string& l : plan.lines) {
            EXPECT_GE(l.size(), 20u) << l;
            EXPECT_LE(l.size(), 60u) << l;
            // Pieces are joined by exactly one blank, and none stands at either end of a line.
            EXPECT_TRUE(l.front() != ' ' && l.back() != ' ' && l.find("  ") == std::string::npos) << l;
        }
        // Words from the list: a word comes twice only once every word of
        // the list filtered to these keys has come.
        std::map<std::string, int> seen;
        // (k has no word within these keys: it comes in groups, "kkk".)
        for (const std::string& w : words_of(plan.lines, 1))
            if (w != "kkk") ++seen[w];
        // The planner's words have at least three letters, so shorter ones are kept out of the
        // comparison; counting them would make the list look unexhausted below.
        std::set<std::string> listed;
        for (std::string_view w : words_within(taught))
            if (w.size() >= 3) listed.insert(std::string(w));
        for (const auto& [w, n] : seen) {
            EXPECT_TRUE(listed.count(w)) << "[" << utf8(w) << "] is not a word of the list";
            if (n > 1) {
                // As many different words seen as listed means that the whole list has been used,
                // the one case in which a second appearance is accepted.
                EXPECT_EQ(seen.size(), listed.size()) << utf8(w) << " repeated before the list ran out";
            }
        }
        // The weak keys come first: the first words hold h or k.
        auto first = words_of({plan.lines[1]});
        for (const std::string& w : first) EXPECT_NE(w.find_first_of("hk"), std::string::npos) << w;
    }
    EXPECT_NE(plan_review(h, taught, 60, 0).lines, plan_review(h, taught, 60, 1).lines) << "each review differs";
}

TEST(Review, NoWordRepeatsWhenTheListIsLargeEnough) {
    KeyHistory none;
    // Indexes from 0: two lessons well into the course and the last one, whose word lists are long
    // enough to fill a review without repeats.
    for (std::size_t lesson : {std::size_t{5}, std::size_t{9}, drill_lessons().size() - 1}) {
        const std::string taught = taught_through(lesson);
        ReviewPlan plan = plan_review(none, taught, 60, 3);
        SCOPED_TRACE(lesson);
        EXPECT_EQ(plan.keys, "") << "nothing known: a general review";
        ASSERT_EQ(plan.lines.size(), review_line_count);
        EXPECT_EQ(untaught_in(plan.lines, taught), "");
        std::set<std::string> seen;
        for (const std::string& w : words_of(plan.lines)) EXPECT_TRUE(seen.insert(w).second) << utf8(w) << " twice";
        for (const std::string& l : plan.lines) EXPECT_GE(l.size(), 40u) << "lines are filled";
    }
}

TEST(Review, SignsCapitalsAndDigitsAreDrilledBesideWords) {
    struct Case {
        std::string_view key;  // one code page 437 character
        std::string_view shape;  // what a piece with it looks like
    };
    const std::vector<Case> cases = {
        {"Q"_cp, "a capital first"}, {"Ñ"_cp, "a capital first"}, {"É"_cp, "a capital first"},
        {","_cp, "after a word"},    {";"_cp, "after a word"},    {"."_cp, "an abbreviation"},
        {"¿"_cp, "around a word"},   {"("_cp, "around a word"},   {"\""_cp, "around a word"},
        {"5"_cp, "in a number"},     {"0"_cp, "in a number"},     {"º"_cp, "an ordinal"},
        {"%"_cp, "a percentage"},    {"-"_cp, "between words"},   {"_"_cp, "between words"},
        {"ü"_cp, "in a word"},       {"á"_cp, "in a word"},
    };
    // An index past the last lesson means the keys of the whole course.
    const std::string taught = taught_through(SIZE_MAX);
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.key));
        KeyHistory h;
        h.keys[c.key[0]] = slots({{40, 8}});
        ReviewPlan plan = plan_review(h, taught, 60, 0);
        ASSERT_EQ(plan.keys, std::string(c.key));
        ASSERT_GE(plan.lines.size(), 2u);
        EXPECT_EQ(untaught_in(plan.lines, taught), "");
        std::vector<std::string> pieces = words_of({plan.lines[1]});
        ASSERT_FALSE(pieces.empty());
        int with_key = 0;
        // find() gives a true or false that adds 1 or 0, so this counts the pieces that hold the
        // key.
        for (const std::string& p : pieces) with_key += p.find(c.key[0]) != std::string::npos;
        EXPECT_GE(with_key, 2) << utf8(plan.lines[1]);
        for (const std::string& l : plan.lines) EXPECT_EQ(small_after_full_stop(l), "") << utf8(l);
    }
}

// Figures agree with their words: a number of two digits or more before a
// plural noun, 1.º before a masculine noun and 1.ª before a feminine one, a
// percentage with its article; and no word follows itself, even when a short
// list has to come round again.
TEST(Review, FiguresAgreeWithTheirWordsAndNoWordFollowsItself) {
    const std::string taught = taught_through(SIZE_MAX);
    for (std::string_view key : {"4"_cp, "º"_cp, "ª"_cp, "%"_cp}) {
        SCOPED_TRACE(utf8(key));
        KeyHistory h;
        h.keys[key[0]] = slots({{40, 8}});
        ReviewPlan plan = plan_review(h, taught, 60, 0);
        std::vector<std::string> w = words_of({plan.lines[1]});
        int checked = 0;
        // Stops one word before the end, because each figure is checked against the word after it.
        for (std::size_t i = 0; i + 1 < w.size(); ++i) {
            const std::string& figure = w[i];
            const std::string& next = w[i + 1];
            if (figure.find(key[0]) == std::string::npos) continue;
            ++checked;
            if (key == "4"_cp) {
                EXPECT_GE(figure.size(), 2u) << figure;
                EXPECT_EQ(next.back(), 's') << utf8(figure + " " + next);
            } else if (key == "%"_cp) {
                // The number and its sign are separate words: in "el 25 % de" the sign is word 2
                // and its article word 0. A sign among the first two words has no article before
                // it and fails.
                EXPECT_EQ(i >= 2 ? w[i - 2] : "", "el") << utf8(plan.lines[1]);
            } else {
                char ending = key == "º"_cp ? 'o' : 'a';
                std::string noun = next.substr(next.size() - 1);
                // The last letter tells the gender of most nouns in the lists; clase, parte and
                // edición are feminine without ending in a, so they are named.
                EXPECT_TRUE(noun[0] == ending || next == "clase" || next == "parte" || next == "edición"_cp ||
                            next == "año"_cp)
                    << utf8(figure + " " + next);
            }
        }
        // Without this, a line in which no figure was found would pass with nothing checked.
        EXPECT_GE(checked, 2) << utf8(plan.lines[1]);
    }
    // An empty history gives general reviews. The earliest lessons have the shortest lists, where
    // words come round again and could meet at the join of two passes.
    for (std::size_t i = 0; i < drill_lessons().size(); ++i) {
        for (int round = 0; round < 3; ++round) {
            ReviewPlan plan = plan_review(KeyHistory{}, taught_through(i), 60, round);
            std::vector<std::string> w = words_of(plan.lines);
            for (std::size_t k = 1; k < w.size(); ++k) {
                // True when the word is one character repeated: "ñññ" has nothing that differs
                // from its first character, "casa" has.
                bool group = w[k].find_first_not_of(w[k][0]) == std::string::npos;  // ñññ may repeat
                EXPECT_FALSE(!group && w[k] == w[k - 1]) << drill_lessons()[i].name << ": " << utf8(w[k]) << " twice";
            }
        }
    }
}

TEST(Review, EveryLessonsReviewUsesOnlyItsKeys) {
    KeyHistory h;
    for (const KeyCap& k : keyboard()) {
        // A zero means that the key has no such character. Plain characters get 6 misses in 30 and
        // shifted ones 3, so the history is full of weak keys, most of them untaught in the early
        // lessons.
        if (k.plain) h.keys[k.plain] = slots({{30, 6}});
        if (k.shifted) h.keys[k.shifted] = slots({{30, 3}});
    }
    for (char c : std::string("áéíóúüÉ"_cp)) h.keys[c] = slots({{30, 9}});
    for (std::size_t i = 0; i < drill_lessons().size(); ++i) {
        const std::string taught = taught_through(i);
        // Each lesson is planned twice, with nothing known and with everything weak. The second is
        // the harder test of the filter, as untaught weak keys must not slip in.
        for (const KeyHistory& history : {KeyHistory{}, h}) {
            ReviewPlan plan = plan_review(history, taught, 60, static_cast<int>(i));
            SCOPED_TRACE(std::string(drill_lessons()[i].name));
            EXPECT_EQ(plan.lines.size(), review_line_count);
            EXPECT_EQ(untaught_in(plan.lines, taught), "");
            for (const std::string& l : plan.lines) {
                EXPECT_LE(l.size(), 60u);
                EXPECT_GE(l.size(), 20u) << utf8(l);
                // A character without keys to press would leave the student stuck, so each one
                // must be typable on this keyboard.
                for (char c : l) EXPECT_FALSE(keys_for(c).empty()) << utf8(l);
            }
        }
    }
}

// ---- the review in the module ------------------------------------------------

struct ReviewRun : ::testing::Test {
    // googletest builds the fixture anew for each test, so no screen or key script carries over
    // from one to the next.
    Harness h;
    // Compares as many cells as the text has bytes, which works because code page 437 has one byte
    // per cell. Rows and columns count from 1.
    bool shows(int row, int col, std::string_view text) { return h.text(row, col, static_cast<int>(text.size())) == text; }
};

// A speed lesson's entry names the text it will give: the first one on a new
// disk, the next in turn once it has been finished.
TEST_F(ReviewRun, TheSpeedMenuNamesTheTextThatComesNext) {
    const SpeedText& first = speed_texts(2)[0];
    ASSERT_GE(first.others.size(), 1u);
    for (int finished : {0, 1, 2}) {
        SCOPED_TRACE(finished);
        KeyHistory history;
        // Zero is tested as a missing entry, as on a new disk, and not as a stored 0.
        if (finished > 0) history.finished[std::string(first.name)] = finished;
        Files files;
        // The history is on the disk before the level runs, because the menu works out the next
        // text from the file.
        write_key_history(files, history, 1_loc);
        h.backend.keys({key::esc});
        run_level_unguarded(h.st, 2);
        std::string_view title = speed_text_for(first, finished).title;
        EXPECT_TRUE(shows(6, 8, title)) << cp437_to_utf8(h.text(6, 1, 80));
    }
}

TEST_F(ReviewRun, APassedReviewKeepsTheStudentsPlaceAndIsRecordedAsRepaso) {
    const std::string student = "Ana\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nLECCION02\r\n";
    write_file("alumno.dat", student);
    KeyHistory old;
    old.keys['e'] = slots({{40, 20}});
    old.keys['h'] = slots({{30, 9}});
    old.finished["REPASO"] = 2;
    Files files;
    write_key_history(files, old, 1_loc);
    // The round is 2 because REPASO has been finished twice, and the keys are those up to
    // LECCION02, the last lesson in the student's record. With the same inputs the test knows the
    // lines that the module will show.
    ReviewPlan plan = plan_review(old, taught_through(1), 60, 2);
    std::string model;
    // The lines are joined without line ends: the student types straight on from one to the next.
    for (const std::string& l : plan.lines) model += l;
    h.backend.keys({key::end, key::enter, key::enter});  // the review, then its introduction
    for (char c : model) h.backend.key(std::string(1, c));
    h.backend.idle(1);           // the results show for a moment (an Enter at once is the line end)
    h.backend.key(key::enter);  // leaves the results
    run_level_unguarded(h.st, 1);
    // Every key was taken, so the review asked for exactly as many as the plan has.
    EXPECT_TRUE(h.backend.script_done());
    EXPECT_EQ(read_file("alumno.dat"), student) << "the last numbered lesson stays";
    std::vector<LessonRecord> lessons = read_lessons(read_file("CURSO.INF"));
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].lesson_name, "REPASO");
    EXPECT_EQ(lessons[0].keystrokes, static_cast<float>(model.size()));
    EXPECT_EQ(lessons[0].errors, 0.0f) << "the lines shown were those of the keys of lessons 1 and 2";
    KeyHistory now = parse_key_history(read_file(key_history_file));
    // REPASO goes from 2 to 3, which gives the next review another round and so other lines.
    EXPECT_EQ(times_finished(now, "REPASO"), 3);
    EXPECT_EQ(now.keys.at('e'), old.keys.at('e')) << "a key not in the review keeps its slots";
    EXPECT_EQ(now.keys.at('h')[1], (KeyTally{30, 9})) << "the old lesson moved back";
    EXPECT_EQ(now.keys.at('h')[0].missed, 0);
    EXPECT_GT(now.keys.at('h')[0].typed, 0);
}

TEST_F(ReviewRun, TheReviewEndsAsAReviewWithTheTargetOfTheLastLessonTaught) {
    write_file("alumno.dat", "Ana\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nLECCION02\r\n");
    ReviewPlan plan = plan_review(KeyHistory{}, taught_through(1), 60, 0);
    std::string model;
    for (const std::string& l : plan.lines) model += l;
    for (int seconds : {60, 1800}) {  // fast enough, then slower than the target
        SCOPED_TRACE(seconds);
        // Without these removals the second pass would find REPASO finished once, plan round 1 and
        // show lines other than `model`.
        std::filesystem::remove("CURSO.INF");
        std::filesystem::remove(key_history_file);
        std::filesystem::remove("TECLAS.INF");
        h.backend.keys({key::end, key::enter, key::enter});
        h.backend.key(std::string(1, model[0]));
        // The wait comes after the first key so that it falls within the typing and lowers the
        // speed; waiting before it would not test the rate.
        h.backend.idle(seconds);
        for (std::size_t i = 1; i < model.size(); ++i) h.backend.key(std::string(1, model[i]));
        h.backend.idle(1);
        h.backend.key("s");  // nothing follows the review
        // The harness serves both passes, so the beeps are counted as a difference.
        const int beeps = testing::beeps(h);
        // The module does not end after "s" but waits for another key, and the script has none
        // left: that is the ScriptEnd.
        EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
        EXPECT_EQ(testing::beeps(h) - beeps, 1);
        // Characters per minute: a review of 600 would make 600 in 60 seconds and 20 in 1800. The
        // target is that of index 1, the second lesson.
        const bool fast = 60.0 * static_cast<double>(model.size()) / seconds >= drill_target(1);
        EXPECT_TRUE(shows(12, 4, fast ? "REPASO TERMINADO: objetivo logrado" : "REPASO TERMINADO: siga practicando"))
            << cp437_to_utf8(h.text(12, 1, 80)) << "/" << cp437_to_utf8(h.text(15, 1, 80));
        EXPECT_NE(h.text(13, 1, 80).find("objetivo " + std::to_string(std::lround(drill_target(1)))), std::string::npos)
            << "lesson 2's target: " << h.text(13, 1, 80);
        // The whole screen, 25 rows of 80, is searched, so the wording of a passed lesson or an
        // offer of the next one is found wherever it stands.
        const std::string screen = h.text(1, 1, 80 * 25);
        EXPECT_EQ(screen.find("SUPERADA"), std::string::npos);
        EXPECT_EQ(screen.find("Siguiente"), std::string::npos);
    }
}

TEST_F(ReviewRun, AFinishedLessonIsTheNewestInTheHistory) {
    write_file("alumno.dat", "KORVA-TEX\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nINICIAR\r\n");
    std::string model;
    for (std::string_view l : drill_lessons()[0].lines) model += l;
    h.backend.keys({key::enter, key::enter});
    // Every f is answered with g, which makes the misses of one key known beforehand.
    for (char c : model) h.backend.key(std::string(1, c == 'f' ? 'g' : c));
    h.backend.idle(1);           // the results show for a moment (an Enter at once is the line end)
    h.backend.key(key::enter);  // leaves the results
    run_level_unguarded(h.st, 1);
    KeyHistory now = parse_key_history(read_file(key_history_file));
    int fs = static_cast<int>(std::count(model.begin(), model.end(), 'f'));
    // Both numbers are counted under the key that was asked for: each f is one typed and one
    // missed, and nothing of it goes to g.
    EXPECT_EQ(now.keys.at('f')[0], (KeyTally{fs, fs}));
    // The lesson counts as finished in spite of the misses.
    EXPECT_EQ(times_finished(now, "LECCION01"), 1);
}


TEST_F(ReviewRun, AnOldDisksLastLessonLeadsToTheLessonAfterItInTodaysNumbering) {
    // Old numbering -> the lesson offered now (see the table in course.cpp).
    const std::vector<std::pair<std::string, std::string_view>> cases = {
        {"LECCION05", "Fila superior: o w"_cp},           {"LECCION06", "Acentos: á é í ó ú"_cp},
        {"LECCION07", "Fila superior: q p"_cp},           {"LECCION14", "Mayúsculas izq.: Z X C V B É"_cp},
        {"LECCION15", "Mayúsculas dcha. con Mayús izq."_cp}, {"LECCION17", "Fila de números: 1 2 3 4 5"_cp},
        {"LECCION19", "Interrogación y exclamación"_cp},  {"LECCION22", "Signos: = + * _ < > $ &"_cp},
        {"LECCION23", "AltGr: @ # \\ | [ ] { } ~"_cp},   {"LECCION24", "Repaso: frases"_cp},
        {"LECCION25", "Repaso: una carta"_cp},
    };
    const auto lessons = drill_lessons();
    // Titles are compared because the numbers have moved: a disk that ends at LECCION05 must open
    // at the lesson now titled "Fila superior: o w", whatever its number.
    for (const auto& [last, offered] : cases) {
        SCOPED_TRACE(last);
        write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\n" + last + "\r\n");
        h.backend.keys({key::enter});  // the entry the menu opens at
        // The script ends while the lesson is waiting for a key, which leaves its name on the
        // screen to be read.
        EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
        std::size_t want = 0;
        while (want < lessons.size() && lessons[want].title != offered) ++want;
        // The search stops at size() when no title matches; this check ends the test before that
        // index is used.
        ASSERT_LT(want, lessons.size());
        EXPECT_TRUE(shows(4, 5, " " + std::string(lessons[want].name) + " ")) << h.text(4, 1, 30);
    }
}

}  // namespace
}  // namespace korva::exercises
