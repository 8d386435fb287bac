// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The modules' files on a disk that is not clean: damaged lesson files and
// per-key counts, a broken student record, and two programs saving at once.
#include "exercises/model/lesson_end.hpp"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "exercises/content/course.hpp"
#include "records/key_history.hpp"
#include "records/key_stats.hpp"
#include "exercises/program/module.hpp"
#include "records/results.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/base/error.hpp"
#include "runtime/disk/file_system.hpp"
#include "runtime/console/key_texts.hpp"
#include "records/configuration.hpp"
#include "records/lesson_file.hpp"
#include "records/student_record.hpp"
#include "classroom/disk_tool.hpp"
#include "support/bounded_child.hpp"
#include "support/disk_files.hpp"
#include "support/harness.hpp"
#include "support/lock_holder.hpp"
#include "support/run_error.hpp"
#include "support/temp_folder.hpp"

namespace korva::exercises {
namespace {

using testing::names_in;
using testing::read_file;
using testing::write_file;

// Where a module's lesson end names its failures.
constexpr LessonEndLocations module_locations{911_loc, 931_loc, 940_loc, 941_loc, 921_loc};

// Only the name and the keystrokes vary; date, errors, time and net rate are fixed. Two calls with
// the same arguments therefore give the same bytes, which lets the tests search a file for a
// record or compare it whole.
LessonRecord lesson(const std::string& name, int keystrokes = 300) {
    return lesson_record("07-03-26", name, {keystrokes, 3, 60000, static_cast<float>(keystrokes), 270, 1});
}

// The exact bytes of three whole records. The tests join them, or cut pieces from them, to build
// files and the results expected; "added" is what appending LECCION03 must write.
const std::string r1 = lesson_record_bytes(lesson("LECCION01"));
const std::string r2 = lesson_record_bytes(lesson("LECCION02"));
const std::string added = lesson_record_bytes(lesson("LECCION03"));

// Drops a line feed only when a carriage return stands before it, so "a\r\nb" becomes "a\rb" and a
// lone line feed stays.
std::string with_cr_only(std::string s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\n' && i > 0 && s[i - 1] == '\r')) out += s[i];
    return out;
}

// What the lesson history reads of a lesson file: every record up to the end
// or a Ctrl-Z (error 62 on a record cut short).
std::vector<std::string> history_names(const std::string& bytes) {
    std::vector<std::string> names;
    for (const LessonRecord& r : read_lessons(bytes)) names.push_back(r.lesson_name);
    return names;
}

// An append keeps the complete records, puts the new one right behind them and moves the damaged
// bytes that followed to CURSO.R00. A Ctrl-Z ends the data: it stays in the file with all that
// follows it, now behind the new record, since a record written after the mark would not be read.
TEST(DamagedLessonFile, TheLessonGoesAfterTheCompleteRecordsAndTheRestIsKeptAside) {
    const struct {
        const char* what;
        std::string old;
        std::string now;    // the file after the append
        std::string aside;  // CURSO.R00 ("" none)
    } cases[] = {
        {"clean", r1 + r2, r1 + r2 + added, ""},
        {"ending in Ctrl-Z", r1 + "\x1a", r1 + added + "\x1a", ""},
        {"Ctrl-Z and bytes behind it", r1 + "\x1a" + "resto", r1 + added + "\x1a" + "resto", ""},
        {"a final blank line", r1 + "\r\n", r1 + added, "\r\n"},
        {"a cut last record", r1 + r2.substr(0, 25), r1 + added, r2.substr(0, 25)},
        {"random bytes", r1 + "\x8f\x03z,q\"", r1 + added, "\x8f\x03z,q\""},
        {"NUL bytes", r1 + std::string(100, '\0'), r1 + added, std::string(100, '\0')},
        {"nothing but NUL bytes", std::string(600, '\0'), added, std::string(600, '\0')},
        {"a cut record before a Ctrl-Z", r1 + "07-03-26\r\nLEC\x1a" "x", r1 + added + "\x1a" "x", "07-03-26\r\nLEC"},
        {"CR-only line ends", with_cr_only(r1 + r2), with_cr_only(r1 + r2) + added, ""},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so the first free aside name is .R00 again.
        testing::TempFolder folder;
        write_file("CURSO.INF", c.old);
        Files files;
        append_lesson(files, lesson("LECCION03"), 911_loc);
        EXPECT_EQ(read_file("CURSO.INF"), c.now) << c.what;
        EXPECT_NO_THROW(history_names(read_file("CURSO.INF"))) << c.what;
        EXPECT_EQ(history_names(read_file("CURSO.INF")).back(), "LECCION03") << c.what;
        if (c.aside.empty()) {
            // The whole listing is compared, so a working file left behind by the append would
            // fail the case too.
            EXPECT_EQ(names_in(folder.path), std::set<std::string>{"CURSO.INF"}) << c.what;
        } else {
            EXPECT_EQ(names_in(folder.path), (std::set<std::string>{"CURSO.INF", "CURSO.R00"})) << c.what;
            EXPECT_EQ(read_file("CURSO.R00"), c.aside) << c.what;
        }
        // The chart and the menu read the new record last.
        auto recent = recent_lessons(files, [](const LessonRecord&) { return true; }, 8,
                                     [](const LessonRecord&) { return false; }, 910_loc);
        ASSERT_FALSE(recent.empty()) << c.what;
        EXPECT_EQ(recent.back().lesson_name, "LECCION03") << c.what;
    }
}

// Records and bytes that steer the field reading, mixed at random.
std::string mixed_lesson_file(std::mt19937& rng) {
    // The length of 29 is given so that the literal ends after its Ctrl-Z, and the NUL is added
    // apart, because a plain C string would stop there. Separators and line ends appear twice to
    // be drawn more often.
    static const std::string alphabet = std::string("\r\n\r\n,,\"  --..0123456789EeDd+\x1a", 29) +
                                        std::string(1, '\0') + "ABCxyz\xa4\xff\t";
    // Up to six parts, and none gives an empty file. Three of the four values of "kind" choose a
    // whole record and the fourth a run of 0 to 40 random bytes, so damage falls before, between
    // and after good records.
    std::uniform_int_distribution<int> parts(0, 6), kind(0, 3), length(0, 40), pick(0, static_cast<int>(alphabet.size()) - 1);
    std::string bytes;
    for (int n = parts(rng); n > 0; --n) {
        if (kind(rng) > 0) {
            // n counts down, so a file of three whole records holds LECCION03, LECCION02 and
            // LECCION01 in that order.
            bytes += lesson_record_bytes(lesson("LECCION0" + std::to_string(n)));
        } else {
            for (int k = length(rng); k > 0; --k) bytes += alphabet[static_cast<std::size_t>(pick(rng))];
        }
    }
    return bytes;
}

TEST(DamagedLessonFile, AfterAnAppendTheHistoryReadsTheWholeFileAndNothingIsLost) {
    // A fixed seed, so that a failing round comes again with the same bytes when the test is
    // repeated.
    std::mt19937 rng(17);
    int with_aside = 0, with_mark = 0;
    for (int round = 0; round < 400; ++round) {
        testing::TempFolder folder;
        const std::string old = mixed_lesson_file(rng);
        write_file("CURSO.INF", old);
        Files files;
        // The offset returned is the one just behind the new record. It is not the file's length
        // when a Ctrl-Z and its tail follow.
        const std::uint64_t end = append_lesson(files, lesson("NUEVA"), 911_loc);
        const std::string now = read_file("CURSO.INF");
        const std::string aside = std::filesystem::exists("CURSO.R00") ? read_file("CURSO.R00") : "";
        with_aside += aside.empty() ? 0 : 1;
        // The file as the lesson history reads it: whole, ending with the new lesson.
        std::vector<std::string> names;
        ASSERT_NO_THROW(names = history_names(now)) << "round " << round << ": " << ::testing::PrintToString(old)
                                                    << " became " << ::testing::PrintToString(now);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.back(), "NUEVA") << "round " << round;
        // Every old byte is in the new file or aside, in order.
        const std::size_t record = added.size() - std::string("LECCION03").size() + std::string("NUEVA").size();
        // The record is as long as that of LECCION03 less the four letters by which NUEVA is
        // shorter. Its place in the file plus that length must be the offset returned. The random
        // alphabet has no N, so the search cannot hit an older piece.
        ASSERT_EQ(end + 0, now.find(lesson_record_bytes(lesson("NUEVA"))) + record) << "round " << round;
        // The new file is cut in three: what stands before the new record, the record itself, and
        // what stands after it. With the aside file put back between the first and the last, the
        // old bytes must come out again.
        std::string kept = now.substr(0, end - record);
        const std::string after = now.substr(end);
        // (A line end put between a last field that ran to the end and the new record.)
        if (kept + aside + after != old && kept.size() >= 2 && kept.substr(kept.size() - 2) == "\r\n")
            kept.resize(kept.size() - 2);
        EXPECT_EQ(kept + aside + after, old) << "round " << round;
        with_mark += after.empty() ? 0 : 1;
        if (!after.empty()) {
            EXPECT_EQ(after[0], '\x1a') << "only a Ctrl-Z and what follows stay behind";
        }
        auto recent = recent_lessons(files, [](const LessonRecord&) { return true; }, 1,
                                     [](const LessonRecord&) { return false; }, 910_loc);
        ASSERT_EQ(recent.size(), 1u);
        EXPECT_EQ(recent[0].lesson_name, "NUEVA") << "round " << round;
    }
    // Without these two counts the test could pass on files that were hardly ever damaged or
    // marked.
    EXPECT_GT(with_aside, 50) << "the files were damaged often enough";
    EXPECT_GT(with_mark, 20);
}

// The file holds 12 MiB of records of another level, the longest search there is: nothing matches,
// so the walk cannot stop at eight found. The work runs in a child process, whose peak memory can
// be measured apart from the string built here.
TEST(LessonFileSize, TheEndAndTheStartReadInBoundedMemoryWhateverTheSize) {
    testing::TempFolder folder;
    std::string all;
    const std::string one = lesson_record_bytes(lesson("VELOC1-01"));
    while (all.size() < 12 * Files::MiB) all += one;
    write_file("CURSO.INF", all);
    testing::ChildOutcome outcome = testing::run_bounded(
        [&] {
            Files files;
            auto level_1 = [](const LessonRecord& r) { return r.lesson_name.rfind("LECCION", 0) == 0; };
            auto never = [](const LessonRecord&) { return false; };
            std::size_t before = recent_lessons(files, level_1, 8, never, 910_loc).size();
            std::uint64_t end = append_lesson(files, lesson("LECCION01"), 911_loc);
            // The offset from the append is handed on as the end to read back from. The new record
            // lies just before it and is the one match in the file, hence "0 1" below.
            std::size_t after = recent_lessons(files, level_1, 8, never, 910_loc, end).size();
            return std::to_string(before) + " " + std::to_string(after);
        },
        std::chrono::seconds(20), 256 * 1024);
    ASSERT_TRUE(outcome.finished) << outcome.report;
    EXPECT_EQ(outcome.report, "0 1");
    // Parts of a file, not the file: far less than its 12 MiB (the
    // sanitizers' own bookkeeping included).
    EXPECT_LT(outcome.peak_kib, 8 * 1024u);
}

// The number goes up to the first free name: R00 is taken before the test starts, so the two
// damages go to R01 and R02, and no earlier file is overwritten.
TEST(DamagedLessonFile, EachDamageIsKeptInAFileOfItsOwn) {
    testing::TempFolder folder;
    write_file("CURSO.R00", "ya estaba");
    write_file("CURSO.INF", r1 + "roto");
    Files files;
    append_lesson(files, lesson("LECCION02"), 911_loc);
    // The first append left a sound file, so only these new bytes may go to the second aside file.
    write_file("CURSO.INF", read_file("CURSO.INF") + "otra vez");
    append_lesson(files, lesson("LECCION03"), 911_loc);
    EXPECT_EQ(read_file("CURSO.R00"), "ya estaba");
    EXPECT_EQ(read_file("CURSO.R01"), "roto");
    EXPECT_EQ(read_file("CURSO.R02"), "otra vez");
    EXPECT_EQ(history_names(read_file("CURSO.INF")), (std::vector<std::string>{"LECCION01", "LECCION02", "LECCION03"}));
}

// When .R00 to .R99 all exist, the damage is added to the end of .R99 and nothing there is
// replaced. The lesson is still recorded, and the note tells the student where the bytes went.
TEST(DamagedLessonFile, WithAllHundredAsideNamesTakenTheLessonIsRecordedAndTheDamageAddedToTheLast) {
    testing::TempFolder folder;
    // The number has two digits, so 7 gives CURSO.R07 and the names run from R00 to R99.
    for (int n = 0; n < 100; ++n) write_file("CURSO.R" + std::string(n < 10 ? "0" : "") + std::to_string(n), "viejo");
    for (int n = 0; n < 100; ++n) write_file("TECLAS.R" + std::string(n < 10 ? "0" : "") + std::to_string(n), "viejo");
    write_file("CURSO.INF", r1 + "roto");
    Files files;
    // The flag before the locations asks for the lesson to be noted in alumno.dat. It is false
    // here, where the folder has no such file.
    LessonEnd end = record_lesson(files, lesson("LECCION02"), {{'a', {1, 0}}}, false, module_locations);
    EXPECT_EQ(history_names(read_file("CURSO.INF")), (std::vector<std::string>{"LECCION01", "LECCION02"}));
    // "viejo" followed by "roto": the old content stays in front. R98 is read as well, to see that
    // only the last name was used.
    EXPECT_EQ(read_file("CURSO.R99"), "viejoroto");
    EXPECT_EQ(read_file("CURSO.R98"), "viejo");
    EXPECT_EQ(cp437_to_utf8(end.aside_note), "Los ficheros .R00 a .R99 están ocupados: lo dañado se añadió a CURSO.R99");
    // The size is in UTF-8 bytes, where an accented letter takes two, so the limit is a little
    // stricter than 76 columns.
    EXPECT_LE(cp437_to_utf8(end.aside_note).size(), 76u);
    // A damaged TECLAS.INF too, whole.
    write_file("TECLAS.INF", " 97 \r\n 5 \r\n");
    // CURSO.INF is sound this time, so the note speaks of TECLAS alone. The damaged counts had the
    // code 97 and one number but lacked the other; the file goes aside whole and counting starts
    // again from this lesson's tally.
    end = record_lesson(files, lesson("LECCION03"), {{'a', {1, 0}}}, false, module_locations);
    EXPECT_EQ(history_names(read_file("CURSO.INF")), (std::vector<std::string>{"LECCION01", "LECCION02", "LECCION03"}));
    EXPECT_EQ(read_file("TECLAS.R99"), "viejo 97 \r\n 5 \r\n");
    EXPECT_EQ(parse_key_stats(read_file("TECLAS.INF"), 1_loc), (KeyStats{{'a', {1, 0}}}));
    EXPECT_EQ(cp437_to_utf8(end.aside_note), "Los ficheros .R00 a .R99 están ocupados: lo dañado se añadió a TECLAS.R99");
}

TEST(DamagedLessonFile, TheMostRecentLessonsAreReadFromTheEndWhateverTheForm) {
    // Records sharing lines, separated by commas, as a hand-made file may
    // have them: read from the start instead.
    const std::string commas = "01-01-26,LECCION05,00:01:00,100,1,100,90,1\r\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"the modules' form", r1 + r2 + added},
        {"commas before the end", commas + r1 + r2 + added},
        {"commas at the end", r1 + r2 + "07-03-26,LECCION03,00:01:00,300,3,300,270,1\r\n"},
        {"a damaged tail", r1 + r2 + added + "07-03"},
        {"a Ctrl-Z in the middle", r1 + r2 + added + "\x1a" + lesson_record_bytes(lesson("LECCION09"))},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        write_file("CURSO.INF", c.bytes);
        Files files;
        auto any = [](const LessonRecord&) { return true; };
        auto never = [](const LessonRecord&) { return false; };
        // At most two are asked for; they come oldest first, so the last lesson of the file is at
        // the back. In the Ctrl-Z case LECCION09 lies behind the mark and must not be among them.
        auto last_two = recent_lessons(files, any, 2, never, 910_loc);
        ASSERT_EQ(last_two.size(), 2u) << c.what;
        EXPECT_EQ(last_two[0].lesson_name, "LECCION02") << c.what;
        EXPECT_EQ(last_two[1].lesson_name, "LECCION03") << c.what;
        // The fourth argument says which record is enough: the walk back ends there and includes
        // it. Two records come back although eight were allowed.
        auto from_02 = recent_lessons(files, any, 8, [](const LessonRecord& r) { return r.lesson_name == "LECCION02"; },
                                      910_loc);
        ASSERT_EQ(from_02.size(), 2u) << c.what << ": none before the one that is enough";
        EXPECT_EQ(from_02[0].lesson_name, "LECCION02") << c.what;
    }
}

