// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// What the readers do with any file a disk may hold: every kind that is not a
// plain text file, sizes far past a real one, and bytes of any value. Each
// read ends in a run-time error or a result, quickly and in bounded memory.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "records/configuration.hpp"
#include "records/lesson_file.hpp"
#include "records/student_record.hpp"
#include "runtime/base/error.hpp"
#include "runtime/disk/files.hpp"
#include "settings/file_listing.hpp"
#include "support/bounded_child.hpp"
#include "support/run_error.hpp"
#include "support/temp_folder.hpp"

namespace korva {
namespace {

using testing::write_file;

// Gives "code@location", such as "75@1", the form the tables of expected results use.
std::string error_text(const RunError& e) {
    return std::to_string(e.code) + "@" + std::to_string(location_number(e.location));
}

// The readers, each as its file is read: the settings through their loader,
// the others as their screens read them (open at 1, fields and lines at 2).
struct Reader {
    // Also the name of the file that `read` opens in the current folder, so a case can put its own
    // kind of file there.
    const char* name;
    // Gets a fresh Files and lets run-time errors through to its caller.
    std::function<void(Files&)> read;
    std::size_t cap;  // the cap the program reads the file with
};

// The order is fixed by the tables below, whose expected results are matched to the readers by
// position.
const Reader readers[] = {
    {"mecgraph.ser",
     [](Files& files) {
         Configuration config;
         // The loader opens the file itself, so its errors carry its own locations: 410 from the
         // open and 411 from a read past the end.
         load_configuration(config, files);
     },
     configuration_read_cap},
    {"alumno.dat",
     [](Files& files) {
         files.open_read("alumno.dat", 1_loc, student_read_cap);
         // Seven fields are read without asking for the end, so a file with fewer gives error 62
         // at 2.
         for (int i = 0; i < 7; ++i) files.read_text_field(2_loc);
         files.close_all(3_loc);
     },
     student_read_cap},
    {"CURSO.INF",
     [](Files& files) {
         files.open_read("CURSO.INF", 1_loc, lesson_file_read_cap);
         // The end is asked for only between records of eight fields. An empty file is therefore
         // read without error, while one that stops inside a record gives 62.
         while (!files.at_end()) {
             for (int i = 0; i < 3; ++i) files.read_text_field(2_loc);
             for (int i = 0; i < 5; ++i) files.read_number_field(2_loc);
         }
         files.close_all(3_loc);
     },
     lesson_file_read_cap},
    {"ascii",
     [](Files& files) {
         files.open_read("ascii", 1_loc, listing_read_cap);
         while (!files.at_end()) files.read_line(2_loc);
         files.close_all(3_loc);
     },
     listing_read_cap},
};

// A name that is not in the table gives 0. The cases pass only names taken from it.
std::size_t cap_of(const std::string& name) {
    for (const Reader& reader : readers)
        if (name == reader.name) return reader.cap;
    return 0;
}

// Turns either way out into text, so the result can come back from the child process as its
// report.
std::string run_reader(const Reader& reader) {
    Files files;
    try {
        reader.read(files);
        return "ok";
    } catch (const RunError& e) {
        return error_text(e);
    }
}

// Growing the file by ftruncate writes no data, so even 64 GiB takes next to no room on the disk.
// A failed assertion leaves only this function, and the test asks for it afterwards.
void make_sparse(const std::string& name, off_t size) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_NE(fd, -1);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// Six fields in 25 bytes: all the settings need, one short of the student's seven and two short of
// a lesson record's eight.
const std::string settings = "S\r\n 10 \r\n 0 \r\n\r\n 20 \r\nC\r\n";

// Each pair of kind and reader gets its own folder and its own child process, so a read that hangs
// or takes too much memory is reported under its label and does not stop the test run.
TEST(HostileFiles, EveryReaderRefusesOrReadsEachKindQuicklyInBoundedMemory) {
    struct Kind {
        const char* what;
        std::function<void(const std::string& name)> make;
        // Per reader, in the order of `readers`: the result, or "" where the
        // case says nothing more than another.
        std::vector<std::string> expected;
    };
    // The code is the same for every reader. Only the location differs, because the settings
    // loader has its own.
    const std::string open_refused_settings = "75@410", open_refused = "75@1";
    // The last kinds show where a limit falls. The settings without their final CR LF still hold
    // six fields, enough for the settings reader alone among those that count fields. Three lines
    // of 1 MiB pass the caps of the first two readers and are refused at the open, but lie within
    // those of the other two.
    const Kind kinds[] = {
        {"fifo", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0644), 0); },
         {open_refused_settings, open_refused, open_refused, open_refused}},
        {"symlink to a fifo",
         [](const std::string& n) {
             ASSERT_EQ(::mkfifo("tubo", 0644), 0);
             ASSERT_EQ(::symlink("tubo", n.c_str()), 0);
         },
         {open_refused_settings, open_refused, open_refused, open_refused}},
        {"symlink to /dev/zero", [](const std::string& n) { ASSERT_EQ(::symlink("/dev/zero", n.c_str()), 0); },
         {open_refused_settings, open_refused, open_refused, open_refused}},
        {"symlink to /dev/full", [](const std::string& n) { ASSERT_EQ(::symlink("/dev/full", n.c_str()), 0); },
         {open_refused_settings, open_refused, open_refused, open_refused}},
        {"symlink to /dev/urandom", [](const std::string& n) { ASSERT_EQ(::symlink("/dev/urandom", n.c_str()), 0); },
         {open_refused_settings, open_refused, open_refused, open_refused}},
        {"symlink to /dev/null", [](const std::string& n) { ASSERT_EQ(::symlink("/dev/null", n.c_str()), 0); },
         {open_refused_settings, open_refused, open_refused, open_refused}},
        {"directory", [](const std::string& n) { ASSERT_EQ(::mkdir(n.c_str(), 0755), 0); },
         {open_refused_settings, open_refused, open_refused, open_refused}},
        {"symlink to a directory", [](const std::string& n) { ASSERT_EQ(::symlink(".", n.c_str()), 0); },
         {open_refused_settings, open_refused, open_refused, open_refused}},
        {"dangling symlink", [](const std::string& n) { ASSERT_EQ(::symlink("no-existe", n.c_str()), 0); },
         {"53@410", "53@1", "53@1", "53@1"}},
        {"64 GiB (sparse)", [](const std::string& n) { make_sparse(n, off_t{64} << 30); },
         {"7@410", "7@1", "7@1", "7@1"}},
        {"one byte past the cap (sparse)",
         [](const std::string& n) { make_sparse(n, static_cast<off_t>(cap_of(n)) + 1); },
         {"7@410", "7@1", "7@1", "7@1"}},
        {"exactly the cap",
         [](const std::string& n) {
             // With the case before it, this pins the limit: a file of exactly the cap is read and
             // one more byte gives error 7. "ANA" is the seventh field the student reader needs.
             // The content takes 30 bytes and the blanks fill the rest, so the cap may not be
             // smaller than that.
             const std::size_t cap = cap_of(n);
             std::string content = settings + "ANA\r\n";
             write_file(n, content + std::string(cap - content.size(), ' '));
         },
         {"ok", "ok", "", ""}},
        {"empty", [](const std::string& n) { write_file(n, ""); }, {"62@411", "62@2", "ok", "ok"}},
        {"4 KiB of NUL bytes", [](const std::string& n) { write_file(n, std::string(4096, '\0')); },
         {"ok", "ok", "62@2", "ok"}},
        {"no final line end", [](const std::string& n) { write_file(n, settings.substr(0, settings.size() - 2)); },
         {"ok", "62@2", "62@2", "ok"}},
        {"three lines of 1 MiB",
         [](const std::string& n) {
             std::string line = std::string(1 << 20, 'x') + "\r\n";
             write_file(n, line + line + line);
         },
         {"7@410", "7@1", "62@2", "ok"}},
    };
    for (const Kind& kind : kinds) {
        for (std::size_t r = 0; r < std::size(readers); ++r) {
            const Reader& reader = readers[r];
            // An empty entry is passed over before its file is made.
            if (kind.expected[r].empty()) continue;
            testing::TempFolder folder;
            kind.make(reader.name);
            // An assertion that fails inside `make` returns from the lambda only, so the test has
            // to stop here by itself.
            if (::testing::Test::HasFatalFailure()) return;
            // lstat looks at a link and not at its target, so a link to a device counts as no
            // bytes at all.
            struct stat st {};
            ::lstat(reader.name, &st);
            // st_blocks counts units of 512 bytes, two to a KiB. A sparse file comes out near 0,
            // which holds its readers to the fixed part of the memory bound.
            const std::size_t file_kib =
                S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_blocks) / 2 : 0;  // bytes on the disk
            testing::ChildOutcome outcome =
                testing::run_bounded([&] { return run_reader(reader); }, std::chrono::seconds(5), 256 * 1024);
            const std::string label = std::string(kind.what) + " as " + reader.name;
            ASSERT_TRUE(outcome.finished) << label << ": " << outcome.report;
            EXPECT_EQ(outcome.report, kind.expected[r]) << label;
            // Tighter than the five seconds after which the child is stopped, so a slow read fails
            // here with its time. In the memory bound after it, the 3 MiB file counts for about
            // 3072 KiB and allows some 4 * 3072 + 16384 = 28672.
            EXPECT_LT(outcome.seconds, 1.0) << label;
            // In proportion to the file: the bytes read, the fields taken from them and
            // the sanitizers' own bookkeeping.
            EXPECT_LT(outcome.peak_kib, 4 * file_kib + 16 * 1024) << label;
        }
    }
}

