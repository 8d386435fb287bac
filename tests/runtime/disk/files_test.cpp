// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/disk/files.hpp"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/base/cp437.hpp"
#include "runtime/base/error.hpp"
#include "support/run_error.hpp"
#include "support/temp_folder.hpp"

namespace korva {
namespace {

using testing::names_in;
using testing::read_file;
using testing::write_file;

// ---- writing -------------------------------------------------------------

using Item = std::variant<std::string, float>;

// The items go out in order through one open file, a string as text and a float as a number, and
// `bytes` is the whole file they must leave.
struct WriteCase {
    const char* name;
    std::vector<Item> items;
    std::string bytes;
};

// A text item is its own bytes and CR LF. A number has a blank on each side, with the minus sign
// in place of the leading one: 10 gives " 10 ", -2.5 gives "-2.5 ". An empty text still writes its
// CR LF, which is the bare line in the settings case.
TEST(FilesWrite, ItemsEndInCrLf) {
    const WriteCase cases[] = {
        {"zero", {0.0f}, " 0 \r\n"},
        {"text", {std::string("Ana")}, "Ana\r\n"},
        {"negative", {-2.5f}, "-2.5 \r\n"},
        {"empty text", {std::string()}, "\r\n"},
        {"settings",
         {std::string("S"), 10.0f, 0.0f, std::string(), 20.0f, std::string("C")},
         "S\r\n 10 \r\n 0 \r\n\r\n 20 \r\nC\r\n"},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        Files files;
        files.open_write("OUT.TXT", 1_loc);
        for (const auto& item : c.items) {
            // get_if gives null when the item holds a float, so the other branch can take the
            // float without asking again.
            if (auto* text = std::get_if<std::string>(&item))
                files.write_text_item(*text, 2_loc);
            else
                files.write_number_item(std::get<float>(item), 3_loc);
        }
        // The new bytes appear under the file's name only at the close, so the file is read back
        // after it.
        files.close_all(4_loc);
        EXPECT_EQ(read_file("OUT.TXT"), c.bytes) << c.name;
    }
    // The six items take 3 + 6 + 5 + 2 + 6 + 3 = 25 bytes, the empty text counting for its CR LF
    // alone.
    EXPECT_EQ(std::string("S\r\n 10 \r\n 0 \r\n\r\n 20 \r\nC\r\n").size(), 25u);
}

TEST(FilesWrite, NameIsCodePage437AndFileGetsOrdinaryPermissions) {
    testing::TempFolder folder;
    // The mask belongs to the whole process and decides the mode of a new file: 0666 without 022
    // is 0644. Fixing it keeps the result the same under any shell, and the old mask is put back
    // once the file is closed.
    mode_t old_mask = ::umask(022);
    Files files;
    files.open_write("AÑO.TXT"_cp, 1_loc);
    files.write_text_item("x", 1_loc);
    files.close_all(1_loc);
    ::umask(old_mask);
    struct stat st {};
    ASSERT_EQ(::stat("AÑO.TXT", &st), 0);  // UTF-8 on the disk
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // A single name in the folder also shows that the temporary file of the save is gone.
    EXPECT_EQ(names_in(folder.path), std::set<std::string>{"AÑO.TXT"});
}

// ---- reading -------------------------------------------------------------

// Operations: T text field, N number field (printed with %g), L line,
// E at_end ("end" / "more").
struct ReadCase {
    // Each letter of `ops` gives one entry of `results`, so the two are of equal length.
    const char* name;
    std::string content;
    std::string ops;
    std::vector<std::string> results;
};

// Runs the reads in order on a file already open and gathers what each returns. A read that fails
// throws out of here with location 9, and the results so far are lost with it. A letter other than
// the four adds nothing.
std::vector<std::string> run_reads(Files& files, const std::string& ops) {
    std::vector<std::string> out;
    for (char op : ops) {
        switch (op) {
            case 'T': out.push_back(files.read_text_field(9_loc)); break;
            case 'L': out.push_back(files.read_line(9_loc)); break;
            case 'E': out.push_back(files.at_end() ? "end" : "more"); break;
            case 'N': {
                char buf[32];
                // %g drops the trailing zeros, so 10 compares as "10" and 2.5 as "2.5".
                std::snprintf(buf, sizeof buf, "%g", static_cast<double>(files.read_number_field(9_loc)));
                out.push_back(buf);
                break;
            }
        }
    }
    return out;
}

TEST(FilesRead, FieldsAndLines) {
    const std::string x300(300, 'x');
    // A piece stops at 255 characters and leaves the rest of its line for the next read: 300 x's
    // come as 255, then 45. When exactly 255 precede the CR LF, that same read takes the line end
    // too, or an empty field would come before "z". A bare LF ends a field but stays inside a
    // line. The \x1a literals are split because a following "d" or "c" would be read as one more
    // hex digit.
    const ReadCase cases[] = {
        {"leading blanks skipped", std::string("  Ana Pérez\r\n"_cp), "TE",
         {std::string("Ana Pérez"_cp), "end"}},
        {"comma separates", "a,b\r\n", "TTE", {"a", "b", "end"}},
        {"quoted field holds a comma", "\"x, y\" , z\r\n", "TTE", {"x, y", "z", "end"}},
        {"trailing blanks kept", "ab  \r\n", "T", {"ab  "}},
        {"long line cut at 255", x300 + "\r\nnext\r\n", "TTTE", {x300.substr(0, 255), x300.substr(255), "next", "end"}},
        {"long line read as lines", x300 + "\r\nnext\r\n", "LLLE", {x300.substr(0, 255), x300.substr(255), "next", "end"}},
        {"255 exactly keeps its line end", std::string(255, 'y') + "\r\nz\r\n", "TT", {std::string(255, 'y'), "z"}},
        {"ctrl-z is the end", "uno\r\n\x1a" "dos\r\n", "TE", {"uno", "end"}},
        {"ctrl-z ends a field", "ab\x1a" "cd", "TE", {"ab", "end"}},
        {"last line without CR LF", "uno\r\ndos", "LLE", {"uno", "dos", "end"}},
        {"last field without CR LF", "uno\r\ndos", "TTE", {"uno", "dos", "end"}},
        {"empty line is an empty field", "\r\nx\r\n", "TTE", {"", "x", "end"}},
        {"bare LF ends a field", "a\nb\r\n", "TTE", {"a", "b", "end"}},
        {"line runs to CR only", "a\nb\r\nc", "LL", {"a\nb", "c"}},
        {"CR alone ends a line", "a\rb\r", "LLE", {"a", "b", "end"}},
        {"number lines then empty text", " 10 \r\n 0 \r\n\r\nC\r\n", "NNTTE", {"10", "0", "", "C", "end"}},
        {"numbers on one line", "1, 2.5 ,-3\r\n", "NNNE", {"1", "2.5", "-3", "end"}},
        {"non-numeric number is 0", "abc\r\nz\r\n", "NT", {"0", "z"}},
        {"settings file", "S\r\n 10 \r\n 0 \r\n\r\n 20 \r\nC\r\n", "TNNTNTE", {"S", "10", "0", "", "20", "C", "end"}},
        {"empty file", "", "E", {"end"}},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        write_file("IN.TXT", c.content);
        Files files;
        files.open_read("IN.TXT", 1_loc);
        // The operations need not use up the file. Only the cases that finish with E also check
        // that nothing is left.
        EXPECT_EQ(run_reads(files, c.ops), c.results) << c.name;
    }
}

// The end mark counts as the end even with bytes after it, and blanks alone are no field. A number
// read passes over an empty line to look for its number, so the second N on " 5 \r\n\r\n" fails,
// where a text read would return an empty field.
TEST(FilesRead, ReadingPastTheEndIsError62AtTheCallersLocation) {
    const struct {
        std::string content;
        std::string before;  // reads that succeed
        char failing;
    } cases[] = {
        {"", "", 'T'}, {"", "", 'N'}, {"", "", 'L'}, {"a\r\n", "T", 'T'}, {"a\r\n", "L", 'L'},
        {" 5 \r\n\r\n", "N", 'N'}, {"a\x1a" "b", "T", 'T'}, {"   ", "", 'T'},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        write_file("IN.TXT", c.content);
        Files files;
        files.open_read("IN.TXT", 1_loc);
        // These reads stand outside the try, so an error in one of them is not taken for the
        // expected one. They also carry location 9, not 4711.
        run_reads(files, c.before);
        try {
            if (c.failing == 'T') files.read_text_field(4711_loc);
            if (c.failing == 'N') files.read_number_field(4711_loc);
            if (c.failing == 'L') files.read_line(4711_loc);
            ADD_FAILURE() << "no error reading " << c.failing << " from \"" << c.content << "\"";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code, err::read_past_end);
            EXPECT_EQ(e.location, 4711_loc);
        }
    }
}

TEST(FilesRead, MissingFileIsError53) {
    testing::TempFolder folder;
    Files files;
    try {
        files.open_read("NOESTA.TXT", 321_loc);
        FAIL() << "opened a missing file";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, err::file_not_found);
        EXPECT_EQ(e.location, 321_loc);
    }
    // After a failed open the object answers as one with nothing to read, so a loop that runs
    // until at_end stops at once.
    EXPECT_TRUE(files.at_end());
}

