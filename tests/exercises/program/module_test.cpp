// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/program/module.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exercises/content/course.hpp"
#include "exercises/content/exam.hpp"
#include "exercises/content/keyboard.hpp"
#include "exercises/program/exercise_build.hpp"
#include "exercises/screens/pieces.hpp"
#include "records/course_settings.hpp"
#include "records/key_history.hpp"
#include "records/key_stats.hpp"
#include "records/results.hpp"
#include "exercises/model/typing.hpp"
#include "records/lesson_file.hpp"
#include "records/student_record.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/disk/field_reader.hpp"
#include "support/disk_files.hpp"
#include "support/harness.hpp"
#include "support/run_error.hpp"

namespace korva::exercises {
namespace {

using testing::Harness;
using testing::read_file;
using testing::write_file;

// ---- counting ------------------------------------------------------------

TEST(Counting, FiguresOfALesson) {
    // Counts and the first three figures of Results are keystrokes, errors and elapsed
    // milliseconds; Results then adds gross rate, net rate and error percent. The net rate takes
    // the penalty off per error before dividing by the minutes: 240 keys, 3 errors, 2 minutes and
    // penalty 10 give (240 - 30) / 2 = 105, against a gross 240 / 2 = 120. The percent is 3 / 240
    // = 1.25.
    struct Case {
        const char* what;
        Counts counts;
        float penalty;
        Results want;
    } cases[] = {
        {"no errors", {300, 0, 60000}, 10, {300, 0, 60000, 300, 300, 0}},
        {"all errors", {50, 50, 30000}, 1, {50, 50, 30000, 100, 0, 100}},
        {"penalty makes the net negative: 0", {100, 20, 60000}, 10, {100, 20, 60000, 100, 0, 20}},
        {"net with the penalty", {240, 3, 120000}, 10, {240, 3, 120000, 120, 105, 1.25f}},
        {"zero time: no rates", {1, 0, 0}, 10, {1, 0, 0, 0, 0, 0}},
        {"zero keystrokes", {0, 0, 0}, 10, {0, 0, 0, 0, 0, 0}},
        {"a third rounds to two decimals", {3, 1, 1000}, 0, {3, 1, 1000, 180, 180, 33.33f}},
        // A burst typed in 11 ms: the rates of one second, not 9090000.
        {"under a second counts as one", {1515, 0, 11}, 10, {1515, 0, 11, 90900, 90900, 0}},
        {"a millisecond", {2, 1, 1}, 1, {2, 1, 1, 120, 60, 50}},
    };
    // The rates are floats that come out of divisions, so they are compared with a few units of
    // rounding allowed, while the two counts must match exactly.
    for (const Case& c : cases) {
        Results r = compute_results(c.counts, c.penalty);
        EXPECT_EQ(r.keystrokes, c.want.keystrokes) << c.what;
        EXPECT_EQ(r.errors, c.want.errors) << c.what;
        EXPECT_FLOAT_EQ(r.gross_rate, c.want.gross_rate) << c.what;
        EXPECT_FLOAT_EQ(r.net_rate, c.want.net_rate) << c.what;
        EXPECT_FLOAT_EQ(r.error_percent, c.want.error_percent) << c.what;
    }
}

// judge takes the results, the error limit in percent and an optional net rate to reach; nullopt
// means that only the errors decide. Both limits are inclusive: 5 % against 5 and a net 60 against
// 60 pass. The last case fails on both counts, 5 over 4 and 60 under 61, which pins the order of
// the checks.
TEST(Counting, PassOrRepeat) {
    Results r;
    r.error_percent = 5;
    r.net_rate = 60;
    EXPECT_EQ(judge(r, 5, std::nullopt), Verdict::passed) << "at the limit is still passed";
    EXPECT_EQ(judge(r, 4.99f, std::nullopt), Verdict::too_many_errors);
    EXPECT_EQ(judge(r, 20, 60.0f), Verdict::passed);
    EXPECT_EQ(judge(r, 20, 61.0f), Verdict::too_slow);
    EXPECT_EQ(judge(r, 4, 61.0f), Verdict::too_many_errors) << "errors are named first";
}

// Times round to the nearest second, so 83'499 ms is 83 s and 83'500 ms is 84 s. The clock text
// has two digits for the hours, so 120 hours stop at 99:59:59. lesson_date swaps the first two
// fields and cuts the year to two digits.
TEST(Counting, TimeAndDateTexts) {
    EXPECT_EQ(time_text(0), "00:00:00");
    EXPECT_EQ(time_text(83'499), "00:01:23");
    EXPECT_EQ(time_text(83'500), "00:01:24");
    EXPECT_EQ(time_text(3'600'000LL * 120), "99:59:59");
    EXPECT_EQ(lesson_date("03-07-2026"), "07-03-26");
}

// ---- typing --------------------------------------------------------------

TEST(Typing, DrillLinesCountEveryKeyAndMoveOnAfterAnError) {
    Typing t = typing_of_lines({"as", "df"}, false);
    EXPECT_TRUE(t.type('a', 1000));
    EXPECT_FALSE(t.type('x', 1500)) << "a wrong key is marked and the cursor moves on";
    EXPECT_EQ(t.position(), 2u);
    EXPECT_EQ(t.line_of(t.position()), 1u);
    EXPECT_FALSE(t.backspace()) << "no Backspace in drills";
    t.type('d', 2000);
    t.type('f', 4000);
    EXPECT_TRUE(t.finished());
    // Four keys were typed and one was wrong. The time runs from the first key at 1000 to the last
    // at 4000, so the 1000 ms before the first key do not count.
    Counts c = t.counts();
    EXPECT_EQ(c.keystrokes, 4);
    EXPECT_EQ(c.errors, 1);
    EXPECT_EQ(c.elapsed_ms, 3000) << "first key to last";
    // The tally is kept under the character asked for, not the one typed: the wrong 'x' is a miss
    // of 's'. Each pair is times typed, then times missed.
    EXPECT_EQ(t.tally().at('s'), (KeyTally{1, 1}));
    EXPECT_EQ(t.tally().at('a'), (KeyTally{1, 0}));
}

// Going back repairs what the text shows but not the counts. The keys l, s and a make three
// keystrokes, and the s typed for the first a stays an error although position 1 ends up correct.
TEST(Typing, ACorrectedErrorStillCounts) {
    Typing t({"la casa"}, {0}, true);
    t.type('l', 0);
    t.type('s', 100);
    ASSERT_TRUE(t.backspace());
    t.type('a', 200);
    EXPECT_TRUE(t.correct_at(1));
    EXPECT_EQ(t.counts().keystrokes, 3) << "Backspace is not a keystroke; the retyped key is";
    EXPECT_EQ(t.counts().errors, 1);
}

TEST(Typing, WrappedTextKeepsItsBlanksAndEnterStandsForTheBreak) {
    std::string text = "uno dos tres cuatro cinco";
    std::vector<std::string> lines = wrap(text, 9);
    // The blank that ends a line stays on it, so the lines joined again give the text unchanged.
    // With width 9, "uno dos " fills 8 columns and "tres" no longer fits; "tres " and "cuatro "
    // stand alone for the same reason.
    EXPECT_EQ(lines, (std::vector<std::string>{"uno dos ", "tres ", "cuatro ", "cinco"}));
    Typing t = typing_of_lines(lines, true);
    // Seven keys leave the cursor on the blank that closes the first line, which is where
    // at_line_break holds; the next key takes it past the break.
    for (char c : std::string("uno dos")) t.type(c, 0);
    EXPECT_TRUE(t.at_line_break());
    t.type('t', 0);
    EXPECT_FALSE(t.at_line_break());
    EXPECT_EQ(wrap("abcdefghijkl", 5), (std::vector<std::string>{"abcde", "fghij", "kl"})) << "a long word is cut";
}

// ---- the files -----------------------------------------------------------

TEST(KeyStats, FileRoundTripsAndNamesTheKeysMissedMost) {
    testing::TempFolder folder;
    Files files;
    EXPECT_TRUE(read_key_stats(files, 1_loc).empty()) << "no file yet";
    // Each pair is times typed and times missed. '\xA4' is ñ in code page 437, so the round trip
    // also covers a byte above 127. The blank has the highest share here, 40 of 50, to show that
    // most_missed skips it.
    KeyStats stats{{'a', {100, 2}}, {'\xA4', {10, 5}}, {'k', {20, 5}}, {' ', {50, 40}}, {'l', {30, 0}}};
    write_key_stats(files, stats, 1_loc);
    EXPECT_EQ(read_key_stats(files, 1_loc), stats);
    // Tallies add up per key: 'l' goes from 30 typed and 0 missed to 35 and 5, a share of 14 %.
    // That puts it behind ñ at 50 % and k at 25 %, and ahead of a at 2 %, which no longer fits in
    // the three asked for.
    add_tally(stats, {{'l', {5, 5}}});
    EXPECT_EQ(most_missed(stats, 3), (std::vector<char>{'\xA4', 'k', 'l'})) << "by share, the blank left out";
}

// ---- the module, headless --------------------------------------------------

constexpr CommonBlock level_block(int level) {
    // The three values are a fixed mark, the level and the net rate that belongs to it. level_of
    // wants them to agree with one another, so a change to a level's rate must be made here too.
    return {1991, static_cast<float>(level), level == 1 ? 0.0f : level == 2 ? 60.0f : 80.0f};
}

// The refused blocks each break one rule: a wrong mark, level 2 with the rate of level 3, a level
// that does not exist, and a block of zeros.
TEST(Module, OnlyAValidCommonBlockStartsALevel) {
    EXPECT_EQ(level_of(level_block(1)), 1);
    EXPECT_EQ(level_of(level_block(2)), 2);
    EXPECT_EQ(level_of(level_block(3)), 3);
    EXPECT_EQ(level_of({555, 1, 0}), std::nullopt);
    EXPECT_EQ(level_of({1991, 2, 80}), std::nullopt);
    EXPECT_EQ(level_of({1991, 4, 0}), std::nullopt);
    EXPECT_EQ(level_of({0, 0, 0}), std::nullopt);
}

// The student record is seven fields, each closed by CR LF, and empty ones keep their place. The
// last holds the last lesson passed; here INICIAR stands in it, and a passed lesson replaces just
// that field.
constexpr const char* free_disk = "KORVA-TEX\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nINICIAR\r\n";

// Joins the lines with nothing between them, because a drill moves on to its next line without a
// key for the break. The result is therefore the exact run of keys the lesson expects.
std::string joined(std::span<const std::string_view> lines) {
    std::string all;
    for (std::string_view l : lines) all += l;
    return all;
}

// Queues `text` as keys: its first character, then `seconds` timed-out clock
// waits (one second each once the clock runs), then the rest.
// Sixty of those waits: the clock wakes a few milliseconds past each second.
constexpr long long a_minute_of_waits = 60'005;
// The waits must come after the first key, since that key starts the clock, and before the last,
// since that one stops it. 60 waits thus give an elapsed time of a_minute_of_waits. `text` must
// not be empty, as its first character is read at once.
void type_over(Harness& h, const std::string& text, int seconds) {
    h.backend.key(std::string(1, text[0]));
    if (seconds > 0) h.backend.idle(seconds);
    for (std::size_t i = 1; i < text.size(); ++i) h.backend.key(std::string(1, text[i]));
}

// Each test gets its own harness and a student record with no lesson passed. The harness is a
// member, so it exists before SetUp writes the file. `shows` compares as many cells as `text` has
// characters, from a row and column counted from 1.
struct ModuleRun : ::testing::Test {
    Harness h;
    void SetUp() override { write_file("alumno.dat", free_disk); }
    bool shows(int row, int col, std::string_view text) { return h.text(row, col, static_cast<int>(text.size())) == text; }
};

// Follows one lesson from the menu to the disk: the keys are queued first, the level is run, and
// then the three files and the last screen are compared with figures worked out apart from the
// module.
TEST_F(ModuleRun, ADrillWithWrongKeysIsRecordedPassedAndCounted) {
    std::string model = joined(drill_lessons()[0].lines);
    std::string typed = model;
    typed[1] = 'x';
    typed[6] = 'x';
    h.backend.keys({key::enter, key::enter});  // the first lesson and its introduction
    type_over(h, typed, 60);
    h.backend.idle(1);           // the results show for a moment (an Enter at once is the line end)
    h.backend.key(key::enter);  // leaves the results
    // One call goes from the menu through a lesson to its results and returns when these are left.
    // The unguarded form lets an error or the end of the script reach the test instead of showing
    // the error window.
    run_level_unguarded(h.st, 1);
    EXPECT_TRUE(h.backend.script_done());

    // The expected record is built from the same counts the typing should yield: all characters of
    // the lesson, the two wrong keys, a minute of waits and a penalty of 10 for each error.
    int n = static_cast<int>(model.size());
    Results want = compute_results({n, 2, a_minute_of_waits}, 10);
    EXPECT_EQ(read_file("CURSO.INF"), lesson_record_bytes(lesson_record("07-03-26", "LECCION01", want)));
    EXPECT_EQ(read_file("alumno.dat"), "KORVA-TEX\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nLECCION01\r\n");
    KeyStats stats = parse_key_stats(read_file("TECLAS.INF"), 1_loc);
    // The misses are filed under the characters that were asked for at positions 1 and 6. Each
    // expects exactly one, so this holds only while those two characters differ.
    EXPECT_EQ(stats.at(model[1]).missed, 1);
    EXPECT_EQ(stats.at(model[6]).missed, 1) << "the two wrong keys stand for different characters";
    EXPECT_EQ(stats.at('a').typed, static_cast<int>(std::count(model.begin(), model.end(), 'a')));
    // The results screen was showing when Enter left it.
    EXPECT_TRUE(shows(12, 4, "LECCION SUPERADA"));
    EXPECT_TRUE(shows(7, 4, "Pulsaciones ...: " + std::to_string(n)));
    EXPECT_TRUE(shows(14, 3, "Teclas falladas:"));
}

// The first "s" is typed into the lesson, while the one after Esc answers the pause and leaves. An
// unfinished lesson touches none of the three files, not even the key statistics for the two keys
// already typed.
TEST_F(ModuleRun, EscThenLeaveRecordsNothing) {
    h.backend.keys({key::enter, key::enter, "a", "s", key::esc, "s"});
    run_level_unguarded(h.st, 1);
    EXPECT_TRUE(h.backend.script_done());
    EXPECT_FALSE(std::filesystem::exists("CURSO.INF"));
    EXPECT_FALSE(std::filesystem::exists("TECLAS.INF"));
    EXPECT_EQ(read_file("alumno.dat"), free_disk);
}

TEST_F(ModuleRun, RepeatStartsTheLessonAgainAndAPauseIsNotTimed) {
    std::string model = joined(drill_lessons()[0].lines);
    // Three keys go into a first attempt that "r" throws away. If its counts were carried over,
    // the record would show three keystrokes more than the lesson has.
    h.backend.keys({key::enter, key::enter, "x", "x", "x", key::esc, "r"});
    h.backend.key(std::string(1, model[0]));
    h.backend.idle(30);
    h.backend.keys({key::esc});
    h.backend.idle(500);  // ignored: the pause waits for a key without a clock
    h.backend.keys({"c"});
    for (std::size_t i = 1; i < model.size(); ++i) h.backend.key(std::string(1, model[i]));
    h.backend.idle(1);           // the results show for a moment (an Enter at once is the line end)
    h.backend.key(key::enter);  // leaves the results
    run_level_unguarded(h.st, 1);
    std::string bytes = read_file("CURSO.INF");
    FieldReader reader(bytes);
    // The record opens with three text fields, which have to be read to get to the numbers. The
    // next two numbers are the keystrokes and the errors.
    for (int i = 0; i < 3; ++i) reader.read_text_field(1_loc);
    EXPECT_EQ(reader.read_number_field(1_loc), static_cast<float>(model.size())) << "the first attempt does not count";
    EXPECT_EQ(reader.read_number_field(1_loc), 0.0f);
}

// The two files have different rules: CURSO.INF takes each finished attempt, passed or not, while
// the student record changes only when a lesson is passed.
TEST_F(ModuleRun, TooManyErrorsIsRecordedButNotPassed) {
    std::string model = joined(drill_lessons()[0].lines);
    h.backend.keys({key::enter, key::enter});
    type_over(h, std::string(model.size(), 'q'), 60);
    h.backend.idle(1);           // the results show for a moment (an Enter at once is the line end)
    h.backend.key(key::enter);  // leaves the results
    run_level_unguarded(h.st, 1);
    EXPECT_TRUE(std::filesystem::exists("CURSO.INF"));
    EXPECT_EQ(read_file("alumno.dat"), free_disk) << "last_lesson stays";
    EXPECT_TRUE(shows(12, 4, "REPETIR: demasiados errores"));
}

TEST_F(ModuleRun, TheMenuOpensAfterTheLastLessonPassed) {
    // The last field names lesson 03, so the menu should open at 04. Lesson n stands on row n + 5,
    // which makes that row 9, and background 7 marks the highlighted line.
    write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\nLECCION03\r\n");
    h.backend.keys({key::esc});
    run_level_unguarded(h.st, 1);
    EXPECT_EQ(h.cell(9, 5).bg, 7) << "lesson 04 highlighted";
    EXPECT_TRUE(shows(9, 5, "04 "));

    // Another level's lesson in the record: this level's lessons in the file decide.
    write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\nVELOC1-02\r\n");
    // VELOC1-02 belongs to level 2 and says nothing about this menu, so the lesson file is
    // searched for the last pass of level 1. Lesson 05 has 1 % of errors and counts; lesson 07 has
    // 50 % and does not. The menu opens at 06, on row 11.
    write_file("CURSO.INF", lesson_record_bytes(lesson_record("01-01-26", "LECCION05", {100, 1, 60000, 100, 90, 1})) +
                                lesson_record_bytes(lesson_record("01-01-26", "LECCION07", {100, 50, 60000, 100, 0, 50})));
    h.backend.keys({key::esc});
    run_level_unguarded(h.st, 1);
    EXPECT_EQ(h.cell(11, 5).bg, 7) << "lesson 06: 07 was not passed";
}

TEST_F(ModuleRun, LevelOneDrillsNeedARisingNetRateBesidesTheErrorLimit) {
    // The targets go from the first constant to the last without falling. Equal neighbours are
    // allowed, so the middle one is also compared with the first to rule out a flat run.
    const std::size_t n = drill_lessons().size();
    EXPECT_EQ(drill_target(0), static_cast<float>(first_drill_target));
    EXPECT_EQ(drill_target(n - 1), static_cast<float>(last_drill_target));
    for (std::size_t i = 1; i < n; ++i) EXPECT_GE(drill_target(i), drill_target(i - 1)) << "lesson " << i + 1;
    EXPECT_GT(drill_target(n / 2), drill_target(0));

    // The introduction names the target and the disk's error limit.
    h.backend.keys({key::enter});
    // The script ends while the introduction waits for a key. ScriptEnd then leaves the module
    // with that screen still drawn, which is how these tests look at a screen halfway through a
    // run.
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(12, 5, std::string(" Objetivo: 40 ppm netas, con no más del 20 % de errores "_cp)))
        << cp437_to_utf8(h.text(12, 1, 80));

    // Lesson 1 typed without an error at 20 keystrokes a minute: too slow now.
    const std::string model = joined(drill_lessons()[0].lines);
    h.backend.keys({key::enter, key::enter});
    // Three waits for each character make n keystrokes in about 3n seconds, which is 20 a minute.
    // Without errors the net rate is the same 20, so the target of 40 alone decides the verdict.
    type_over(h, model, static_cast<int>(model.size()) * 3);
    h.backend.idle(1);
    h.backend.key(key::esc);
    run_level_unguarded(h.st, 1);
    EXPECT_TRUE(shows(12, 4, "REPETIR: velocidad insuficiente"));
    EXPECT_TRUE(shows(15, 3, "brutas 20, netas 20, objetivo 40")) << h.text(15, 1, 80);
    EXPECT_NE(h.text(13, 1, 80).find("objetivo 40 netas/min"), std::string::npos) << "the chart's target";
    EXPECT_EQ(read_file("alumno.dat"), free_disk) << "not passed";

    // A lesson passed before the drills had a target stays passed: the menu
    // opens after it, also when only the lesson file tells.
    write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\nVELOC1-02\r\n");
    // 100 keystrokes in 600000 ms are 10 gross a minute, and the net is 9, far under any drill
    // target. The error share of 1 % is enough for the menu to take the lesson as passed.
    write_file("CURSO.INF", lesson_record_bytes(lesson_record("01-01-26", "LECCION05", {100, 1, 600000, 10, 9, 1})));
    h.backend.keys({key::esc});
    run_level_unguarded(h.st, 1);
    EXPECT_EQ(h.cell(11, 5).bg, 7) << "lesson 06 offered although 05 was typed at 9 net a minute";
}

TEST_F(ModuleRun, ASpeedTextWithBackspaceIsTimedAndJudgedAgainstItsTarget) {
    const SpeedText& text = speed_texts(2)[0];
    std::string model(text.text);
    // A speed text starts right from the menu, so one Enter is enough where a drill needs a second
    // one for its introduction.
    h.backend.keys({key::enter});
    h.backend.key(std::string(1, model[0]));
    h.backend.keys({"#", key::backspace});  // a wrong key, corrected
    h.backend.idle(60);
    for (std::size_t i = 1; i < model.size(); ++i) h.backend.key(std::string(1, model[i]));
    h.backend.key(key::enter);
    run_level_unguarded(h.st, 2);
    // Backspace itself adds nothing, so one corrected slip makes the count the length of the text
    // plus one. The error stays in the results and costs its penalty of 10.
    int n = static_cast<int>(model.size()) + 1;  // the wrong key is a keystroke too
    Results r = compute_results({n, 1, a_minute_of_waits}, 10);
    // The record below is a passed one, which needs the target to be met. The check stops the test
    // here if the text or its target changes so that a minute of typing no longer reaches it.
    ASSERT_GE(r.net_rate, text.target) << "the fixture types fast enough";
    EXPECT_EQ(read_file("CURSO.INF"), lesson_record_bytes(lesson_record("07-03-26", "VELOC1-01", r)));
    EXPECT_EQ(read_file("alumno.dat"), "KORVA-TEX\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nVELOC1-01\r\n");
}

// The text is typed without a slip but over 3600 waits, so the verdict can come only from the
// speed.
TEST_F(ModuleRun, ASlowSpeedTextMustBeRepeated) {
    std::string model(speed_texts(3)[0].text);
    h.backend.keys({key::enter});
    type_over(h, model, 60 * 60);  // an hour: far below the target
    h.backend.key(key::enter);
    run_level_unguarded(h.st, 3);
    EXPECT_TRUE(shows(12, 4, "REPETIR: velocidad insuficiente"));
    EXPECT_EQ(read_file("alumno.dat"), free_disk);
}

TEST_F(ModuleRun, WrongKeysAreMarkedInColourOrReversed) {
    // Both modes type one right key and one wrong key and stop there, so the two marks stand side
    // by side in columns 8 and 9. The settings file is written before each run because the run has
    // to pick up the new mode.
    for (std::string mode : {"C", "M"}) {
        write_file("mecgraph.ser", testing::settings_file(mode));
        h.backend.keys({key::enter, key::enter, "a", "x"});
        EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
        const Cell& right = h.cell(8, 8);
        const Cell& wrong = h.cell(8, 9);
        EXPECT_EQ(right.ch, 'a');
        if (mode == "C") {
            // Adding 0 makes each colour a plain int value, so the pair has the same type as the
            // expected one. In mode C the wrong key differs by its background; in mode M its two
            // colours are those of the right key swapped.
            EXPECT_EQ(std::pair(right.fg + 0, right.bg + 0), std::pair(15, 1));
            EXPECT_EQ(std::pair(wrong.fg + 0, wrong.bg + 0), std::pair(15, 4));
        } else {
            EXPECT_EQ(std::pair(right.fg + 0, right.bg + 0), std::pair(7, 0));
            EXPECT_EQ(std::pair(wrong.fg + 0, wrong.bg + 0), std::pair(0, 7));
        }
    }
}

TEST_F(ModuleRun, ABrokenLessonFileShowsTheErrorAndWritesNothing) {
    // A directory in the place of the file makes reading it fail on any system and for any user.
    // The one key queued is for the error window, so the level must fail before the menu asks for
    // a key.
    std::filesystem::create_directory("CURSO.INF");
    h.backend.keys({key::enter});  // dismisses the error window
    // The guarded form turns the error into a window and returns normally once it is dismissed, so
    // nothing is thrown into the test.
    run_level(h.st, 1);
    EXPECT_TRUE(h.backend.script_done());
    EXPECT_TRUE(shows(7, 30, "[ TRATAMIENTO DE ERRORES ]"));
    EXPECT_TRUE(shows(13, 25, "NIVEL-I.TBC"));
    EXPECT_TRUE(std::filesystem::is_directory("CURSO.INF"));
    EXPECT_EQ(read_file("alumno.dat"), free_disk);
    EXPECT_FALSE(std::filesystem::exists("TECLAS.INF"));
}

TEST_F(ModuleRun, AWriteProtectedLessonFileIsLeftAsItWas) {
    // 3 errors in 300 keystrokes are 1 %, so this record counts as a pass and moves the menu on to
    // lesson 02.
    std::string old = lesson_record_bytes(lesson_record("01-01-26", "LECCION01", {300, 3, 60000, 300, 270, 1}));
    write_file("CURSO.INF", old);
    // Only the write permission is taken away: the menu can still read the record, and the failure
    // comes at the end of the lesson, when its result is appended.
    std::filesystem::permissions("CURSO.INF", std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
    std::string model = joined(drill_lessons()[1].lines);
    h.backend.keys({key::enter, key::enter});  // lesson 02, after the one passed in the file
    type_over(h, model, 60);
    h.backend.key(key::enter);  // dismisses the error window
    run_level(h.st, 1);
    EXPECT_TRUE(h.backend.script_done());
    EXPECT_TRUE(shows(9, 25, " 70 "));
    EXPECT_TRUE(shows(15, 25, "DISCO PROTEGIDO CONTRA ESCRITURA"));
    EXPECT_EQ(read_file("CURSO.INF"), old);
    // The append comes before the update of the student record, and its failure stops the rest.
    // Were the order turned round, the disk would name a lesson as passed that has no result on
    // file.
    EXPECT_EQ(read_file("alumno.dat"), free_disk) << "nothing after the failed append";
}

TEST_F(ModuleRun, TheReviewDrillsTheKeysMissedMost) {
    // The share missed sets the order: j has 10 of 40, which is 25 %, and f has 1 of 40, or 2.5 %.
    // The review therefore begins with "jjj" and goes on to "fff".
    KeyStats stats{{'j', {40, 10}}, {'f', {40, 1}}};
    Files files;
    write_key_stats(files, stats, 1_loc);
    // End jumps to the last entry of the menu, which is the review; the two Enters choose it and
    // leave its introduction.
    h.backend.keys({key::end, key::enter, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(4, 5, " REPASO "));
    EXPECT_TRUE(shows(7, 8, "jjj fff")) << h.text(7, 1, 80);
}

// ---- a Latin American disk -------------------------------------------------

// A disk whose CURSO.CFG names the Latin American keyboard: its drawing and
// hints in the lesson, and its lessons typed through and recorded as Spain's.
struct LatinAmericanRun : ModuleRun {
    const Layout& latam = layout(KeyboardLayout::latam);
    void SetUp() override {
        // The base SetUp has to be called by name, since the override replaces it and the student
        // record would be missing. The settings carry a comment line as well, to show that it is
        // skipped when they are read.
        ModuleRun::SetUp();
        write_file("CURSO.CFG", "; aula 3\r\nteclado=latam\r\n");
    }
    // Where the drawing at `top` shows `label`, from its row 0 down.
    std::pair<int, int> cap_at(int top, std::string_view label) {
        // The screen text has one byte for each cell, so the offset of a match is its column
        // counted from 0, and adding 1 gives the column that h.cell expects. The row returned is
        // relative to `top`, which lets the same check serve drawings at different heights.
        for (int row = top; row <= top + 8; ++row) {
            auto at = h.text(row, 1, 80).find(label);
            if (at != std::string::npos) return {row - top, static_cast<int>(at) + 1};
        }
        // A label that is not drawn gives -1 for both, which no real row or column can equal, so
        // the comparisons in the tests fail plainly.
        return {-1, -1};
    }
    // The lesson the menu opens at, from its introduction to the results and
    // back, typed without a slip.
    void type_through(const std::string& model) {
        h.backend.keys({key::enter, key::enter});
        type_over(h, model, 60);
        h.backend.idle(1);
        h.backend.key(key::enter);
        run_level_unguarded(h.st, 1);
        EXPECT_TRUE(h.backend.script_done());
    }
};

TEST_F(LatinAmericanRun, TheFirstLessonShowsItsKeyboard) {
    const std::string model = joined(drill_lessons(KeyboardLayout::latam)[0].lines);
    h.backend.keys({key::enter, key::enter});
    // One key is typed so that the hints have moved on to the second character; the lines
    // "Siguiente" and the fingering below it must both speak of model[1].
    h.backend.key(std::string(1, model[0]));
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_EQ(h.st.records.course.keyboard, KeyboardLayout::latam);
    // The drawing starts at row 12 during a lesson, and its key rows are two screen rows apart: 0
    // is the number row, 2 the one with Q and 4 the one with A.
    EXPECT_EQ(cap_at(12, "°|¬"_cp).first, 0) << "| ° ¬ left of 1";
    EXPECT_EQ(cap_at(12, "Q @"_cp).first, 2) << "@ on Q";
    EXPECT_EQ(cap_at(12, "üá"_cp).first, 2) << "the accent key right of P";
    EXPECT_EQ(cap_at(12, "[{^"_cp).first, 4);
    EXPECT_TRUE(shows(22, 3, "Siguiente: " + std::string(1, model[1])));
    EXPECT_TRUE(shows(23, 3, fingering_of(model[1], hint_width, latam)));
}

TEST_F(LatinAmericanRun, TheFirstLessonIsTypedThroughAndRecorded) {
    const std::string model = joined(drill_lessons(KeyboardLayout::latam)[0].lines);
    type_through(model);
    Results want = compute_results({static_cast<int>(model.size()), 0, a_minute_of_waits}, 10);
    EXPECT_EQ(read_file("CURSO.INF"), lesson_record_bytes(lesson_record("07-03-26", "LECCION01", want)));
    EXPECT_EQ(read_file("alumno.dat"), "KORVA-TEX\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nLECCION01\r\n");
    EXPECT_EQ(read_file("CURSO.CFG"), "; aula 3\r\nteclado=latam\r\n") << "the settings are only read";
}

// The accents lesson of a disk that has passed the sixth.
struct LatinAmericanAccents : LatinAmericanRun {
    std::string model;
    void SetUp() override {
        LatinAmericanRun::SetUp();
        // With lesson 06 as the last one passed, the menu opens at 07, which is index 6 of the
        // drills. The tests can then reach it with Enter alone.
        write_file("alumno.dat", "KORVA-TEX\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nLECCION06\r\n");
        const DrillLesson& lesson = drill_lessons(KeyboardLayout::latam)[6];
        // A fatal failure in SetUp keeps the test body from running, so a change in the order of
        // the lessons shows up here and not as puzzling screen differences. The check on model[0]
        // matters to the hint test, which expects á to be the first character.
        ASSERT_EQ(lesson.name, "LECCION07");
        model = joined(lesson.lines);
        ASSERT_EQ(model[0], "á"_cp[0]);
    }
};

TEST_F(LatinAmericanAccents, TheIntroductionLightsTheAccentKeyRightOfP) {
    // A single Enter stops at the introduction, whose drawing starts at row 13, one lower than in
    // the lesson.
    h.backend.keys({key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    std::pair<int, int> acute = cap_at(13, "üá"_cp), p = cap_at(13, " P "_cp), n = cap_at(13, "Ñ"_cp);
    EXPECT_EQ(acute.first, 2) << "on the top row";
    EXPECT_EQ(acute.second, p.second + 6) << "right of P (found with the blank before it)";
    EXPECT_NE(h.cell(13 + 2, acute.second).bg, 7) << "lit";
    EXPECT_EQ(h.text(13 + 4, n.second + 5, 3), "[{^") << "right of Ñ";
}

TEST_F(LatinAmericanAccents, TheHintForAnAccentNamesTheKeyRightOfP) {
    h.backend.keys({key::enter, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    // An accented letter takes two steps, so the hint names the accent key, its release and then
    // the vowel, each with its finger. The screen is turned from code page 437 into UTF-8 to match
    // the literal in the source.
    EXPECT_EQ(cp437_to_utf8(h.text(23, 3, 63)), "acento (meñique derecho), suéltela, luego a (meñique izquierdo)");
    std::pair<int, int> acute = cap_at(12, "üá"_cp);
    EXPECT_EQ(acute.first, 2);
    EXPECT_NE(h.cell(12 + 2, acute.second).bg, 7) << "the accent key lit for á";
    // The accent key and the vowel must have the same background, since both belong to the one
    // character that is due.
    EXPECT_EQ(h.cell(12 + 4, cap_at(12, "A"_cp).second).bg, h.cell(12 + 2, acute.second).bg) << "and the a";
}

TEST_F(LatinAmericanAccents, TheLessonIsTypedThroughAndRecorded) {
    type_through(model);
    // Although á takes two key presses on the keyboard, it reaches the lesson as one character and
    // counts as one keystroke, so the length of the text is still the number expected.
    Results want = compute_results({static_cast<int>(model.size()), 0, a_minute_of_waits}, 10);
    EXPECT_EQ(read_file("CURSO.INF"), lesson_record_bytes(lesson_record("07-03-26", "LECCION07", want)));
    EXPECT_EQ(read_file("alumno.dat"), "KORVA-TEX\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nLECCION07\r\n");
    KeyStats stats = parse_key_stats(read_file("TECLAS.INF"), 1_loc);
    EXPECT_EQ(stats.at("á"_cp[0]).typed, static_cast<int>(std::count(model.begin(), model.end(), "á"_cp[0])));
}

// ---- the disk's text set ---------------------------------------------------

// CURSO.CFG as a teacher may leave it, and the keyboard and texts it gives:
// a latam disk the Americas' set unless it names Spain's, an old disk Spain's.
struct TextSetCase {
    const char* settings;  // nullptr: no CURSO.CFG
    KeyboardLayout keyboard;
    TextSet texts;
};
constexpr TextSetCase text_set_cases[] = {
    {nullptr, KeyboardLayout::es, TextSet::es},
    {"teclado=latam\r\n", KeyboardLayout::latam, TextSet::america},
    {"teclado=latam\r\ntextos=es\r\n", KeyboardLayout::latam, TextSet::es},
    {"textos=america\r\n", KeyboardLayout::es, TextSet::america},
};

struct TextSetRun : ModuleRun {
    void use(const TextSetCase& c) {
        // The cases share one harness, so what an earlier one left must go: finished lessons would
        // change which text is next and where the menu opens. Removing a file that does not exist
        // is no error.
        for (const char* file : {"CURSO.CFG", "CURSO.INF", "TECLAS.INF", "HISTORIA.INF"}) std::filesystem::remove(file);
        write_file("alumno.dat", free_disk);
        if (c.settings) write_file("CURSO.CFG", c.settings);
        // The settings are loaded here because some tests build exercises straight from the state
        // without running a level. It has to come after CURSO.CFG is written, or the state would
        // keep the keyboard of the case before.
        h.st.records.course = read_course_settings(h.st.files, 1_loc);
    }
    // A text as the exercise shows it on the disk's keyboard.
    static std::vector<std::string> shown(std::string_view text, KeyboardLayout k) {
        // The order matters: the text is first put into the form the keyboard can type and only
        // then wrapped, so the line breaks fit the characters really shown.
        return wrap(typeable_form(text, layout(k)), speed_width);
    }
};

// The first lesson of level 2 typed through without a slip: it is passed
// with the set's text (another text's keys would be errors).
TEST_F(TextSetRun, TheSpeedLessonIsTheDisksSetsTypedThroughAndPassed) {
    for (const TextSetCase& c : text_set_cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no CURSO.CFG");
        use(c);
        const SpeedText& t = speed_texts(2, c.texts)[0];
        // Turn 0 is the text for a lesson not yet finished, which holds because `use` has removed
        // the records. The unwrapped form can serve as the keys, since wrapping keeps the blanks
        // and leaves the order of characters alone.
        const std::string model = typeable_form(speed_text_for(t, 0).text, layout(c.keyboard));
        h.backend.keys({key::enter});
        type_over(h, model, 60);
        h.backend.key(key::enter);
        run_level_unguarded(h.st, 2);
        // Keys left over would be read by the next case, so the script has to be used up in each
        // one.
        EXPECT_TRUE(h.backend.script_done());
        EXPECT_EQ(h.st.records.course.keyboard, c.keyboard);
        EXPECT_EQ(text_set_in_force(h.st.records.course), c.texts);
        Results want = compute_results({static_cast<int>(model.size()), 0, a_minute_of_waits}, 10);
        EXPECT_EQ(read_file("CURSO.INF"), lesson_record_bytes(lesson_record("07-03-26", std::string(t.name), want)));
        EXPECT_EQ(read_file("alumno.dat"),
                  "KORVA-TEX\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\n" + std::string(t.name) + "\r\n");
    }
}

// Every speed lesson, the examination and the menu's titles of the next
// texts come from the disk's set, in turn as they are finished.
TEST_F(TextSetRun, EveryExerciseAndMenuTitleIsTheDisksSets) {
    for (const TextSetCase& c : text_set_cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no CURSO.CFG");
        for (int turn : {0, 1}) {
            // The disk is reset for each turn as well as for each case, and the history is written
            // afterwards, because `use` clears the files of the turn before.
            use(c);
            KeyHistory history;
            for (int level : {2, 3})
                for (const SpeedText& t : speed_texts(level, c.texts)) history.finished[std::string(t.name)] = turn;
            // The turn is stored under EXAMEN10 while the exercise built below is EXAMEN05: the
            // examination's text moves on whatever length was finished before.
            history.finished["EXAMEN10"] = turn;
            write_key_history(h.st.files, history, 1_loc);
            for (int level : {2, 3}) {
                std::span<const SpeedText> texts = speed_texts(level, c.texts);
                ASSERT_FALSE(texts.empty());
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    SpeedVariant want = speed_text_for(texts[i], turn);
                    std::optional<Exercise> ex = exercise_of(h.st, level, i);
                    ASSERT_TRUE(ex);
                    EXPECT_EQ(ex->name, texts[i].name);
                    EXPECT_EQ(ex->title, want.title);
                    EXPECT_EQ(ex->lines, shown(want.text, c.keyboard)) << texts[i].name << " turn " << turn;
                }
                // No texts of a teacher are passed in, so the speed lessons come first and share
                // their index with `texts`. On level 3 the examination follows them, at index
                // texts.size().
                std::vector<MenuLine> lines = menu_lines(level, {}, c.keyboard, c.texts);
                // Replaces the titles in `lines` with those of the texts due next by the history
                // on disk, so the menu announces what exercise_of would build.
                title_next_texts(h.st, level, lines);
                for (std::size_t i = 0; i < texts.size(); ++i)
                    EXPECT_EQ(lines[i].title, speed_text_for(texts[i], turn).title) << texts[i].name;
                if (level == 3) {
                    EXPECT_EQ(lines[texts.size()].title, exam_entry_for(turn, c.texts));
                }
            }
            // The examination asks for its length while it is being built, so the answer has to be
            // queued before the call; 5 gives the name EXAMEN05.
            h.backend.keys({"5"});
            std::optional<Exercise> exam = exercise_of(h.st, 3, speed_texts(3, c.texts).size());
            ASSERT_TRUE(exam);
            EXPECT_EQ(exam->name, "EXAMEN05");
            EXPECT_EQ(exam->title, exam_text_for(turn, c.texts).title);
            EXPECT_EQ(exam->lines, shown(exam_text_for(turn, c.texts).text, c.keyboard)) << "turn " << turn;
        }
    }
}

}  // namespace
}  // namespace korva::exercises