// A name test lets the walk pass over records without reading their
// numbers; what is found is the same as without it, also where a passed-over
// record's number is out of a single's range or not a number.
TEST(DamagedLessonFile, PassingOverRecordsByNameFindsTheSameLessons) {
    auto speed = [](const std::string& n) { return lesson_record_bytes(lesson("VELOC1-" + n)); };
    // 1E39 is above the largest single, about 3.4E38, so reading it as a number fails or
    // overflows.
    const std::string huge = "07-03-26\r\nVELOC1-09\r\n00:01:00\r\n 1E39 \r\n 3 \r\n 300 \r\n 270 \r\n 1 \r\n";
    const std::string word = "07-03-26\r\nVELOC1-09\r\n00:01:00\r\n 300 \r\n tres \r\n 300 \r\n 270 \r\n 1 \r\n";
    // 45 nines come to about 1E45, out of range again but written without an exponent, so a test
    // on the exponent alone would not notice it.
    const std::string digits = "07-03-26\r\nVELOC1-09\r\n00:01:00\r\n " + std::string(45, '9') +
                               " \r\n 3 \r\n 300 \r\n 270 \r\n 1 \r\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"names mixed", r1 + speed("01") + r2 + speed("02") + speed("03")},
        {"an exponent out of range passed over", r1 + r2 + huge + speed("04")},
        {"a word for a number passed over", r1 + r2 + word + speed("04")},
        {"45 digits passed over", r1 + r2 + digits + speed("04")},
    };
    // The same condition twice, once on the whole record and once on the name alone. The two must
    // agree, or the search by name would pass over records that the other accepts.
    auto level_1 = [](const LessonRecord& r) { return r.lesson_name.rfind("LECCION", 0) == 0; };
    auto level_1_name = [](std::string_view n) { return n.rfind("LECCION", 0) == 0; };
    auto never = [](const LessonRecord&) { return false; };
    // The keystrokes are joined to the name, so a record that is found but misread shows as a
    // difference too.
    auto names = [](const std::vector<LessonRecord>& v) {
        std::vector<std::string> out;
        for (const LessonRecord& r : v) out.push_back(r.lesson_name + " " + std::to_string(r.keystrokes));
        return out;
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        write_file("CURSO.INF", c.bytes);
        Files files;
        auto plain = recent_lessons(files, level_1, 8, never, 910_loc);
        // No end offset is given, so the walk starts from the end of the file as in the plain
        // call. The name test is the only thing that differs.
        auto by_name = recent_lessons(files, level_1, 8, never, 910_loc, std::nullopt, level_1_name);
        EXPECT_EQ(names(by_name), names(plain)) << c.what;
        // LECCION01 and LECCION02 both stand in front of the odd record, so finding the two proves
        // that the walk got past it.
        EXPECT_EQ(plain.size(), 2u) << c.what;
    }
}