// Error 52 is for a read or write with no file open, 54 for one that does not fit the way the file
// was opened. The opens that prepare a case stand at location 1 and the misuse at 8, so the
// location tells which of them raised the error.
TEST(Files, UsingFileOneTheWrongWay) {
    testing::TempFolder folder;
    write_file("IN.TXT", "a\r\n");
    const struct {
        const char* name;
        std::function<void(Files&)> use;
        int code;
    } cases[] = {
        {"read closed", [](Files& f) { f.read_line(8_loc); }, 52},
        {"write closed", [](Files& f) { f.write_text_item("a", 8_loc); }, 52},
        {"write while reading", [](Files& f) { f.open_read("IN.TXT", 1_loc); f.write_number_item(1, 8_loc); }, 54},
        {"read while writing", [](Files& f) { f.open_write("OUT.TXT", 1_loc); f.read_text_field(8_loc); }, 54},
    };
    for (const auto& c : cases) {
        Files files;
        try {
            c.use(files);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code, c.code) << c.name;
            EXPECT_EQ(e.location, 8_loc) << c.name;
        }
    }
}

// ---- committing ------------------------------------------------------------

TEST(FilesCommit, AnUncommittedWriteLeavesTheOldFileAndNoTemporary) {
    // Both ways must give the same result. The second does nothing itself and leaves the work to
    // the destructor at the end of the inner scope.
    const struct {
        const char* name;
        std::function<void(Files&)> abandon;
    } cases[] = {
        {"discard_all", [](Files& f) { f.discard_all(); }},
        {"destroyed while writing", [](Files&) {}},
    };
    const std::string old = "S\r\n 10 \r\n";
    for (const auto& c : cases) {
        testing::TempFolder folder;
        write_file("DATOS.TXT", old);
        {
            // The inner scope ends the object's life before the checks below, which need its
            // temporary file gone.
            Files files;
            files.open_write("DATOS.TXT", 1_loc);
            files.write_text_item("nuevo", 2_loc);
            // Mid-way the new content is somewhere else, never in the old file.
            EXPECT_EQ(read_file("DATOS.TXT"), old) << c.name;
            // The two names are the old file and the temporary one, which therefore stands in the
            // same folder.
            EXPECT_EQ(names_in(folder.path).size(), 2u) << c.name;
            c.abandon(files);
        }
        EXPECT_EQ(read_file("DATOS.TXT"), old) << c.name;
        EXPECT_EQ(names_in(folder.path), std::set<std::string>{"DATOS.TXT"}) << c.name;
    }
}

