// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "records/lesson_file.hpp"
#include "runtime/base/error.hpp"
#include "runtime/disk/field_reader.hpp"
#include "runtime/base/number.hpp"
#include "support/bounded_child.hpp"
#include "support/disk_files.hpp"
#include "support/run_error.hpp"
#include "support/temp_folder.hpp"

namespace korva {
namespace {

// A lesson as the exercise modules append it: three text items and five
// number items, each ending in CR LF.
std::string module_record(const std::string& date, const std::string& name, const std::string& time,
                          std::initializer_list<float> numbers) {
    // The numbers are not counted here, which lets a test pass four of them and get a record cut
    // short.
    std::string bytes = date + "\r\n" + name + "\r\n" + time + "\r\n";
    for (float n : numbers) bytes += number_text(n) + "\r\n";
    return bytes;
}

LessonRecord lesson(std::string date, std::string name, std::string time, float keystrokes, float errors,
                    float gross, float net, float percent) {
    return {std::move(date), std::move(name), std::move(time), keystrokes, errors, gross, net, percent};
}

// The comparison is exact, also for the floats: a value such as 192.8571 must come back from its
// text as the same float. The checks do not stop at the first difference, so one run names each
// field that differs.
void expect_same(const LessonRecord& got, const LessonRecord& want) {
    EXPECT_EQ(got.lesson_date, want.lesson_date);
    EXPECT_EQ(got.lesson_name, want.lesson_name);
    EXPECT_EQ(got.lesson_time, want.lesson_time);
    EXPECT_EQ(got.keystrokes, want.keystrokes);
    EXPECT_EQ(got.errors, want.errors);
    EXPECT_EQ(got.gross_rate, want.gross_rate);
    EXPECT_EQ(got.net_rate, want.net_rate);
    EXPECT_EQ(got.error_percent, want.error_percent);
}

TEST(LessonFile, ReadsTheRecordsAsTheModulesWriteThem) {
    std::string bytes = module_record("07-03-26", "LECCION1", "00:05:12", {812, 9, 156.2f, 147.5f, 1.108374f}) +
                        module_record("08-03-26", "LECCION2", "00:04:40", {900, 0, 192.8571f, 192.8571f, 0});
    auto lessons = read_lessons(bytes);
    ASSERT_EQ(lessons.size(), 2u);
    expect_same(lessons[0], lesson("07-03-26", "LECCION1", "00:05:12", 812, 9, 156.2f, 147.5f, 1.108374f));
    expect_same(lessons[1], lesson("08-03-26", "LECCION2", "00:04:40", 900, 0, 192.8571f, 192.8571f, 0));
}

// A comma ends a field as a line end does, so one line can hold a whole record of eight. After
// Ctrl-Z nothing is read: were junk taken as a date, the record would be cut short and the call
// would throw.
TEST(LessonFile, FieldsMayShareLinesAndTheListEndsAtTheEndOrACtrlZ) {
    const struct {
        const char* name;
        std::string bytes;
        std::size_t count;
    } cases[] = {
        {"empty file", "", 0},
        {"comma separated", "01-01-26,L1,00:01:00,10,1,10,9,10\r\n02-01-26,L2,00:02:00,20,2,10,9,10\r\n", 2},
        {"last line without CR LF", "01-01-26\r\nL1\r\n00:01:00\r\n 10 \r\n 1 \r\n 10 \r\n 9 \r\n 10", 1},
        {"Ctrl-Z after a record", module_record("a", "b", "c", {1, 2, 3, 4, 5}) + "\x1a" + "junk", 1},
        {"non-numeric number reads as 0", "a\r\nb\r\nc\r\nx\r\n1\r\n2\r\n3\r\n4\r\n", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(read_lessons(c.bytes).size(), c.count) << c.name;
    // Index 4 is the non-numeric case, so a case added before it would shift it. That errors is 1
    // shows that x used up exactly one field and the later ones did not slide.
    EXPECT_EQ(read_lessons(cases[4].bytes)[0].keystrokes, 0);
    EXPECT_EQ(read_lessons(cases[4].bytes)[0].errors, 1);
}

// The location is the base plus the zero-based place of the missing field. With d, e, f and 1
// present, places 0 to 3 are filled and the error lies at base + 4. The complete record in front
// does not save the call: it throws instead of returning one lesson.
TEST(LessonFile, ARecordCutShortIsError62AtItsMissingField) {
    std::string whole = module_record("a", "b", "c", {1, 2, 3, 4, 5});
    const struct {
        std::string bytes;
        Location location;
    } cases[] = {
        {whole + "d\r\n", loc::lesson_fields + 1},
        {whole + "d\r\ne\r\nf\r\n 1 \r\n", loc::lesson_fields + 4},
        {whole + module_record("a", "b", "c", {1, 2, 3, 4}), loc::lesson_fields + 7},
    };
    for (const auto& c : cases) {
        try {
            read_lessons(c.bytes);
            ADD_FAILURE() << "no error for " << c.bytes;
        } catch (const RunError& e) {
            EXPECT_EQ(e.code, err::read_past_end);
            EXPECT_EQ(e.location, c.location);
        }
    }
}

// Three parts divided by colons are trimmed and padded to two digits, so "1:2:3" gives 01:02:03.
// Other texts are cut by position: "01:15" gives its first three characters, "01:", then the
// fifth, "5", then "00", together 01:500. In "ab: c:d" the sixth character is a colon, so "ab:",
// "0", "c:", "0" and "d" make ab:0c:0d.
TEST(LessonTime, ShowsTheStoredTimeAsHoursMinutesSeconds) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"01: 5:9", "01:05:09"},   // one-digit minutes and seconds
        {"01: 15:9", "01:15:09"},  // two-digit minutes keep their seconds
        {"00:01:23", "00:01:23"},  // two-digit seconds keep both digits
        {"1:2:3", "01:02:03"},
        {" 1 : 2 : 3 ", "01:02:03"},
        {"", "00"},
        // Not of the form h:m:s: first three characters, then the fifth to
        // seventh and "00", or, with a colon sixth, "0" fifth-sixth "0" last.
        {"0115", "01100"},
        {"01:15", "01:500"},
        {"01:123:4", "01:23:00"},
        {"ab: c:d", "ab:0c:0d"},
        {"01:02:03:04", "01:02:04"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_lesson_time(c.stored), c.shown) << '"' << c.stored << '"';
}

TEST(LessonLine, LaysOutTheFieldsInTheirColumns) {
    // Columns of the screen line, counted from column 2 where it is printed.
    std::string line = lesson_line(lesson("07-03-26", "LECCION1", "0: 5:12", 812, 9, 156.2f, 147.5f, 1.108374f));
    EXPECT_EQ(line, " 07-03-26  LECCION1  00:05:12        812        9      156      148     1.11");
    EXPECT_EQ(line.size(), 76u);
    // Column 2 is index 0, hence the - 2. Index 71 plus five characters reaches the size of 76, so
    // the percent ends the line.
    EXPECT_EQ(line.substr(73 - 2, 5), " 1.11") << "error percent in columns 73-77";
    EXPECT_EQ(line.substr(37 - 2, 5), "  812") << "keystrokes in columns 37-41";
}

// A number too wide for its field is shown whole with % in front, and what follows moves right:
// %123456 ends two places further on than a five-digit count would. A minus sign takes a position,
// so -1000 overflows four. Positive halves round up, 2.5 to 3 and 0.125 to 0.13, and -0.4 shows as
// 0 without a sign.
TEST(LessonLine, CutsFillsRoundsAndMarksValuesThatDoNotFit) {
    const struct {
        const char* name;
        LessonRecord lesson;
        std::string line;
    } cases[] = {
        {"long texts are cut", lesson("07-03-2026", "LECCION-DOCE", "00:05:12", 1, 2, 3, 4, 5),
         " 07-03-20  LECCION-D 00:05:12          1        2        3        4     5.00"},
        {"empty texts are filled", lesson("", "", "", 0, 0, 0, 0, 0),
         "                     00                0        0        0        0     0.00"},
        {"six-digit keystrokes push the line right",
         lesson("07-03-26", "L", "00:05:12", 123456, 9, 10, 10, 1),
         " 07-03-26  L         00:05:12      %123456        9       10       10     1.00"},
        {"100 percent", lesson("07-03-26", "L", "00:05:12", 50, 50, 10, 0, 100),
         " 07-03-26  L         00:05:12         50       50       10        0    %100.00"},
        {"negative values and halves", lesson("a", "b", "00:00:01", -12, 2.5f, -0.4f, 3.5f, -5.5f),
         " a         b         00:00:01        -12        3        0        4    -5.50"},
        {"a four-position field overflowing", lesson("a", "b", "00:00:01", 1, 12345, -1000, 9999, 0.125f),
         " a         b         00:00:01          1     %12345     %-1000     9999     0.13"},
    };
    for (const auto& c : cases) EXPECT_EQ(lesson_line(c.lesson), c.line) << c.name;
}


// ---- the records the exercise modules write ----------------------------

TEST(LessonFile, ARecordIsThreeTextItemsAndFiveNumberItems) {
    LessonRecord e{"07-03-26", "LECCION01", "00:01:23", 245, 4, 177, 148, 1.63f};
    EXPECT_EQ(lesson_record_bytes(e),
              "07-03-26\r\nLECCION01\r\n00:01:23\r\n 245 \r\n 4 \r\n 177 \r\n 148 \r\n 1.63 \r\n");
    std::string bytes = lesson_record_bytes(e);
    // Reading the bytes back field by field shows that the blanks around the numbers add no
    // fields: after eight reads the reader is at the end.
    FieldReader reader(bytes);
    EXPECT_EQ(reader.read_text_field(1_loc), "07-03-26");
    EXPECT_EQ(reader.read_text_field(1_loc), "LECCION01");
    EXPECT_EQ(reader.read_text_field(1_loc), "00:01:23");
    for (float want : {245.0f, 4.0f, 177.0f, 148.0f, 1.63f}) EXPECT_FLOAT_EQ(reader.read_number_field(1_loc), want);
    EXPECT_TRUE(reader.at_end());
}

// The records are joined before reading, so the step from one to the next is checked too. 99999
// fills the five keystroke positions exactly, while 100 percent overflows its field and gets a %.
TEST(LessonFile, TheLessonHistoryReadsWhatTheModulesWrite) {
    struct Case {
        LessonRecord entry;
        std::string line;  // as the lesson history shows it
    } cases[] = {
        {{"07-03-26", "LECCION01", "00:01:23", 245, 4, 177, 148, 1.63f},
         " 07-03-26  LECCION01 00:01:23        245        4      177      148     1.63"},
        {{"31-12-26", "VELOC2-12", "01:02:03", 99999, 0, 1611, 1611, 0},
         " 31-12-26  VELOC2-12 01:02:03      99999        0     1611     1611     0.00"},
        {{"01-01-27", "REPASO", "00:00:00", 1, 1, 0, 0, 100},
         " 01-01-27  REPASO    00:00:00          1        1        0        0    %100.00"},
    };
    std::string bytes;
    for (const Case& c : cases) bytes += lesson_record_bytes(c.entry);
    std::vector<LessonRecord> read = read_lessons(bytes);
    ASSERT_EQ(read.size(), std::size(cases));
    for (std::size_t i = 0; i < read.size(); ++i) {
        const LessonRecord& e = cases[i].entry;
        EXPECT_EQ(read[i].lesson_date, e.lesson_date);
        EXPECT_EQ(read[i].lesson_name, e.lesson_name);
        EXPECT_EQ(read[i].lesson_time, e.lesson_time);
        EXPECT_EQ(read[i].keystrokes, e.keystrokes);
        EXPECT_EQ(read[i].errors, e.errors);
        EXPECT_EQ(read[i].gross_rate, e.gross_rate);
        EXPECT_EQ(read[i].net_rate, e.net_rate);
        EXPECT_EQ(read[i].error_percent, e.error_percent);
        EXPECT_EQ(lesson_line(read[i]), cases[i].line);
    }
}

// What the lesson reader gives, record by record, and how it ends ("end", or
// the error's code and location).
std::vector<std::string> read_with_reader(const std::string& bytes) {
    testing::TempFolder folder;
    testing::write_file("CURSO.INF", bytes);
    Files files;
    LessonReader reader(files, 900_loc);
    std::vector<std::string> out;
    try {
        while (!reader.at_end()) {
            LessonRecord r = reader.next(loc::lesson_fields);
            out.push_back(r.lesson_date + "|" + r.lesson_name + "|" + r.lesson_time + "|" + number_text(r.keystrokes) +
                          "|" + number_text(r.error_percent));
        }
        out.push_back("end");
    } catch (const RunError& e) {
        out.push_back("error " + std::to_string(e.code) + " at " + std::to_string(location_number(e.location)));
    }
    files.close_all(901_loc);
    return out;
}

// The same from the whole file in memory, as the history read it before.
std::vector<std::string> read_whole(const std::string& bytes) {
    // The entries and the base location must take the same form as in read_with_reader, because
    // the two lists are compared as strings; a change to one function needs the same change in the
    // other.
    FieldReader reader(bytes);
    std::vector<std::string> out;
    try {
        while (!reader.at_end()) {
            LessonRecord r = read_lesson_record(reader, loc::lesson_fields);
            out.push_back(r.lesson_date + "|" + r.lesson_name + "|" + r.lesson_time + "|" + number_text(r.keystrokes) +
                          "|" + number_text(r.error_percent));
        }
        out.push_back("end");
    } catch (const RunError& e) {
        out.push_back("error " + std::to_string(e.code) + " at " + std::to_string(location_number(e.location)));
    }
    return out;
}

// Read a part at a time, the history sees what it saw with the whole file:
// records across the parts' borders, long runs of blanks and line ends, a
// quoted field holding commas, a Ctrl-Z, a record cut short by the end.
TEST(LessonReader, ReadsWhatTheWholeFileGivesAPartAtATime) {
    std::string many;
    // The changing date, name and count make neighbouring records differ, so a record lost or read
    // twice shows in the comparison. At over 50 bytes each on average, 3000 of them come to more
    // than 150,000 bytes.
    for (int i = 0; i < 3000; ++i)
        many += module_record("0" + std::to_string(i % 10) + "-03-26", "LECCION" + std::to_string(i % 25), "00: 1:5",
                              {float(i), 3, 200, 180, 1.5f});
    const std::string blanks(200 * 1024, ' ');
    const std::string line_ends(70 * 1024, '\n');
    // The expected lists come from read_whole, so the substr cuts may fall in the middle of a
    // record; both readers then meet the same odd fields. In the quoted case the field starts at
    // offset 65530 and its closing quote lies at 65536, so a part of 64 KiB would end inside it.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"the modules' form, many parts", many},
        {"a run of blanks wider than a part inside a record",
         many.substr(0, 65000) + "01-01-26\r\nLARGA\r\n00:01:00\r\n" + blanks + "7\r\n1\r\n2\r\n3\r\n4\r\n" + many},
        {"line ends wider than a part before a number", "01-01-26,X,1:1:1," + line_ends + "5,1,2,3,4\r\n" + many},
        {"a quoted field with commas across a border",
         std::string(65530, ' ') + "\"a,b,c\",N,T,1,2,3,4,5\r\n" + many.substr(0, 5000)},
        {"a Ctrl-Z after many records", many + "\x1a" + many},
        {"a record cut short at the end", many + "01-03-26\r\nL3\r\n"},
        {"a text field over 255 characters", many.substr(0, 64000) + std::string(700, 'x') + "\r\n" + many},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> want = read_whole(c.bytes);
        std::vector<std::string> got = read_with_reader(c.bytes);
        ASSERT_EQ(got.size(), want.size());
        EXPECT_EQ(got, want);
    }
    // A fixed answer beside the comparison, which two readers wrong in the same way would pass.
    // Date and name are places 0 and 1, so the missing time is at base + 2.
    EXPECT_EQ(read_with_reader(many + "01-03-26\r\nL3\r\n").back(),
              "error 62 at " + std::to_string(location_number(loc::lesson_fields + 2)));
}

// Memory stays small whatever the file's size: a part, not the file.
TEST(LessonReader, AFileOfYearsIsReadInBoundedMemory) {
    testing::TempFolder folder;
    std::string all;
    const std::string one = module_record("07-03-26", "VELOC1-01", "00:01:05", {300, 3, 300, 270, 1});
    while (all.size() < 12 * Files::MiB) all += one;
    testing::write_file("CURSO.INF", all);
    // The text is whole copies of one record, so the division is exact. It has to come before the
    // clear, which sets the size to 0.
    const std::size_t expected = all.size() / one.size();
    all.clear();
    // Clearing need not give up the capacity; this asks for the memory back, so that the 12 MiB
    // are not held here while the child runs.
    all.shrink_to_fit();
    testing::ChildOutcome outcome = testing::run_bounded(
        [] {
            Files files;
            LessonReader reader(files, 900_loc);
            std::size_t n = 0;
            while (!reader.at_end()) {
                // The record is dropped and just counted: keeping the records would make memory
                // grow with the file, which the peak check below is there to rule out.
                reader.next(loc::lesson_fields);
                ++n;
            }
            return std::to_string(n);
        },
        std::chrono::seconds(30), 256 * 1024);
    ASSERT_TRUE(outcome.finished) << outcome.report;
    EXPECT_EQ(outcome.report, std::to_string(expected));
    EXPECT_LT(outcome.peak_kib, 4 * 1024u) << "the file is 12 MiB";
}

}  // namespace
}  // namespace korva