// The file is a run of triples: key code, times typed, times missed. A sound file is added to,
// here 10 + 5 typed and 2 + 1 missed. One with a single bad triple goes aside whole, and the new
// file holds this lesson's tally alone.
TEST(DamagedKeyStats, ABrokenFileIsKeptAsideAndCountingStartsAfresh) {
    const std::string good = " 97 \r\n 10 \r\n 2 \r\n";
    const struct {
        const char* what;
        std::string old;
        bool damaged;
    } cases[] = {
        {"clean", good, false},
        {"cut short", good + " 98 \r\n 5 \r\n", true},
        {"a count of 1e40", good + " 98 \r\n 1E+40 \r\n 1 \r\n", true},
        {"a negative count", good + " 98 \r\n-5 \r\n 0 \r\n", true},
        {"a count above the largest kept", good + " 98 \r\n 1.0E+08 \r\n 0 \r\n", true},
        {"a fraction", good + " 98 \r\n 2.5 \r\n 0 \r\n", true},
        {"more missed than typed", good + " 98 \r\n 2 \r\n 3 \r\n", true},
        {"a code of 0", good + " 0 \r\n 2 \r\n 1 \r\n", true},
        {"random bytes", good + "\x01\x02zz", true},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        write_file("TECLAS.INF", c.old);
        Files files;
        update_key_stats(files, {{'a', {5, 1}}}, 931_loc);
        KeyStats now = parse_key_stats(read_file("TECLAS.INF"), 1_loc);
        if (c.damaged) {
            EXPECT_EQ(read_file("TECLAS.R00"), c.old) << c.what;
            EXPECT_EQ(now, (KeyStats{{'a', {5, 1}}})) << c.what;
        } else {
            EXPECT_FALSE(std::filesystem::exists("TECLAS.R00")) << c.what;
            EXPECT_EQ(now, (KeyStats{{'a', {15, 3}}})) << c.what;
        }
        EXPECT_EQ(read_key_stats(files, 930_loc).count('a'), 1u) << c.what << ": what can be read is used";
    }
}