TEST(FilesCommit, CloseReplacesTheFileAndOpeningAnotherClosesTheFirst) {
    testing::TempFolder folder;
    write_file("DATOS.TXT", "viejo\r\n");
    Files files;
    files.open_write("DATOS.TXT", 1_loc);
    files.write_text_item("nuevo", 2_loc);
    // The commit has to come before the new open takes hold of the file, or the read below would
    // still find "viejo".
    files.open_read("DATOS.TXT", 3_loc);  // commits the file being written
    EXPECT_EQ(files.read_line(4_loc), "nuevo");
    EXPECT_TRUE(files.at_end());
    files.close_all(5_loc);
    // With no file open, at_end is true as well.
    EXPECT_TRUE(files.at_end());
    EXPECT_EQ(names_in(folder.path), std::set<std::string>{"DATOS.TXT"});
}

// ---- real file systems that fail -------------------------------------------

// Runs `body` in a child process with a private tmpfs (mounted with `options`)
// as its current folder; the body's report comes back as text. Returns false
// with a reason when this machine cannot make such a mount.
bool in_private_tmpfs(const std::string& options, const std::function<std::string(const std::string&)>& body,
                      std::string& report) {
    // Made before the fork, so the parent removes it. The child leaves through _exit, which runs
    // no destructors, and its mount goes away with its namespace.
    testing::TempFolder base;
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
        report = "no pipe";
        return false;
    }
    // The namespace, the mount and the change of folder are all made in the child, so the test
    // process and the tests after it keep their own view of the disk.
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_fds[0]);
        // Sends the whole text, going on after a short write, and ends the child, so no call to it
        // returns. The first letter tells the parent what follows: S is a reason to skip, R is the
        // body's report.
        auto send = [&](const std::string& text) {
            std::size_t done = 0;
            while (done < text.size()) {
                auto n = ::write(pipe_fds[1], text.data() + done, text.size() - done);
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            ::_exit(0);
        };
        // Root makes a mount namespace directly; anyone else may still get one
        // inside a user namespace of their own, with their ids mapped.
        if (::unshare(CLONE_NEWNS) != 0) {
            // Both ids are read before entering the user namespace, because until its maps are
            // written the calls would give the overflow id instead.
            uid_t uid = ::geteuid();
            gid_t gid = ::getegid();
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) send("Scannot make a mount namespace");
            // The kernel lets a process without privileges write gid_map only after setgroups is
            // denied, so this comes first. The map lines read id inside, id outside, count: "1000
            // 1000 1" keeps user 1000 as 1000.
            write_file("/proc/self/setgroups", "deny");
            write_file("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
            write_file("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
        }
        // Where mounts are shared, the tmpfs would otherwise spread to the namespace the child
        // came from.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) send("Scannot make mounts private");
        std::string dir = base.path.string();
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0)
            send(std::string("Scannot mount tmpfs: ") + std::strerror(errno));
        // Entering by path after the mount matters: a current folder chosen earlier would still be
        // the one beneath the tmpfs.
        if (::chdir(dir.c_str()) != 0) send("Scannot enter the tmpfs");
        std::string result;
        try {
            // An exception becomes part of an R report, so the comparison in the test fails on it
            // rather than skipping. It also must not climb into the child's copy of the test
            // runner.
            result = body(dir);
        } catch (const std::exception& e) {
            result = std::string("unexpected exception: ") + e.what();
        }
        send("R" + result);
    }
    ::close(pipe_fds[1]);
    // The read ends when no write end is open any more, which is why the parent closes its own
    // first. Reading before waiting keeps a child with a long report from blocking on a full pipe.
    std::string text;
    char buf[512];
    ssize_t n;
    while ((n = ::read(pipe_fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that died without a word counts as having run, so the test fails on the report
    // instead of being skipped.
    if (text.empty()) {
        report = "child ended without a report";
        return true;
    }
    report = text.substr(1);
    return text[0] == 'R';
}

using testing::error_of;

// The names come in sorted order, each with a semicolon after it, so a stray temporary file
// changes the text.
std::string contents_report(const std::string& dir) {
    std::string names;
    for (const auto& n : names_in(dir)) names += n + ";";
    return names;
}

// The file whose survival the tests check.
void save_old_file() {
    // Leaves "viejo\r\n" in the current folder, which inside the bodies below is the tmpfs.
    Files files;
    files.open_write("DATOS.TXT", 1_loc);
    files.write_text_item("viejo", 1_loc);
    files.close_all(1_loc);
}

TEST(FilesOnRealFileSystems, FullDiskIsError61AndTheOldFileSurvives) {
    std::string report;
    bool ran = in_private_tmpfs("size=64k", [](const std::string& dir) {
        save_old_file();
        // Fill the disk to the last byte.
        int fd = ::open("RELLENO", O_WRONLY | O_CREAT, 0644);
        std::string block(4096, 'r');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        Files files;
        files.open_write("DATOS.TXT", 10_loc);
        std::string failure = error_of([&] {
            // The items come to 100 * 202 = 20200 bytes, enough for the error to arise in a write,
            // at 77, without waiting for the close. The open at 10 passes, since an empty file
            // needs no data block.
            for (int i = 0; i < 100; ++i) files.write_text_item(std::string(200, 'n'), 77_loc);
        });
        // The unfinished save is dropped before the folder is listed, so the report shows only
        // what stays behind.
        files.discard_all();
        return failure + "|" + read_file("DATOS.TXT") + "|" + contents_report(dir);
    }, report);
    if (!ran) GTEST_SKIP() << report;
    EXPECT_EQ(report, "61@77|viejo\r\n|DATOS.TXT;RELLENO;");
}

TEST(FilesOnRealFileSystems, AnAppendOnAFullDiskIsError61AndTheOldFileSurvives) {
    std::string report;
    bool ran = in_private_tmpfs("size=64k", [](const std::string& dir) {
        // An old file of 20 KiB: its copy alone does not fit in what is left.
        {
            Files files;
            files.open_write("CURSO.INF", 1_loc);
            for (int i = 0; i < 100; ++i) files.write_text_item(std::string(200, 'v'), 1_loc);
            files.close_all(1_loc);
        }
        int fd = ::open("RELLENO", O_WRONLY | O_CREAT, 0644);
        std::string block(4096, 'r');
        // With 4 KiB blocks, 64 KiB is 16 of them. The old file takes 5 and this filler 7, so 4
        // are left: 16384 bytes for a copy that needs 20200.
        for (int i = 0; i < 7 && ::write(fd, block.data(), block.size()) > 0; ++i) {
        }
        ::close(fd);
        const std::string old = read_file("CURSO.INF");
        Files files;
        // The disk may fill while the old bytes are copied, in a write or at the close, so open,
        // writes and close share one error_of and only the "61@" of its result is compared.
        std::string failure = error_of([&] {
            files.open_append("CURSO.INF", 12_loc);
            for (int i = 0; i < 100; ++i) files.write_text_item(std::string(200, 'n'), 78_loc);
            files.close_all(79_loc);
        });
        files.discard_all();
        return failure.substr(0, 3) + "|" + (read_file("CURSO.INF") == old ? "old" : "changed") + "|" +
               contents_report(dir);
    }, report);
    if (!ran) GTEST_SKIP() << report;
    EXPECT_EQ(report, "61@|old|CURSO.INF;RELLENO;");
}

TEST(FilesOnRealFileSystems, ReadOnlyDiskIsError70AndTheOldFileSurvives) {
    std::string report;
    bool ran = in_private_tmpfs("size=64k", [](const std::string& dir) {
        save_old_file();
        // The old file has to be saved first, while the disk still takes writes, and closed, since
        // a remount to read-only is refused while a file is open for writing.
        if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string("remount failed");
        Files files;
        std::string failure = error_of([&] { files.open_write("DATOS.TXT", 88_loc); });
        // The same object is used again, which shows that a refused open_write leaves it able to
        // open another file.
        files.open_read("DATOS.TXT", 2_loc);
        return failure + "|" + files.read_line(3_loc) + "|" + contents_report(dir);
    }, report);
    if (!ran) GTEST_SKIP() << report;
    EXPECT_EQ(report, "70@88|viejo|DATOS.TXT;");
}

// ---- device time-outs ------------------------------------------------------

TEST(WithRetry, OnlyTimeoutsAreOfferedAndRetriedWhileTheHandlerAgrees) {
    // The successful call counts too: three failures make 4 calls and 3 offers. With one retry
    // granted, the first failure is offered and retried, the second is offered and refused, so 2
    // calls and 2 offers end in the error.
    const struct {
        const char* name;
        int code;           // error the operation raises
        int failures;       // how many times it raises before succeeding
        int handler_yes;    // how many retries the handler grants (-1: no handler)
        int expected_calls;
        int expected_offers;
        bool expect_error;
    } cases[] = {
        {"timeout retried until success", err::device_timeout, 3, 10, 4, 3, false},
        {"refusal rethrows", err::device_timeout, 3, 1, 2, 2, true},
        {"other codes never offered", err::disk_full, 1, 10, 1, 0, true},
        {"no handler: plain error", err::device_timeout, 1, -1, 1, 0, true},
        {"no failure", err::device_timeout, 0, 10, 1, 0, false},
    };
    for (const auto& c : cases) {
        int calls = 0, offers = 0;
        // Left empty when handler_yes is -1, and the error then comes out after the first call.
        TimeoutHandler handler;
        if (c.handler_yes >= 0)
            handler = [&](const RunError& e) {
                EXPECT_EQ(e.code, err::device_timeout);
                EXPECT_EQ(e.location, 606_loc);
                return ++offers <= c.handler_yes;
            };
        bool failed = false;
        try {
            int result = with_retry(handler, [&] {
                // `calls` goes up before the throw, so failed calls are counted as well.
                if (calls++ < c.failures) throw RunError(c.code, 606_loc);
                return 42;
            });
            EXPECT_EQ(result, 42) << c.name;
        } catch (const RunError& e) {
            failed = true;
            EXPECT_EQ(e.code, c.code) << c.name;
        }
        EXPECT_EQ(failed, c.expect_error) << c.name;
        EXPECT_EQ(calls, c.expected_calls) << c.name;
        EXPECT_EQ(offers, c.expected_offers) << c.name;
    }
}

}  // namespace
}  // namespace korva
