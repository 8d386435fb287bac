// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/content/exam.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "exercises/content/course.hpp"
#include "exercises/screens/exercise.hpp"
#include "records/key_history.hpp"
#include "exercises/program/module.hpp"
#include "records/results.hpp"
#include "exercises/model/typing.hpp"
#include "records/lesson_file.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/console/key_texts.hpp"
#include "support/course_data.hpp"
#include "support/disk_files.hpp"
#include "exercises/screens/results_screen.hpp"
#include "runtime/base/text_format.hpp"
#include "support/harness.hpp"
#include "support/run_error.hpp"

namespace korva::exercises {
namespace {

using testing::Harness;
using testing::read_file;
using testing::write_file;

// Drives the level 3 menu and its timed examinations from the keyboard to the disk. A test queues
// keys and idle seconds in the harness and runs the level, which either returns or throws
// ScriptEnd when the queue is empty; the test then checks screen cells, the lesson file and the
// key history. The fixture first writes this student record, whose seventh line, VELOC2-03, makes
// the menu open on entry 04. The final test leaves the screens out and gives the Typing model its
// own millisecond times, to pin down how the limit counts.
constexpr const char* student = "Ana\r\n14\r\nSoria\r\n\r\n\r\nPERFECCIONAMIENTO\r\nVELOC2-03\r\n";

struct LevelThree : ::testing::Test {
    Harness h;
    void SetUp() override { write_file("alumno.dat", student); }
    // Compares as many cells as the text has bytes, so accented text must already be in CP437, one
    // byte for a cell. What stands after the text on the row is not compared.
    bool shows(int row, int col, std::string_view text) { return h.text(row, col, static_cast<int>(text.size())) == text; }
    std::vector<LessonRecord> lessons() { return read_lessons(read_file("CURSO.INF")); }
};

TEST_F(LevelThree, TheMenuListsTheTextsAndBothExaminations) {
    // End goes to the last entry, 14, and Up to the examination at 13. No Enter follows, so the
    // script ends with the menu still on screen.
    h.backend.keys({key::end, key::up});
    EXPECT_THROW(run_level_unguarded(h.st, 3), ScriptEnd);
    auto texts = speed_texts(3);
    // Entry n stands in row 5 + n: 01 in row 6, 13 in row 18 and 14 in row 19.
    EXPECT_TRUE(shows(6, 5, "01 " + std::string(texts[0].title)));
    EXPECT_TRUE(shows(18, 5, "13 Examen (5 o 10 min): " + std::string(exam_texts()[0].title)))
        << "the entry names the text that comes next";
    EXPECT_TRUE(shows(19, 5, "14 Estad"));
    EXPECT_EQ(h.cell(18, 5).bg, 7) << "the examination is the entry before Estadísticas";
    EXPECT_EQ(h.text(18, 1, 80).find("objetivo"), std::string::npos) << "an examination has no target";
    // The frame characters lie above 127 in CP437, so the byte is made unsigned before the
    // comparison; a signed char would give a negative number.
    EXPECT_EQ(h.cell(20, 2).ch, static_cast<unsigned char>("║"_cp[0])) << "the window's frame is whole";
    EXPECT_EQ(h.cell(22, 2).ch, static_cast<unsigned char>("╚"_cp[0]));
}

// Types the first `n` characters of the text on screen (one of them wrong and
// corrected), then lets `seconds` of clock waits pass.
void type_for_a_while(Harness& h, const std::string& model, std::size_t n, int seconds) {
    // The first key is the right one and starts the clock. The wrong one comes second, so model[1]
    // must not be '#', and n must lie between 1 and the length of the model. With n = 600 this
    // makes 601 keystrokes, one error and one correction.
    h.backend.key(std::string(1, model[0]));
    h.backend.keys({"#", key::backspace});
    for (std::size_t i = 1; i < n; ++i) h.backend.key(std::string(1, model[i]));
    h.backend.idle(seconds);
}

TEST_F(LevelThree, AFiveMinuteExaminationEndsAtItsTimeAndIsScoredOverIt) {
    std::string model(exam_texts()[0].text);
    h.backend.keys({key::end, key::up, key::enter, "x", "5"});  // a key refused, then 5 minutes
    // 301 seconds is one more than the five minutes, so the time runs out in the idle wait and not
    // at a key.
    type_for_a_while(h, model, 600, 301);
    h.backend.keys({"x", "y"});  // after the time: not typed (the results refuse them)
    h.backend.key(key::enter);   // leaves the results
    run_level_unguarded(h.st, 3);
    EXPECT_TRUE(h.backend.script_done());
    auto recorded = lessons();
    ASSERT_EQ(recorded.size(), 1u);
    const LessonRecord& r = recorded[0];
    EXPECT_EQ(r.lesson_name, "EXAMEN05");
    EXPECT_EQ(r.lesson_time, "00:05:00") << "the whole time counts, not the last key";
    EXPECT_EQ(r.keystrokes, 601.0f) << "600 characters and the wrong one";
    EXPECT_EQ(r.errors, 1.0f) << "a corrected error still counts";
    // The keystrokes, errors and milliseconds expected, with a penalty of 10 for an error.
    Results want = compute_results({601, 1, 300'000}, 10);
    EXPECT_EQ(r.net_rate, want.net_rate);
    // Worked by hand: (601 - 10) / 5 minutes = 118.2, rounded to 118.
    EXPECT_EQ(r.net_rate, std::round((601 - 10) / 5.0f));
    EXPECT_EQ(read_file("alumno.dat"), student) << "an examination is no step of the course";
    EXPECT_EQ(times_finished(parse_key_history(read_file(key_history_file)), "EXAMEN05"), 1);
    EXPECT_TRUE(shows(8, 4, "Errores .......: 1 (retroc. 1)"));
}

TEST_F(LevelThree, TheExaminationsResultsSayWhatAnExaminationIs) {
    std::string model(exam_texts()[0].text);
    h.backend.keys({key::end, key::up, key::enter, "5"});
    type_for_a_while(h, model, 600, 301);
    h.backend.idle(1);
    h.backend.key("s");  // nothing follows an examination
    // The results screen refuses the "s" and goes on waiting, so the run ends by an empty script
    // and the results stay on screen to be read.
    EXPECT_THROW(run_level_unguarded(h.st, 3), ScriptEnd);
    EXPECT_EQ(testing::beeps(h), 1);
    EXPECT_TRUE(shows(5, 4, "Examen ........: EXAMEN05"));
    EXPECT_TRUE(shows(12, 4, "EXAMEN TERMINADO")) << h.text(12, 1, 40);
    EXPECT_EQ(h.cell(12, 4).fg, 10) << "within the error limit";
    // The same counts as in the test above; the expected line is built from them, so here the
    // wording and the rounding are what is tested.
    const Results want = compute_results({601, 1, 300'000}, 10);
    EXPECT_TRUE(shows(15, 3, "Copia de 5 minutos: " + whole_text(std::lround(want.net_rate)) + " ppm netas, " +
                                 decimal_text(want.error_percent) + std::string(" % de errores (máximo 20 %)"_cp)))
        << cp437_to_utf8(h.text(15, 1, 80));
    const std::string screen = h.text(1, 1, 80 * 25);
    EXPECT_EQ(screen.find("SUPERADA"), std::string::npos);
    EXPECT_EQ(screen.find("Siguiente"), std::string::npos);
    EXPECT_EQ(h.text(24, 1, 79), fitted(std::string(results_help_exam), 79));
}

TEST_F(LevelThree, TheTimeLeftAndTheCorrectionsAreShownWhileTyping) {
    std::string model(exam_texts()[0].text);
    h.backend.keys({key::end, key::up, key::enter, "0"});
    // Ten characters and the wrong one make 11 keystrokes. 61 of the 600 seconds are gone, which
    // leaves 539, shown as 08:59.
    type_for_a_while(h, model, 10, 61);
    EXPECT_THROW(run_level_unguarded(h.st, 3), ScriptEnd);
    EXPECT_TRUE(shows(21, 1, " Quedan 08:59  Pulsaciones    11  Errores    1  Retrocesos    1")) << h.text(21, 1, 80);
    // The script stops in the middle of the copy, and an examination that did not reach its end
    // must leave no record.
    EXPECT_FALSE(std::filesystem::exists("CURSO.INF"));
}

TEST_F(LevelThree, TheStudentChoosesTheLengthOrGoesBack) {
    h.backend.keys({key::end, key::up, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 3), ScriptEnd);
    EXPECT_TRUE(shows(11, 26, "5  Copia de 5 minutos"));
    EXPECT_TRUE(shows(12, 26, "0  Copia de 10 minutos"));
    // The first Esc closes the choice of length and the second leaves the menu, so this second run
    // returns instead of throwing.
    h.backend.keys({key::end, key::up, key::enter, key::esc, key::esc});  // back to the menu, then out
    run_level_unguarded(h.st, 3);
    EXPECT_TRUE(h.backend.script_done());
    EXPECT_FALSE(std::filesystem::exists("CURSO.INF"));
}

TEST_F(LevelThree, AnotherExaminationGetsTheNextText) {
    KeyHistory past;
    // One five-minute examination is done and a ten-minute one is asked for below: both lengths
    // share one count, so the text at index 1 is due.
    past.finished["EXAMEN05"] = 1;
    Files files;
    write_key_history(files, past, 1_loc);
    h.backend.keys({key::end, key::up, key::enter, "0"});
    EXPECT_THROW(run_level_unguarded(h.st, 3), ScriptEnd);
    std::string second(exam_texts()[1].text);
    EXPECT_TRUE(shows(5, 3, second.substr(0, 40))) << h.text(5, 1, 80);
    // Each text in turn, and the menu names the one that comes next; "1" is not ten minutes.
    ASSERT_GE(exam_texts().size(), 6u) << "enough texts that a class does not learn them by heart";
    for (int done = 0; done < static_cast<int>(exam_texts().size()); ++done)
        EXPECT_LE(exam_entry_for(done).size(), 68u) << "the entry whole in the menu's line: " << done;
    // 1 of five minutes and 2 of ten make 3 done, so the menu must name the text at index 3.
    past.finished["EXAMEN10"] = 2;
    write_key_history(files, past, 1_loc);
    h.backend.keys({key::end, key::up});
    EXPECT_THROW(run_level_unguarded(h.st, 3), ScriptEnd);
    EXPECT_TRUE(shows(18, 5, "13 Examen (5 o 10 min): " + std::string(exam_texts()[3].title) + " "));
    h.backend.keys({key::end, key::up, key::enter, "1"});
    EXPECT_THROW(run_level_unguarded(h.st, 3), ScriptEnd);
    EXPECT_TRUE(shows(9, 31, " E X A M E N ")) << "still choosing";
    // The one beep is for the refused "1"; the runs before it on this harness gave none.
    EXPECT_EQ(testing::beeps(h), 1);
}

TEST_F(LevelThree, ARepeatedSpeedLessonGetsItsNextText) {
    const SpeedText& t = speed_texts(3)[3];  // the one after VELOC2-03, where the menu opens
    // With three texts, 0, 1 and 2 lessons done give each text once, and 3 comes round to the
    // first.
    for (int done = 0; done <= 3; ++done) {
        KeyHistory past;
        // A lesson not yet done has no entry in the history at all, which is how the first round
        // leaves it.
        if (done > 0) past.finished[std::string(t.name)] = done;
        Files files;
        write_key_history(files, past, 1_loc);
        h.backend.keys({key::enter});
        EXPECT_THROW(run_level_unguarded(h.st, 3), ScriptEnd);
        SpeedVariant v = speed_text_for(t, done);
        SCOPED_TRACE(done);
        EXPECT_TRUE(shows(5, 3, std::string(v.text.substr(0, 40)))) << h.text(5, 1, 80);
        EXPECT_TRUE(shows(4, 4, " " + std::string(t.name) + " " + std::string(v.title)));
    }
    // The menu names the text each lesson gives next.
    KeyHistory past;
    past.finished[std::string(t.name)] = 1;
    Files files;
    write_key_history(files, past, 1_loc);
    EXPECT_THROW(run_level_unguarded(h.st, 3), ScriptEnd);
    // Index 3 is entry 04, in row 9. Entry 03 has no count in this history and keeps its first
    // title.
    EXPECT_TRUE(shows(9, 5, "04 " + std::string(t.others[0].title)));
    EXPECT_TRUE(shows(8, 5, "03 " + std::string(speed_texts(3)[2].title)));
    EXPECT_NE(speed_text_for(t, 1).text, t.text);
    EXPECT_NE(speed_text_for(t, 2).text, speed_text_for(t, 1).text);
    EXPECT_EQ(speed_text_for(t, 3).text, t.text) << "three texts: then the first again";
}

TEST_F(LevelThree, AHistoryThatCannotBeReadLeavesTheMenuItsFirstTitles) {
    // A folder in the place of the history file makes reading it fail, whatever rights the user
    // has.
    std::filesystem::create_directory(key_history_file);
    h.backend.keys({key::esc});
    run_level(h.st, 3);
    EXPECT_TRUE(h.backend.script_done());
    EXPECT_TRUE(shows(6, 5, "01 " + std::string(speed_texts(3)[0].title)));
    EXPECT_TRUE(std::filesystem::is_directory(key_history_file));
}

TEST(TimedCopy, TheLimitEndsTheCopyAndCapsItsTime) {
    Typing t = typing_of_lines({"uno dos tres"}, true);
    // The limit runs from the first key, typed at 1,000 below, so the end falls at 61,000 and not
    // at 60,000.
    t.set_time_limit(60'000);
    EXPECT_FALSE(t.time_up(0)) << "not before the first key";
    t.type('u', 1'000);
    t.type('x', 2'000);
    ASSERT_TRUE(t.backspace());
    t.type('n', 3'000);
    EXPECT_FALSE(t.time_up(60'999));
    // 30,000 less the first key's 1,000 is 29,000. At 90,000 the difference would be 89,000, and
    // the limit caps it at 60,000.
    EXPECT_EQ(t.counts_at(30'000).elapsed_ms, 29'000);
    EXPECT_EQ(t.counts_at(90'000).elapsed_ms, 60'000) << "the time shown stops at the limit";
    EXPECT_TRUE(t.time_up(61'000));
    t.stop_at_limit();
    EXPECT_TRUE(t.finished());
    EXPECT_FALSE(t.type('o', 61'500)) << "nothing is typed after the limit";
    EXPECT_FALSE(t.backspace());
    Counts c = t.counts();
    // The u, the x and the n; the backspace counts as a correction and not as a keystroke.
    EXPECT_EQ(c.keystrokes, 3);
    EXPECT_EQ(c.errors, 1);
    EXPECT_EQ(c.elapsed_ms, 60'000);
    EXPECT_EQ(c.corrections, 1);
    EXPECT_EQ(compute_results(c, 10).corrections, 1);
    Typing untimed = typing_of_lines({"ab"}, true);
    untimed.type('a', 0);
    EXPECT_FALSE(untimed.time_up(10'000'000)) << "no limit, no end";
}

}  // namespace
}  // namespace korva::exercises