TEST(DamagedKeyStats, AnyFileEndsSoundAndWhatWasDamagedIsKeptAsideWhole) {
    std::mt19937 rng(930);
    // As with the lesson files, the length of 22 ends the literal after its Ctrl-Z and the NUL
    // follows apart. Digits, signs and separators prevail, so that some of the strings are nearly
    // numbers.
    static const std::string alphabet = std::string("\r\n\r\n,  -.0123456789E+\x1a", 22) + std::string(1, '\0') + "x\xff";
    std::uniform_int_distribution<int> length(0, 80), pick(0, static_cast<int>(alphabet.size()) - 1);
    int damaged = 0;
    for (int round = 0; round < 400; ++round) {
        testing::TempFolder folder;
        // Every third round starts with a sound triple for 'a', so damage behind good counts is
        // tried as well as bytes that are random from the start.
        std::string old = round % 3 == 0 ? " 97 \r\n 10 \r\n 2 \r\n" : "";
        for (int k = length(rng); k > 0; --k) old += alphabet[static_cast<std::size_t>(pick(rng))];
        write_file("TECLAS.INF", old);
        // The verdict on the old bytes is taken before the update. The aside file must then exist
        // exactly when this verdict said damaged.
        const KeyStatsRead before = inspect_key_stats(old);
        Files files;
        update_key_stats(files, {{'a', {1, 0}}}, 931_loc);
        const KeyStatsRead after = inspect_key_stats(read_file("TECLAS.INF"));
        EXPECT_FALSE(after.damaged) << "round " << round;
        EXPECT_EQ(std::filesystem::exists("TECLAS.R00"), before.damaged) << "round " << round;
        if (before.damaged) {
            ++damaged;
            EXPECT_EQ(read_file("TECLAS.R00"), old) << "round " << round;
            EXPECT_EQ(after.stats, (KeyStats{{'a', {1, 0}}})) << "round " << round;
        }
    }
    EXPECT_GT(damaged, 100);
}

// 9,999,998 typed and 10 more stop at 9,999,999, while the missed count, 5 + 10 = 15, is far from
// the limit and adds up as usual. The largest count must be written with all its digits: an
// exponent form would lose some, and the file read back would differ.
TEST(KeyStatsFigures, CountsStopAtTheLargestKeptAndAreWrittenExactly) {
    KeyStats stats{{'a', {max_key_count - 1, 5}}};
    add_tally(stats, {{'a', {10, 10}}});
    EXPECT_EQ(stats.at('a'), (KeyTally{max_key_count, 15}));
    EXPECT_EQ(key_stats_bytes(stats), " 97 \r\n 9999999 \r\n 15 \r\n");
    EXPECT_EQ(inspect_key_stats(key_stats_bytes(stats)).stats, stats);
    EXPECT_FALSE(inspect_key_stats(key_stats_bytes(stats)).damaged);
}

// 300 keystrokes in one minute give a gross rate of 300. With a penalty of 10, three errors take
// off 30 and leave 270. A negative penalty would add instead, so the net rate stops at the gross;
// a huge one stops at 0.
TEST(NetRate, LiesBetweenZeroAndTheGrossRateWhateverThePenalty) {
    for (float penalty : {-1e38f, -2147483648.0f, -5.0f, 0.0f, 10.0f, 3e38f}) {
        Results r = compute_results({300, 3, 60000}, penalty);
        EXPECT_EQ(r.gross_rate, 300) << penalty;
        EXPECT_GE(r.net_rate, 0) << penalty;
        EXPECT_LE(r.net_rate, r.gross_rate) << penalty;
    }
    EXPECT_EQ(compute_results({300, 3, 60000}, -1e38f).net_rate, 300);
    EXPECT_EQ(compute_results({300, 3, 60000}, 10).net_rate, 270);
    EXPECT_EQ(compute_results({300, 3, 60000}, 3e38f).net_rate, 0);
    // The verdict's figures of such a penalty: its own number form, never a wrapped integer.
    for (float penalty : {3e38f, -3e38f}) {
        Results r = compute_results({300, 3, 60000}, penalty);
        std::string cause = verdict_cause(r, Verdict::penalty, penalty, 1e30f, std::nullopt);
        // These are the first digits of the largest 64-bit integer, which tends to appear when a
        // float far out of range is turned into one. An exponent in the text shows that the figure
        // was written as a float.
        EXPECT_EQ(cause.find("9223372036854775"), std::string::npos) << cause;
        EXPECT_NE(cause.find("E+"), std::string::npos) << cause;
    }
}

// ---- a whole lesson end ------------------------------------------------------

TEST(LessonEnd, EveryCapIsCheckedBeforeTheFirstFileIsWritten) {
    testing::TempFolder folder;
    write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\nINICIAR\r\n");
    // The file grows with zero bytes to exactly the size that may be read, so there is no room
    // left for a longer record.
    std::filesystem::resize_file("alumno.dat", student_read_cap);
    Files files;
    try {
        record_lesson(files, lesson("LECCION01"), {{'a', {1, 0}}}, true, module_locations);
        ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, err::out_of_memory);
        // 921 is the location given for writing the student record. The error comes from the
        // optional last step, yet it must be raised before the lesson file and the counts are
        // touched.
        EXPECT_EQ(e.location, 921_loc);
    }
    EXPECT_FALSE(std::filesystem::exists("CURSO.INF"));
    EXPECT_FALSE(std::filesystem::exists("TECLAS.INF"));
}

