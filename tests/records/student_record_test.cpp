// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "records/student_record.hpp"
#include "runtime/base/cp437.hpp"
#include "support/run_error.hpp"
#include "support/temp_folder.hpp"

namespace korva {
namespace {

using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// Checks the reading, writing and in-place editing of alumno.dat, the seven-line student record.
// The tests that touch the disk make a TempFolder first and use the bare file name, so each works
// on a file of its own. Most then pass a Files object to the record functions and compare both the
// exact bytes on disk and the fields read back. Failures arrive as RunError, and the tests check
// its code and what the failed call left in the record or the file. The last test works on text in
// memory and needs no folder.
StudentRecord record_of(std::string_view name, std::string_view age, std::string_view town, std::string_view id,
                        std::string_view date, std::string_view course, std::string_view last) {
    // The braces fill the members by position, so the arguments must stay in the order of the
    // file's lines. The conversions are written out because a string_view does not turn into a
    // std::string by itself.
    return {std::string(name), std::string(age),    std::string(town), std::string(id),
            std::string(date), std::string(course), std::string(last)};
}

// Puts the seven members in file order into one vector, so a single EXPECT_EQ compares a whole
// record and prints both sides when it fails.
std::vector<std::string> fields(const StudentRecord& r) {
    return {r.name, r.age, r.town, r.id_number, r.start_date, r.course, r.last_lesson};
}

// Starts from a blank record, so whatever text comes back was read from the file and not left over
// from an earlier value.
StudentRecord read_back(Files& files) {
    StudentRecord r;
    read_student_record(r, files);
    return r;
}

TEST(StudentRecordFile, WritesSevenTextLinesAndReadsThemBack) {
    const struct {
        const char* name;
        StudentRecord record;
        std::string bytes;
        // Kept apart from the record written because the trip is not exact: "  Ana" goes to disk
        // with its blanks and comes back as "Ana", while "14  " comes back whole.
        StudentRecord read;  // what comes back
    } cases[] = {
        {"new student", record_of("", "14", "Soria", "12345678Z", "1 de marzo", "APRENDIZAJE", "INICIAR"),
         "\r\n14\r\nSoria\r\n12345678Z\r\n1 de marzo\r\nAPRENDIZAJE\r\nINICIAR\r\n",
         record_of("", "14", "Soria", "12345678Z", "1 de marzo", "APRENDIZAJE", "INICIAR")},
        {"all empty", StudentRecord{}, "\r\n\r\n\r\n\r\n\r\n\r\n\r\n", StudentRecord{}},
        {"code page 437 letters", record_of("Ana Pérez"_cp, "20", "Logroño"_cp, "", "", "", "Lección 3"_cp),
         std::string("Ana Pérez\r\n20\r\nLogroño\r\n\r\n\r\n\r\nLección 3\r\n"_cp),
         record_of("Ana Pérez"_cp, "20", "Logroño"_cp, "", "", "", "Lección 3"_cp)},
        {"leading blanks are lost, trailing ones kept", record_of("  Ana", "14  ", "", "", "", "", ""),
         "  Ana\r\n14  \r\n\r\n\r\n\r\n\r\n\r\n", record_of("Ana", "14  ", "", "", "", "", "")},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        Files files;
        write_student_record(c.record, files);
        // The bytes are compared before the reading, because a writer and a reader that were wrong
        // in the same way would still agree with each other.
        EXPECT_EQ(read_file("alumno.dat"), c.bytes) << c.name;
        EXPECT_EQ(fields(read_back(files)), fields(c.read)) << c.name;
        // The set must match exactly, so a second file left beside alumno.dat fails the case too.
        EXPECT_EQ(testing::names_in(folder.path), std::set<std::string>{"alumno.dat"}) << "no temporary left";
    }
}

TEST(StudentRecordFile, FreeDiskIsExactlyTheName) {
    // The match is on case and full length: a trailing blank or one more letter, as in KORVA-TEXT,
    // makes it a student's name and not a free disk.
    const struct {
        std::string first_line;
        bool free;
    } cases[] = {{"KORVA-TEX", true}, {"korva-tex", false}, {"KORVA-TEX ", false},
                 {"  KORVA-TEX", true},  // leading blanks are skipped by the reading
                 {"", false},            {"KORVA-TEXT", false}};
    for (const auto& c : cases) {
        TempFolder folder;
        // The first line end closes the name and the other six make six empty fields, so the
        // reading finds its seven lines and the name alone decides the answer.
        write_file("alumno.dat", c.first_line + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
        Files files;
        EXPECT_EQ(is_free_disk(read_back(files)), c.free) << '"' << c.first_line << '"';
    }
}

TEST(StudentRecordFile, EightLinesReadAsSevenAndTheRestIsLostAtTheNextWrite) {
    TempFolder folder;
    write_file("alumno.dat", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\n");
    Files files;
    StudentRecord r = read_back(files);
    // The eighth line "h" raises no error; the reading stops after "g".
    EXPECT_EQ(fields(r), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
    // The file is written anew from the seven fields, so nothing of the old eighth line can
    // remain.
    write_student_record(r, files);
    EXPECT_EQ(read_file("alumno.dat"), "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n");
}

TEST(StudentRecordFile, ShortOrMissingFileIsAnErrorThatKeepsWhatWasRead) {
    TempFolder folder;
    // Each field gets a value of its own beforehand, so the checks below can tell which ones a
    // failed reading has replaced.
    StudentRecord r = record_of("old1", "old2", "old3", "old4", "old5", "old6", "old7");
    Files files;
    try {
        read_student_record(r, files);
        FAIL() << "a missing file must fail";
    } catch (const RunError& e) {
        // A missing file fails at the base location, before a field has been touched.
        EXPECT_EQ(e.code, 53);
        EXPECT_EQ(e.location, loc::read_student_record);
    }
    EXPECT_EQ(r.name, "old1") << "nothing changed";

    write_file("alumno.dat", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
    try {
        // The fields are stored as they are read and not rolled back: after the error the record
        // holds six new values and the old seventh. A caller that needs the old record must keep a
        // copy.
        read_student_record(r, files);
        FAIL() << "six lines must fail";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, 62);
        // The field's number is added to the base location, so the seventh field reports base + 7.
        // New locations put between them would break this count.
        EXPECT_EQ(e.location, loc::read_student_record + 7) << "at the seventh field";
    }
    EXPECT_EQ(fields(r), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "old7"}));
}

// A value with a comma can only come from a quoted field; it must not split
// into two fields when the record is saved and read again.
TEST(StudentRecordFile, AQuotedValueWithACommaSurvivesTheRewrite) {
    TempFolder folder;
    write_file("alumno.dat", std::string("\"Pérez, Ana\"\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nINICIAR\r\n"_cp));
    Files files;
    StudentRecord r = read_back(files);
    EXPECT_EQ(r.name, "Pérez, Ana"_cp);
    write_student_record(r, files);
    // The quotes are not part of the value in memory; the writer puts them back because of the
    // comma. Soria has none and stays bare.
    EXPECT_EQ(read_file("alumno.dat"), "\"Pérez, Ana\"\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nINICIAR\r\n"_cp);
    EXPECT_EQ(fields(read_back(files)), fields(r));
}

// The disk tool names a student: only the name changes, the other fields as
// the file holds them (a quoted one stays quoted); a missing or short file
// is an error and stays as it was.
TEST(StudentRecordFile, SavingTheNameKeepsEveryOtherField) {
    TempFolder folder;
    Files files;
    // The third field is quoted and the fourth empty, the two kinds most easily altered by a
    // rewrite.
    write_file("alumno.dat", std::string("KORVA-TEX\r\n14\r\n\"Soria, SO\"\r\n\r\nhoy\r\nAPRENDIZAJE\r\nLECCION08\r\n"));
    save_student_name(files, "Ana Peña"_cp);
    EXPECT_EQ(read_file("alumno.dat"),
              "Ana Peña\r\n14\r\n\"Soria, SO\"\r\n\r\nhoy\r\nAPRENDIZAJE\r\nLECCION08\r\n"_cp);

    const std::string short_file = "Ana\r\n14\r\n";
    write_file("alumno.dat", short_file);
    try {
        save_student_name(files, "Luis");
        ADD_FAILURE() << "two lines hold no record";
    } catch (const RunError& e) {
        // The same Files object serves the next step, so it is cleared of anything the failed call
        // left open before the file is looked at.
        files.discard_all();
        EXPECT_EQ(e.code, err::read_past_end);
    }
    // The comparison is with the whole old text: the two lines must not have been cut short or
    // partly overwritten on the way to the error.
    EXPECT_EQ(read_file("alumno.dat"), short_file);

    std::remove("alumno.dat");
    try {
        save_student_name(files, "Luis");
        ADD_FAILURE() << "no file, no record";
    } catch (const RunError& e) {
        files.discard_all();
        EXPECT_EQ(e.code, err::file_not_found);
    }
    // Opening an ifstream does not create a file, so this check cannot itself produce what it
    // looks for.
    EXPECT_FALSE(std::ifstream("alumno.dat").good()) << "nothing is made";
}

TEST(StudentFile, OnlyTheLastLessonLineChanges) {
    struct Case {
        const char* what;
        std::string before, after;
    } cases[] = {
        {"CR LF", "Ana\r\n14\r\nSoria\r\n123\r\nhoy\r\nAPRENDIZAJE\r\nINICIAR\r\n",
         "Ana\r\n14\r\nSoria\r\n123\r\nhoy\r\nAPRENDIZAJE\r\nLECCION03\r\n"},
        {"blanks and a ninth line kept", "  Ana \r\n\r\n\r\n\r\n\r\n\r\nLECCION01\r\nmas\r\n",
         "  Ana \r\n\r\n\r\n\r\n\r\n\r\nLECCION03\r\nmas\r\n"},
        {"LF only", "a\nb\nc\nd\ne\nf\ng\n", "a\nb\nc\nd\ne\nf\nLECCION03\n"},
        {"no final line end", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\nINICIAR", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\nLECCION03\r\n"},
    };
    // Works from text to text: six lines are passed over as they are, blanks and line ends
    // included, and the seventh is replaced. The line end found there is kept, LF or CR LF; where
    // the seventh line has none, CR LF is added.
    for (const Case& c : cases) EXPECT_EQ(with_last_lesson(c.before, "LECCION03", 9_loc), c.after) << c.what;
    try {
        // Six complete lines end exactly where the seventh would begin. That counts as reading
        // past the end, not as an empty seventh line to fill in.
        with_last_lesson("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n", "X", 9_loc);
        ADD_FAILURE() << "six lines have no seventh";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, err::read_past_end);
    }
}

}  // namespace
}  // namespace korva