// ---- generated files ---------------------------------------------------------

// Bytes that steer the readers: separators, quotes, number characters, the
// end mark, NUL and a few high code page 437 characters, mostly; any byte now
// and then.
std::string generated_bytes(std::mt19937& rng) {
    // The length of 30 is given because the bytes are counted by hand, and the NUL is added as a
    // string of its own, since a plain literal would end at it. A character that stands twice is
    // picked twice as often, which favours line ends, commas and end marks.
    static const std::string alphabet = std::string("\r\n\r\n,,\"  --..0123456789EeDd+\x1a\x1a", 30) + std::string(1, '\0') +
                                        "ABCxyz\xa4\xa5\x82\xff\t";
    // Both bounds are inclusive, hence the size less one. Lengths from 0 to 700 take in the empty
    // file and lines beyond the 255 characters of one read.
    std::uniform_int_distribution<int> length(0, 700), pick(0, static_cast<int>(alphabet.size()) - 1),
        any(0, 255), chance(0, 19);
    std::string bytes(static_cast<std::size_t>(length(rng)), ' ');
    // One byte in twenty, on average, is drawn from all 256 values and the others from the
    // alphabet.
    for (char& c : bytes) c = chance(rng) == 0 ? static_cast<char>(any(rng)) : alphabet[static_cast<std::size_t>(pick(rng))];
    return bytes;
}