// The student record only remembers where to go on, so a failure there becomes a note for the
// results screen. The lesson file and the key counts are written as usual, and the record itself
// stays as it was.
TEST(LessonEnd, AStudentRecordThatCannotTakeTheLessonDoesNotStopTheRest) {
    const struct {
        const char* what;
        // Called once the case's own folder is in place, since it makes alumno.dat by a relative
        // name.
        std::function<void()> make;
        std::string note;
    } cases[] = {
        {"six lines", [] { write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\n"); },
         "La última lección no se anotó en alumno.dat: le faltan líneas (error 62)"},
        {"missing", [] {}, "La última lección no se anotó en alumno.dat: fichero no encontrado (error 53)"},
        {"a folder", [] { std::filesystem::create_directory("alumno.dat"); },
         "La última lección no se anotó en alumno.dat: acceso denegado (error 75)"},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        c.make();
        // Only an ordinary file has bytes to compare later; for a missing record or a folder the
        // string stays empty and the comparison is left out.
        const auto before = std::filesystem::exists("alumno.dat") && !std::filesystem::is_directory("alumno.dat")
                                ? read_file("alumno.dat")
                                : std::string();
        Files files;
        LessonEnd end = record_lesson(files, lesson("LECCION01"), {{'a', {1, 0}}}, true, module_locations);
        EXPECT_EQ(cp437_to_utf8(end.last_lesson_note), c.note) << c.what;
        EXPECT_EQ(read_file("CURSO.INF"), r1) << c.what;
        EXPECT_EQ(parse_key_stats(read_file("TECLAS.INF"), 1_loc), (KeyStats{{'a', {1, 0}}})) << c.what;
        if (!before.empty()) {
            EXPECT_EQ(read_file("alumno.dat"), before) << c.what;
        }
        EXPECT_LE(cp437_to_utf8(end.last_lesson_note).size(), 80u);
    }
}

// Nothing is put between the lines, so the script types them as one run of characters.
std::string joined(std::span<const std::string_view> lines) {
    std::string all;
    for (std::string_view l : lines) all += l;
    return all;
}

// Scripts lesson 02 (the one after a lesson 01 passed) from the menu: its
// introduction, then every key of it, the first a minute before the rest.
void script_lesson_two(testing::Harness& h) {
    std::string model = joined(drill_lessons()[1].lines);
    h.backend.keys({key::enter, key::enter});
    h.backend.key(std::string(1, model[0]));
    h.backend.idle(60);
    for (std::size_t k = 1; k < model.size(); ++k) h.backend.key(std::string(1, model[k]));
}

// Three files are damaged at once, each in its own way, and one lesson is typed through the real
// screens. The lesson file and the counts are repaired with their damage kept aside; the student
// record is left alone and the results say so.
TEST(LessonEnd, ADamagedDiskStillStartsTheLevelAndRecordsTheLesson) {
    testing::Harness h;
    // The last lesson is the seventh line of this file, so with six there is no line to put it in.
    write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\n");  // six lines
    write_file("CURSO.INF", r1 + r2.substr(0, 30));           // a cut last record
    write_file("TECLAS.INF", " 97 \r\n 5 \r\n");               // cut short
    script_lesson_two(h);  // lesson 02 follows the one passed in the file
    h.backend.idle(1);           // the results show for a moment (an Enter at once is the line end)
    h.backend.key(key::enter);  // leaves the results
    run_level(h.st, 1);
    EXPECT_TRUE(h.backend.script_done());
    // The place where the title of the error window would stand; run_level catches a run error and
    // shows it there instead of throwing.
    EXPECT_NE(h.text(7, 30, 26), "[ TRATAMIENTO DE ERRORES ]");
    EXPECT_EQ(history_names(read_file("CURSO.INF")), (std::vector<std::string>{"LECCION01", "LECCION02"}));
    EXPECT_EQ(read_file("CURSO.R00"), r2.substr(0, 30));
    EXPECT_EQ(read_file("TECLAS.R00"), " 97 \r\n 5 \r\n");
    EXPECT_EQ(read_file("alumno.dat"), "Ana\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(h.text(14, 3, 72), "La última lección no se anotó en alumno.dat: le faltan líneas (error 62)"_cp);
}

// A disk with one lesson in every file and a student record naming it.
struct RecordedDisk {
    // Writes into the current folder, so a TempFolder or a Harness must be made first. The lesson
    // is recorded with the flag false, and alumno.dat already names it. The bytes are read back
    // only after all four files are written.
    RecordedDisk() {
        write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\nLECCION01\r\n");
        Files files;
        record_lesson(files, lesson("LECCION01"), {{'a', {5, 1}}}, false, module_locations);
        for (const char* name : {"CURSO.INF", "TECLAS.INF", "HISTORIA.INF", "alumno.dat"}) before[name] = read_file(name);
    }
    // Every file as it was, and nothing beside them.
    void expect_unchanged(const std::string& what) const {
        for (const auto& [name, bytes] : before) EXPECT_EQ(read_file(name), bytes) << what << ": " << name;
        EXPECT_EQ(names_in("."), (std::set<std::string>{"CURSO.INF", "HISTORIA.INF", "TECLAS.INF", "alumno.dat"}))
            << what;
    }
    // A test that replaces one of the files by a link takes its name out of here, because that
    // name can no longer be read as a file.
    std::map<std::string, std::string> before;
};

// A lesson end changes its files together or not at all. Whichever of the three is locked, the
// error carries that file's own location and the other files keep their bytes, even those that
// come earlier in the order.
TEST(LessonEnd, AFileLockedPastTheWaitChangesNoFile) {
    // Far shorter than the module's own two seconds, to keep the test quick; the lock is held
    // until after the call, so any wait would run out.
    const std::chrono::milliseconds wait(150);
    const struct {
        const char* locked;
        Location location;
    } cases[] = {{"CURSO.INF", 911_loc}, {"TECLAS.INF", 931_loc}, {"HISTORIA.INF", 940_loc}};
    for (const auto& c : cases) {
        testing::TempFolder folder;
        RecordedDisk disk;
        testing::LockHolder other(c.locked);
        ASSERT_TRUE(other.locked());
        Files files(wait);
        try {
            record_lesson(files, lesson("LECCION02"), {{'b', {5, 0}}}, true, module_locations);
            ADD_FAILURE() << c.locked << ": no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code, err::file_in_use) << c.locked;
            EXPECT_EQ(e.location, c.location) << c.locked;
        }
        other.release();
        disk.expect_unchanged(c.locked);
    }
}

// The counterpart of the test above: a lock on alumno.dat is no reason to give up the lesson. The
// other three files take it, and the busy record costs only the note of the last lesson.
TEST(LessonEnd, AStudentRecordLockedPastTheWaitOnlyMissesTheLastLesson) {
    const std::chrono::milliseconds wait(150);
    testing::TempFolder folder;
    RecordedDisk disk;
    testing::LockHolder other("alumno.dat");
    ASSERT_TRUE(other.locked());
    Files files(wait);
    LessonEnd end = record_lesson(files, lesson("LECCION02"), {{'b', {5, 0}}}, true, module_locations);
    other.release();
    EXPECT_EQ(cp437_to_utf8(end.last_lesson_note),
              "La última lección no se anotó en alumno.dat: fichero en uso (error 55)");
    EXPECT_EQ(history_names(read_file("CURSO.INF")), (std::vector<std::string>{"LECCION01", "LECCION02"}));
    // 'a' comes from the lesson already on the disk and 'b' from this one, so the counts were
    // added to and not started again.
    EXPECT_EQ(parse_key_stats(read_file("TECLAS.INF"), 1_loc), (KeyStats{{'a', {5, 1}}, {'b', {5, 0}}}));
    EXPECT_EQ(times_finished(parse_key_history(read_file("HISTORIA.INF")), "LECCION02"), 1);
    EXPECT_EQ(read_file("alumno.dat"), disk.before.at("alumno.dat"));
}

// The link points into a folder that does not exist, so the file can be neither opened nor made
// through it. The lesson end must give up with error 75 before it changes the other files.
TEST(LessonEnd, RootRefusingADanglingLinkChangesNoFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    for (auto [name, location] : {std::pair{"TECLAS.INF", 931_loc}, std::pair{"HISTORIA.INF", 940_loc}}) {
        testing::TempFolder folder;
        RecordedDisk disk;
        std::filesystem::remove(name);
        std::filesystem::create_symlink(std::string("nowhere/") + name, name);
        disk.before.erase(name);
        Files files;
        try {
            record_lesson(files, lesson("LECCION02"), {{'b', {5, 0}}}, true, module_locations);
            ADD_FAILURE() << name << ": no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code, err::access_denied) << name;
            EXPECT_EQ(e.location, location) << name;
        }
        for (const auto& [file, bytes] : disk.before) EXPECT_EQ(read_file(file), bytes) << name << ": " << file;
        // Still a link: a rename onto this name would have put an ordinary file in its place.
        EXPECT_TRUE(std::filesystem::is_symlink(name));
        EXPECT_EQ(names_in("."), (std::set<std::string>{"CURSO.INF", "HISTORIA.INF", "TECLAS.INF", "alumno.dat"}));
    }
}

// A lesson end first writes all its changes to an intent file and only then renames the new files
// into place. Killed between the two, it leaves a whole intent, and the next start of the module
// carries it out, so the lesson is there without being typed again.
TEST(LessonEnd, AHalfDoneLessonEndIsFinishedWhenTheModuleStarts) {
    testing::Harness h;
    RecordedDisk disk;
    // A lesson end killed once its intent is whole, before its renames.
    pid_t pid = ::fork();
    if (pid == 0) {
        // Set in the child only, so the parent's own disk work below runs without it. SIGKILL ends
        // the process at once, with no destructor to tidy up the files.
        file_system::step_hook = [] {
            std::error_code ec;
            // On a missing file file_size returns the largest value and sets ec, so the size alone
            // would look like a full intent; both conditions are needed.
            if (std::filesystem::file_size(".KORVATEX.INTENT", ec) > 0 && !ec) ::raise(SIGKILL);
        };
        Files files;
        record_lesson(files, lesson("LECCION02"), {{'b', {5, 0}}}, false, module_locations);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Had the child come to its normal exit, the hook would not have fired and the checks below
    // would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(std::filesystem::exists(".KORVATEX.INTENT"));
    EXPECT_EQ(read_file("CURSO.INF"), disk.before.at("CURSO.INF")) << "nothing renamed yet";
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);  // the lesson menu, and no key
    EXPECT_EQ(history_names(read_file("CURSO.INF")), (std::vector<std::string>{"LECCION01", "LECCION02"}));
    EXPECT_EQ(parse_key_stats(read_file("TECLAS.INF"), 1_loc), (KeyStats{{'a', {5, 1}}, {'b', {5, 0}}}));
    EXPECT_EQ(times_finished(parse_key_history(read_file("HISTORIA.INF")), "LECCION02"), 1);
    // The intent file is not in the list: once carried out it must be gone, or the lesson would be
    // added again at the next start.
    EXPECT_EQ(names_in("."), (std::set<std::string>{"CURSO.INF", "HISTORIA.INF", "TECLAS.INF", "alumno.dat",
                                                     "mecgraph.ser"}));
}

// These files only hold counts, so one that is too large or unreadable must not cost a lesson. The
// start of the module already moves it aside, before a key is typed, and a second run then records
// a whole lesson with fresh counts.
TEST(LessonEnd, ACountFileTooLargeOrDamagedIsKeptAsideAtTheStartAndCostsNoLesson) {
    const struct {
        const char* what;
        const char* file;
        std::string bytes;
    } cases[] = {
        {"TECLAS.INF of 1.5 MiB", "TECLAS.INF", std::string(1536 * 1024, '7')},
        {"TECLAS.INF, one 1 MB line", "TECLAS.INF", " 97 \r\n" + std::string(1000 * 1000, '1')},
        {"HISTORIA.INF of 2 MB of NUL bytes", "HISTORIA.INF", std::string(2000 * 1000, '\0')},
        {"HISTORIA.INF of 10 MB", "HISTORIA.INF", "HISTORIA 2\r\n" + std::string(10 * 1000 * 1000, 'x')},
        {"HISTORIA.INF damaged", "HISTORIA.INF", "HISTORIA 9\r\n 8 \r\n"},
    };
    for (const auto& c : cases) {
        testing::Harness h;
        write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\nLECCION01\r\n");
        write_file(c.file, c.bytes);
        // At the start, before a key is typed.
        h.backend.keys({});
        EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd) << c.what;
        // The aside name is the part before the dot with .R00, so TECLAS.INF goes to TECLAS.R00.
        // Its bytes must be the old ones, even at 10 MB.
        EXPECT_EQ(read_file(std::string(c.file).substr(0, std::string(c.file).find('.')) + ".R00"), c.bytes)
            << c.what;
        EXPECT_EQ(read_file(c.file), "") << c.what << ": starts afresh";
        // The whole lesson, recorded.
        script_lesson_two(h);
        h.backend.idle(1);
        h.backend.key(key::enter);
        run_level(h.st, 1);
        EXPECT_TRUE(h.backend.script_done()) << c.what;
        EXPECT_NE(h.text(7, 30, 26), "[ TRATAMIENTO DE ERRORES ]") << c.what;
        // There was no lesson file before, so this is its only record. The menu opened on lesson
        // 02 because of alumno.dat, which names LECCION01.
        EXPECT_EQ(history_names(read_file("CURSO.INF")), (std::vector<std::string>{"LECCION02"})) << c.what;
        EXPECT_EQ(times_finished(parse_key_history(read_file("HISTORIA.INF")), "LECCION02"), 1) << c.what;
        EXPECT_FALSE(parse_key_stats(read_file("TECLAS.INF"), 1_loc).empty()) << c.what;
    }
}

// No module start comes first here, so the file has not been moved aside by one. The lesson end
// meets the oversized file itself and has to move it aside and record the lesson in the same call.
TEST(LessonEnd, ACountFileGrownTooLargeSinceTheStartCostsNoLesson) {
    for (const char* file : {"TECLAS.INF", "HISTORIA.INF"}) {
        testing::TempFolder folder;
        RecordedDisk disk;
        const std::string big(1536 * 1024, ' ');
        write_file(file, big);
        Files files;
        record_lesson(files, lesson("LECCION02"), {{'b', {5, 0}}}, false, module_locations);
        EXPECT_EQ(history_names(read_file("CURSO.INF")), (std::vector<std::string>{"LECCION01", "LECCION02"}))
            << file;
        EXPECT_EQ(read_file(std::string(file).substr(0, std::string(file).find('.')) + ".R00"), big) << file;
        EXPECT_EQ(times_finished(parse_key_history(read_file("HISTORIA.INF")), "LECCION02"), 1) << file;
        EXPECT_EQ(parse_key_stats(read_file("TECLAS.INF"), 1_loc).count('b'), 1u) << file;
    }
}

// The lesson file holds the student's records and is not started afresh like the counts. Above its
// cap the module stops with an error window that names the file and the command to shorten it, and
// not one byte is changed.
TEST(LessonEnd, ALessonFileOverItsCapIsNamedWithItsCure) {
    testing::Harness h;
    write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\nLECCION01\r\n");
    std::string big;
    while (big.size() <= lesson_file_read_cap) big += r1;
    write_file("CURSO.INF", big);
    // Wherever the module first meets the file: at the start or at the lesson's end.
    script_lesson_two(h);
    h.backend.key(key::enter);  // dismisses the error window
    run_level(h.st, 1);
    EXPECT_TRUE(h.backend.script_done());
    EXPECT_EQ(h.text(7, 30, 26), "[ TRATAMIENTO DE ERRORES ]");
    EXPECT_EQ(h.text(9, 25, 3), " 7 ");
    EXPECT_EQ(h.text(15, 25, 37), "CURSO.INF ES DEMASIADO GRANDE (16 MB)");
    EXPECT_EQ(h.text(16, 25, 40), "USE: korvatex-disco comprobar --recortar");
    EXPECT_EQ(read_file("CURSO.INF"), big);
}

// The same two refusals as above, now through the screens: error 55 for a lock and 75 for a
// dangling link. The lesson is typed in full, and the window then tells the student why it was not
// recorded.
TEST(LessonEnd, WithTeclasLockedTheScreenSaysSoAndNothingIsRecorded) {
    // The lock is held past the module's whole wait of two seconds.
    for (bool dangling : {false, true}) {
        if (dangling && ::geteuid() != 0) continue;  // only root refuses the link
        testing::Harness h;
        RecordedDisk disk;
        // Empty in the round with the link, where no lock is needed; the link alone makes the file
        // refuse.
        std::optional<testing::LockHolder> other;
        if (dangling) {
            std::filesystem::remove("TECLAS.INF");
            std::filesystem::create_symlink("nowhere/TECLAS.INF", "TECLAS.INF");
            disk.before.erase("TECLAS.INF");
        } else {
            // Taken after the disk has been set up, since recording the first lesson writes
            // TECLAS.INF too.
            other.emplace("TECLAS.INF");
            ASSERT_TRUE(other->locked());
        }
        script_lesson_two(h);  // lesson 02 follows the one passed
        h.backend.key(key::enter);  // dismisses the error window
        run_level(h.st, 1);
        EXPECT_TRUE(h.backend.script_done());
        EXPECT_EQ(h.text(7, 30, 26), "[ TRATAMIENTO DE ERRORES ]");
        EXPECT_EQ(h.text(9, 25, 4), dangling ? " 75 " : " 55 ") << dangling;
        if (!dangling) {
            EXPECT_EQ(h.text(15, 25, 14), "FICHERO EN USO");
        }
        if (other) other->release();
        for (const auto& [name, bytes] : disk.before) EXPECT_EQ(read_file(name), bytes) << dangling << ": " << name;
        EXPECT_EQ(names_in("."), (std::set<std::string>{"CURSO.INF", "HISTORIA.INF", "TECLAS.INF", "alumno.dat",
                                                         "mecgraph.ser"}))
            << dangling;
    }
}

// ---- a disk on a file system that refuses record locks ------------------------------

// The folder `source` shown again at `point` by a FUSE file system that
// refuses every record lock; mounted() is false where nothing can be mounted.
class NoLockMount {
public:
    NoLockMount(const std::string& source, const std::string& point) : point_(point) {
#ifdef KORVATEX_NOLOCK_FS
        // The device number of the bare folder. Once the file system is mounted on it, the same
        // path gives another number, and that is how the loop below knows it is ready.
        struct stat before {};
        // Without the folder no child is started, pid_ stays -1 and the destructor has nothing to
        // do.
        if (::stat(point.c_str(), &before) != 0) return;
        pid_ = ::fork();
        // execl returns only when it fails, and the child then leaves with 127. The -f keeps the
        // file system's program in the foreground, so pid_ stays the process to stop and to wait
        // for.
        if (pid_ == 0) {
            ::execl(KORVATEX_NOLOCK_FS, "nolock_fs", source.c_str(), point.c_str(), "-f", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // 500 tries of 10 ms, about five seconds at most. When they run out, mounted() is false
        // and the destructor still stops the child.
        for (int i = 0; i < 500 && !mounted_; ++i) {
            struct stat now {};
            mounted_ = ::stat(point.c_str(), &now) == 0 && now.st_dev != before.st_dev;
            if (!mounted_) {
                int status = 0;
                // WNOHANG asks without waiting whether the child has already ended. If it has, it
                // is reaped here, so pid_ goes back to -1; otherwise the destructor would signal a
                // number that may by then belong to another process.
                if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                    pid_ = -1;
                    return;  // it could not mount
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
#else
        (void)source;
#endif
    }
    // Unmounts first and then stops and reaps the program that serves the mount. MNT_DETACH takes
    // the mount out of the tree even while something in it is still open.
    ~NoLockMount() {
        if (pid_ <= 0) return;
        if (mounted_) ::umount2(point_.c_str(), MNT_DETACH);
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    bool mounted() const { return mounted_; }

private:
    std::string point_;
    pid_t pid_ = -1;
    bool mounted_ = false;
};

// Where record locks are refused, the program goes on without them: the lesson reaches every file,
// and the results say once that locks are missing. The disk tool reports the same and names the
// mount option nobrl.
TEST(LockRefusingDisk, TheLessonIsRecordedAndTheResultsAndTheDiskToolSaySo) {
    testing::TempFolder folder;
    std::filesystem::create_directory("fuente");
    std::filesystem::create_directory("disco");
    const std::string source = (folder.path / "fuente").string(), point = (folder.path / "disco").string();
    // Declared after the folder, so it is destroyed before it: the mount is gone when the folder
    // is removed.
    NoLockMount mount(source, point);
    if (!mount.mounted()) GTEST_SKIP() << "no FUSE file system can be mounted here (libfuse3, /dev/fuse, root)";
    // The files are opened by relative names, so from here on each of them goes through the mount.
    ASSERT_EQ(::chdir(point.c_str()), 0);
    write_file("mecgraph.ser", "N\r\n 10 \r\n 0 \r\n\r\n 20 \r\nC\r\n");
    write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\nINICIAR\r\n");
    // korvatex-disco comprobar, in a program of its own.
    testing::ChildOutcome checked = testing::run_bounded(
        [&] {
            // Files::locks_refused() is kept for the whole process, and the test needs it false
            // just before its own lesson end; a check run in this process could already have set
            // it.
            std::ostringstream out, err;
            int status = classroom::check_disk(point, "", out, err);
            return std::to_string(status) + " " + out.str() + err.str();
        },
        std::chrono::seconds(20), 512 * 1024);
    ASSERT_TRUE(checked.finished) << checked.report;
    EXPECT_EQ(checked.report.substr(0, 2), "1 ") << checked.report;
    EXPECT_NE(checked.report.find("no admite bloqueos de registros"), std::string::npos) << checked.report;
    EXPECT_NE(checked.report.find("nobrl"), std::string::npos) << checked.report;
    // A lesson end: recorded in every file, and said once.
    EXPECT_FALSE(Files::locks_refused());
    Files files;
    LessonEnd end = record_lesson(files, lesson("LECCION01"), {{'a', {1, 0}}}, true, module_locations);
    EXPECT_TRUE(Files::locks_refused());
    EXPECT_EQ(end.locks_note, locks_refused_note());
    EXPECT_LE(cp437_to_utf8(end.locks_note).size(), 76u);
    EXPECT_EQ(read_file("CURSO.INF"), r1);
    EXPECT_EQ(parse_key_stats(read_file("TECLAS.INF"), 1_loc), (KeyStats{{'a', {1, 0}}}));
    EXPECT_EQ(read_last_lesson(files, 920_loc), "LECCION01");
    LessonEnd again = record_lesson(files, lesson("LECCION02"), {{'a', {1, 0}}}, true, module_locations);
    EXPECT_EQ(again.locks_note, "") << "said once";
    EXPECT_EQ(names_in("."), (std::set<std::string>{"CURSO.INF", "HISTORIA.INF", "TECLAS.INF", "alumno.dat",
                                                     "mecgraph.ser"}));
    // Leaves the mount before it is taken down, so the process is not left standing in a folder
    // that is going away.
    ASSERT_EQ(::chdir(folder.path.c_str()), 0);
}

// ---- two programs at once ------------------------------------------------------

// Runs `work(i)` for i in 0..rounds-1 in two processes started together;
// returns what each reported ("" when all went well).
std::vector<std::string> race(int rounds, const std::function<void(int who, int i)>& work) {
    // Nothing is written to this pipe. Both children block reading it, and they start together
    // when the parent closes the last write end.
    int go[2];
    EXPECT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    std::vector<int> reports;
    for (int who = 0; who < 2; ++who) {
        int report[2];
        // One pipe for each child. The parent closes its write end before the next fork, so the
        // end of input comes when that child exits and does not wait for the other.
        EXPECT_EQ(::pipe(report), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            ::close(report[0]);
            char c;
            // 0 is the end of input. The child has closed its own copy of the write end above;
            // with it open the read would block for ever.
            if (::read(go[0], &c, 1) != 0) ::_exit(3);  // starts when the pipe closes
            std::string text;
            try {
                for (int i = 0; i < rounds; ++i) work(who, i);
            } catch (const RunError& e) {
                text = e.what();
            }
            // Only an error has a text to send. _exit leaves at once, so the child does not run on
            // into the parent's tests.
            if (!text.empty() && ::write(report[1], text.data(), text.size()) < 0) ::_exit(4);
            ::_exit(0);
        }
        ::close(report[1]);
        children.push_back(pid);
        reports.push_back(report[0]);
    }
    ::close(go[0]);
    ::close(go[1]);
    std::vector<std::string> out;
    // The report is read to its end before waitpid: a child blocked on a full pipe could not exit,
    // and the parent would wait for it in vain.
    for (std::size_t k = 0; k < children.size(); ++k) {
        std::string text;
        char buf[256];
        ssize_t n;
        while ((n = ::read(reports[k], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
        ::close(reports[k]);
        int status = 0;
        ::waitpid(children[k], &status, 0);
        // A process that was killed, or that left with 3 or 4, has perhaps sent nothing, so the
        // failure is added here; otherwise it would look like a good run.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += " (the process failed)";
        out.push_back(text);
    }
    return out;
}

// Two processes end 60 lessons each on the same files. Each lesson end reads, changes and replaces
// several files, so without mutual exclusion one would overwrite the other's work and the totals
// below would fall short.
TEST(TwoPrograms, LessonEndsAtTheSameMomentAreAllRecorded) {
    testing::TempFolder folder;
    write_file("alumno.dat", "Ana\r\n\r\n\r\n\r\n\r\n\r\nINICIAR\r\n");
    constexpr int rounds = 60;
    auto reports = race(rounds, [](int who, int i) {
        Files files;
        std::string name = (who == 0 ? "A" : "B") + std::to_string(i);
        // Each process has a key of its own, and both add to the space. The space must reach 2 x
        // 60 = 120 typed and missed, so a single lost update would show.
        record_lesson(files, lesson(name), {{who == 0 ? 'a' : 'b', {1, 0}}, {' ', {1, 1}}}, true, module_locations);
    });
    EXPECT_EQ(reports, (std::vector<std::string>{"", ""}));
    std::vector<std::string> names = history_names(read_file("CURSO.INF"));
    ASSERT_EQ(names.size(), 2u * rounds);
    for (int who = 0; who < 2; ++who) {
        std::vector<std::string> mine;
        for (const auto& n : names)
            if (n[0] == (who == 0 ? 'A' : 'B')) mine.push_back(n);
        // The two may interleave in any way, but each one's lessons must all be there and in the
        // order in which they ended.
        ASSERT_EQ(mine.size(), static_cast<std::size_t>(rounds));
        for (int i = 0; i < rounds; ++i) EXPECT_EQ(mine[i], (who == 0 ? "A" : "B") + std::to_string(i));
    }
    EXPECT_EQ(parse_key_stats(read_file("TECLAS.INF"), 1_loc),
              (KeyStats{{'a', {rounds, 0}}, {'b', {rounds, 0}}, {' ', {2 * rounds, 2 * rounds}}}));
    EXPECT_EQ(parse_key_history(read_file("HISTORIA.INF")).finished.size(), 2u * rounds) << "every lesson in the history";
    // Either process may have finished last, so both final names, A59 and B59, are right.
    std::string last = read_last_lesson(*std::make_unique<Files>(), 920_loc);
    EXPECT_TRUE(last == "A" + std::to_string(rounds - 1) || last == "B" + std::to_string(rounds - 1)) << last;
    EXPECT_EQ(names_in(folder.path), (std::set<std::string>{"CURSO.INF", "HISTORIA.INF", "TECLAS.INF", "alumno.dat"}));
}

TEST(TwoPrograms, TwoFrontEndsSavingDifferentSettingsKeepBothChanges) {
    testing::TempFolder folder;
    // The comma in the reserved text makes its quotes necessary: written back without them, it
    // would read as two fields.
    write_file("mecgraph.ser", "N\r\n 10 \r\n 0 \r\n\"RES,ERVA\"\r\n 20 \r\nC\r\n");
    constexpr int rounds = 60;
    auto reports = race(rounds, [](int who, int i) {
        // Each loaded the settings once, long before, and changes one field.
        static Configuration mine = [] {
            Files files;
            Configuration c;
            load_configuration(c, files);
            return c;
        }();
        Files files;
        if (who == 0) {
            // Odd rounds give S and even ones N; the last round is 59, so S must remain, and M for
            // the other process.
            mine.adapter = i % 2 ? "S" : "N";
            // The field argument limits the save to what this process changed. The rest comes from
            // the file, because the copy in memory still holds the old monitor mode and would undo
            // the other's change.
            save_configuration(mine, files, adapter_field);
        } else {
            mine.monitor_mode = i % 2 ? "M" : "C";
            save_configuration(mine, files, monitor_mode_field);
        }
    });
    EXPECT_EQ(reports, (std::vector<std::string>{"", ""}));
    // The last change of each stays: S (odd last round) and M.
    EXPECT_EQ(read_file("mecgraph.ser"), "S\r\n 10 \r\n 0 \r\n\"RES,ERVA\"\r\n 20 \r\nM\r\n");
}

// The module writes only the last lesson, while the front end saves the whole record from a form
// read earlier. The save must keep the lesson on the disk and not put back the form's old INICIAR.
TEST(TwoPrograms, AModulesLastLessonSurvivesTheFrontEndsSaveOfTheRecord) {
    testing::TempFolder folder;
    write_file("alumno.dat", "Ana\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nINICIAR\r\n");
    constexpr int rounds = 60;
    auto reports = race(rounds, [](int who, int i) {
        Files files;
        if (who == 0) {
            // The names run from LECCION10 to LECCION69 over the 60 rounds, so all of them have
            // two digits.
            write_last_lesson(files, "LECCION" + std::to_string(10 + i), 921_loc);
        } else {
            // The form was read before the module's lessons ("Actualizar"
            // open), then left with a new town.
            StudentRecord r{"Ana", "14", "Pueblo" + std::to_string(i), "", "", "APRENDIZAJE", "INICIAR"};
            save_student_record(r, files);
        }
    });
    EXPECT_EQ(reports, (std::vector<std::string>{"", ""}));
    // And once more, the form's record older than every lesson.
    Files files;
    StudentRecord stale{"Ana", "14", "Pueblo" + std::to_string(rounds - 1), "", "", "APRENDIZAJE", "INICIAR"};
    save_student_record(stale, files);
    // The save also changes the record passed in: its INICIAR becomes LECCION69, the lesson on the
    // disk. A later save of the same record then starts from the true value.
    EXPECT_EQ(stale.last_lesson, "LECCION" + std::to_string(10 + rounds - 1)) << "the record holds what was saved";
    StudentRecord now;
    read_student_record(now, files);
    EXPECT_EQ(now.town, "Pueblo" + std::to_string(rounds - 1));
    EXPECT_EQ(now.last_lesson, "LECCION" + std::to_string(10 + rounds - 1));
}

TEST(Settings, AReservedTextReadFromAQuotedFieldIsWrittenBackQuoted) {
    // A comma inside quotes, a line break inside quotes, and a text without quotes, which must not
    // gain any.
    for (std::string reserved : {"\"RES,ERVA\"", "\"dos\r\nlineas\"", "bare"}) {
        testing::TempFolder folder;
        const std::string bytes = "S\r\n 10 \r\n 0 \r\n" + reserved + "\r\n 20 \r\nC\r\n";
        write_file("mecgraph.ser", bytes);
        Files files;
        Configuration c;
        load_configuration(c, files);
        save_configuration(c, files);
        EXPECT_EQ(read_file("mecgraph.ser"), bytes) << reserved;
        Configuration again;
        load_configuration(again, files);
        EXPECT_EQ(again.reserved_text, c.reserved_text) << reserved;
        // The fields after the reserved text show whether it was written as one: with its quotes
        // lost, the part behind the comma or line break would be read as the next field, in the
        // place of this 20.
        EXPECT_EQ(again.error_message, 20) << reserved << ": no field moved";
        EXPECT_EQ(again.monitor_mode, "C") << reserved;
    }
}

}  // namespace
}  // namespace korva::exercises