TEST(GeneratedFiles, EveryReadSucceedsOrRaisesARunTimeError) {
    testing::TempFolder folder;
    // The fixed seed makes the same files on every run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 rng(20260307);
    int errors = 0, successes = 0;
    for (int i = 0; i < 3000; ++i) {
        // The readers take turns, which gives each of the four 750 of the 3000 files. Each write
        // replaces what the same reader had before.
        const Reader& reader = readers[static_cast<std::size_t>(i) % std::size(readers)];
        const std::string bytes = generated_bytes(rng);
        write_file(reader.name, bytes);
        Files files;
        try {
            reader.read(files);
            ++successes;
        } catch (const RunError& e) {
            ++errors;
            // These are small regular files that open without trouble, so running out of bytes is
            // the one error accepted.
            EXPECT_TRUE(e.code == err::read_past_end) << reader.name << ": error " << error_text(e);
        } catch (const std::exception& e) {
            ADD_FAILURE() << reader.name << ": " << e.what() << " on file " << i;
        }
    }
    // Both ways out were taken, so the files reached past the open.
    EXPECT_GT(errors, 100);
    // Without the two counts, a generator whose files all failed, or all passed, would go
    // unnoticed.
    EXPECT_GT(successes, 100);
}

// Mixes the four operations on one open file, as the readers above do not, so each has to start
// from wherever the one before it stopped.
TEST(GeneratedFiles, FieldsLinesAndTheEndInAnyOrder) {
    testing::TempFolder folder;
    std::mt19937 rng(1991);
    std::uniform_int_distribution<int> op(0, 3);
    for (int i = 0; i < 2000; ++i) {
        write_file("DATOS.TXT", generated_bytes(rng));
        Files files;
        files.open_read("DATOS.TXT", 1_loc);
        try {
            for (int k = 0; k < 40; ++k) {
                switch (op(rng)) {
                    case 0: EXPECT_LE(files.read_text_field(2_loc).size(), 255u); break;
                    // Digits with an exponent can spell a number beyond the range of a float. It
                    // must come back finite, and not as an error either, since the catch below
                    // accepts only the end of the file.
                    case 1: EXPECT_TRUE(std::isfinite(files.read_number_field(2_loc))); break;
                    case 2: EXPECT_LE(files.read_line(2_loc).size(), 255u); break;
                    // The answer is not compared. The call is here because asking must neither
                    // throw nor upset the reads after it.
                    case 3: files.at_end(); break;
                }
            }
        } catch (const RunError& e) {
            EXPECT_EQ(e.code, err::read_past_end);
            EXPECT_TRUE(files.at_end()) << "only the end stops a read";
        }
    }
}

}  // namespace
}  // namespace korva
