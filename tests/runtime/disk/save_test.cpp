// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// What a save does to the disk: the file it replaces keeps its mode, owner and
// links, a file that may not be written is left alone, one temporary file at
// most is ever left behind, and a save killed at any moment leaves the old or
// the new file whole.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "records/configuration.hpp"
#include "records/lesson_file.hpp"
#include "runtime/base/error.hpp"
#include "runtime/disk/file_system.hpp"
#include "runtime/disk/files.hpp"
#include "support/bounded_child.hpp"
#include "support/run_error.hpp"
#include "support/temp_folder.hpp"

namespace korva {
namespace {

using testing::names_in;
using testing::read_file;
using testing::write_file;

using testing::error_of;

// The two ways to save: from empty, or after the file's bytes.
struct Way {
    // Used only in the messages of failed checks.
    const char* name;
    // The type of this pointer picks the open_append that takes a name and a location, not the one
    // that also takes a cap.
    void (Files::*open)(std::string_view, Location);
    const char* result_after_old;  // what "viejo\r\n" becomes with "nuevo" written
};
const Way ways[] = {
    {"write", &Files::open_write, "nuevo\r\n"},
    {"append", &Files::open_append, "viejo\r\nnuevo\r\n"},
};

// A whole save, from the open to the commit at the close. An error leaves through the caller, and
// the destructor of `files` then drops what was written.
void save(const Way& way, const std::string& name, const std::string& text = "nuevo") {
    Files files;
    (files.*way.open)(name, 1_loc);
    files.write_text_item(text, 2_loc);
    files.close_all(3_loc);
}

// How many temporary files of saves of `file` stand in `folder`.
std::size_t temporaries_of(const std::filesystem::path& folder, const std::string& file) {
    // Asks the file system code which names are temporary, so the tests need not know how such a
    // name is built.
    std::size_t n = 0;
    for (const auto& name : names_in(folder)) n += file_system::is_temporary_of(name, file) ? 1 : 0;
    return n;
}

// Runs `body` as an ordinary user (nobody) when the tests run as root, with
// the current folder and `more` given to that user; as it is otherwise.
std::string as_ordinary_user(const std::function<std::string()>& body, const std::vector<std::string>& more = {}) {
    // Without root there is nobody else to become, so the body runs in this very process.
    if (::geteuid() != 0) return body();
    for (std::string path : more) {
        if (::chown(path.c_str(), 65534, 65534) != 0) return "cannot give " + path + " away";
    }
    // The user must own the folder to make and rename files in it, and only root can give it away,
    // so this comes before the change of user.
    if (::chown(".", 65534, 65534) != 0) return "cannot give the folder away";
    // A process that has given up root cannot take it back, so the change is made in a child and
    // the tests after this one stay root.
    testing::ChildOutcome outcome = testing::run_bounded(
        [&] {
            // The group goes first: once the user id is no longer root's, the process may not
            // change its group.
            if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
                return std::string("cannot become another user");
            return body();
        },
        std::chrono::seconds(5), 256 * 1024);
    // The prefix keeps a child that was stopped or crashed from passing for the body's own answer.
    return outcome.finished ? outcome.report : "child: " + outcome.report;
}

// Looks at a link itself, not its target. If the name does not exist, the zeroed struct gives 0,
// which is no file type.
mode_t mode_of(const char* path) {
    struct stat st {};
    ::lstat(path, &st);
    return st.st_mode;
}

TEST(Save, KeepsTheModeOfTheFileItReplaces) {
    for (const Way& way : ways) {
        // A new file would get its mode through the umask, and 022 would turn 0660 into 0640, so
        // these modes survive only if the save sets them on the new file itself.
        for (mode_t mode : {0600, 0640, 0604, 0660, 0700, 0222}) {
            testing::TempFolder folder;
            write_file("alumno.dat", "viejo\r\n");
            ASSERT_EQ(::chmod("alumno.dat", mode), 0);
            if (mode == 0222 && ::geteuid() != 0) continue;  // cannot be read back to append
            save(way, "alumno.dat");
            // The mask takes in the set-id and sticky bits, so a save that added one of them would
            // fail too. The mode is checked before the chmod below, which is there to make the
            // file readable for the last check.
            EXPECT_EQ(mode_of("alumno.dat") & 07777, mode) << way.name << " " << std::oct << mode;
            ::chmod("alumno.dat", 0600);
            EXPECT_EQ(read_file("alumno.dat"), way.result_after_old) << way.name;
        }
    }
}

TEST(Save, RootKeepsTheOwnerOfTheFileItReplaces) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    for (const Way& way : ways) {
        testing::TempFolder folder;
        write_file("mecgraph.ser", "viejo\r\n");
        // The ids need no account on the machine. Since the save runs as root, a new file would
        // belong to root unless the save hands it over.
        ASSERT_EQ(::chown("mecgraph.ser", 1234, 5678), 0);
        ASSERT_EQ(::chmod("mecgraph.ser", 0640), 0);
        save(way, "mecgraph.ser");
        struct stat st {};
        ASSERT_EQ(::stat("mecgraph.ser", &st), 0);
        EXPECT_EQ(st.st_uid, 1234u) << way.name;
        EXPECT_EQ(st.st_gid, 5678u) << way.name;
        EXPECT_EQ(st.st_mode & 07777, 0640u) << way.name;
        EXPECT_EQ(read_file("mecgraph.ser"), way.result_after_old) << way.name;
    }
}

TEST(Save, AFileWithoutWritePermissionIsWriteProtectedAndLeftAlone) {
    for (const Way& way : ways) {
        // None of these modes has a write bit for anyone. Root could write such a file all the
        // same, so the error has to come from looking at the mode and not from a failed open.
        for (mode_t mode : {0444, 0400, 0555, 0000}) {
            testing::TempFolder folder;
            write_file("alumno.dat", "viejo\r\n");
            ASSERT_EQ(::chmod("alumno.dat", mode), 0);
            Files files;
            // An append would have to read the old file as well, yet mode 0000 gives the same
            // error 70 in both ways, at the location of the open.
            EXPECT_EQ(error_of([&] { (files.*way.open)("alumno.dat", 88_loc); }), "70@88")
                << way.name << " " << std::oct << mode;
            EXPECT_EQ(mode_of("alumno.dat") & 07777, mode);
            ::chmod("alumno.dat", 0600);
            EXPECT_EQ(read_file("alumno.dat"), "viejo\r\n");
            EXPECT_EQ(names_in(folder.path), std::set<std::string>{"alumno.dat"});
        }
    }
}

// The file may be written by its owner, so it is not write-protected (70). The user who saves is
// someone else, which gives 75.
TEST(Save, AnotherUsersFileIsAnAccessError) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    for (const Way& way : ways) {
        testing::TempFolder folder;
        // Anyone may make and rename files in this folder, so the save could replace the file as
        // far as the folder goes. The refusal has to come from the file's own permissions.
        ASSERT_EQ(::chmod(folder.path.c_str(), 0777), 0);
        write_file("alumno.dat", "viejo\r\n");
        ASSERT_EQ(::chmod("alumno.dat", 0644), 0);
        testing::ChildOutcome outcome = testing::run_bounded(
            [&] {
                if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
                    return std::string("cannot become another user");
                Files files;
                return error_of([&] { (files.*way.open)("alumno.dat", 9_loc); });
            },
            std::chrono::seconds(5), 256 * 1024);
        ASSERT_TRUE(outcome.finished) << outcome.report;
        EXPECT_EQ(outcome.report, "75@9") << way.name;
        EXPECT_EQ(read_file("alumno.dat"), "viejo\r\n");
        // The refused save has left no temporary file, though the folder would have let it.
        EXPECT_EQ(names_in(folder.path), std::set<std::string>{"alumno.dat"});
    }
}

TEST(Save, OnlyARegularFileIsReplaced) {
    const struct {
        const char* what;
        // A false answer skips the kind, as for the device, which an ordinary user may not make.
        std::function<bool()> make;  // false: this machine cannot make it
    } kinds[] = {
        {"fifo", [] { return ::mkfifo("CURSO.INF", 0644) == 0; }},
        {"folder", [] { return ::mkdir("CURSO.INF", 0755) == 0; }},
        {"symlink to a fifo", [] { return ::mkfifo("tubo", 0644) == 0 && ::symlink("tubo", "CURSO.INF") == 0; }},
        {"symlink to a folder", [] { return ::mkdir("sub", 0755) == 0 && ::symlink("sub", "CURSO.INF") == 0; }},
        {"character device", [] { return ::mknod("CURSO.INF", S_IFCHR | 0666, makedev(1, 3)) == 0; }},
    };
    for (const Way& way : ways) {
        for (const auto& kind : kinds) {
            testing::TempFolder folder;
            if (!kind.make()) continue;
            // Taken after `make`, because the links come with a second name, their target.
            const auto before = names_in(folder.path);
            const mode_t type = mode_of("CURSO.INF") & S_IFMT;
            // Opening a fifo can wait for its other end without limit. In a child, that ends as a
            // failed check and not as a test run that hangs.
            testing::ChildOutcome outcome = testing::run_bounded(
                [&] {
                    Files files;
                    return error_of([&] { (files.*way.open)("CURSO.INF", 5_loc); });
                },
                std::chrono::seconds(5), 256 * 1024);
            ASSERT_TRUE(outcome.finished) << kind.what << ": " << outcome.report;
            EXPECT_EQ(outcome.report, "75@5") << way.name << " " << kind.what;
            // The name still stands for the same type of file, seen without following a link, so
            // nothing regular was put in its place.
            EXPECT_EQ(mode_of("CURSO.INF") & S_IFMT, type) << kind.what;
            EXPECT_EQ(names_in(folder.path), before) << kind.what;
        }
    }
}

TEST(Save, ASymlinkIsWrittenThroughAndStaysALink) {
    const struct {
        const char* what;
        // A relative target counts from the folder of the link and not from the current one:
        // "sub/enlace" leads to "real.ser" beside it, which is sub/real.ser.
        std::vector<std::pair<std::string, std::string>> links;  // name -> target, made in order
        std::string file;                                         // the file finally written
        std::string old;                                          // its content before ("" none)
    } cases[] = {
        {"relative link", {{"mecgraph.ser", "real.ser"}}, "real.ser", "viejo\r\n"},
        {"link into a folder", {{"mecgraph.ser", "sub/real.ser"}}, "sub/real.ser", "viejo\r\n"},
        {"link of a link", {{"sub/enlace", "real.ser"}, {"mecgraph.ser", "sub/enlace"}}, "sub/real.ser", "viejo\r\n"},
        {"dangling link", {{"mecgraph.ser", "sub/nuevo.ser"}}, "sub/nuevo.ser", ""},
        {"absolute link", {{"mecgraph.ser", "@/sub/real.ser"}}, "sub/real.ser", "viejo\r\n"},
    };
    for (const Way& way : ways) {
        for (const auto& c : cases) {
            testing::TempFolder folder;
            ASSERT_EQ(::mkdir("sub", 0755), 0);
            if (!c.old.empty()) write_file(c.file, c.old);
            // (When the links are made by root in root's folder, root may follow them.)
            for (auto [name, target] : c.links) {
                // The "@" stands for the folder's absolute path, known only once the folder is
                // made. The loop works on copies, so the table keeps its "@" for the second way.
                if (target[0] == '@') target = folder.path.string() + target.substr(1);
                ASSERT_EQ(::symlink(target.c_str(), name.c_str()), 0);
            }
            const std::string file_folder = c.file.find('/') == std::string::npos ? "." : "sub";
            // For "sub/real.ser" the name starts at 4. Without a slash, rfind gives npos, and npos
            // + 1 wraps to 0, so the whole name is taken.
            const std::string file_name = c.file.substr(c.file.rfind('/') + 1);
            auto save_through = [&] {
                Files files;
                (files.*way.open)("mecgraph.ser", 1_loc);
                files.write_text_item("nuevo", 2_loc);
                // Mid-way the new bytes are in the target's folder, not beside the link.
                EXPECT_EQ(temporaries_of(file_folder, file_name), 1u) << way.name << " " << c.what;
                EXPECT_EQ(read_file(c.file), c.old) << c.what;
                files.close_all(3_loc);
                return std::string("saved");
            };
            // Root makes nothing through a link: the dangling link is saved
            // through as an ordinary user does it.
            if (c.old.empty()) {
                // The user is given "sub" as well, since the temporary file and the new file are
                // both made there.
                EXPECT_EQ(as_ordinary_user(save_through, {"sub"}), "saved") << way.name << " " << c.what;
            } else {
                save_through();
            }
            EXPECT_TRUE(S_ISLNK(mode_of("mecgraph.ser"))) << way.name << " " << c.what;
            // The new text stands alone after a plain write, and after an append when there was
            // nothing before it.
            EXPECT_EQ(read_file(c.file), c.old.empty() || way.open == &Files::open_write ? "nuevo\r\n"
                                                                                       : c.old + "nuevo\r\n")
                << way.name << " " << c.what;
            for (const auto& n : names_in(folder.path)) EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
            for (const auto& n : names_in("sub")) EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
        }
    }
}

TEST(Save, AStaleTemporaryFileIsRemovedAndNeverWrittenThrough) {
    for (const Way& way : ways) {
        // Left by a save that was killed: by this build (under a name of its
        // own, no longer locked), and by an earlier one (".NAME.tmp", older
        // than any save takes).
        for (const char* left : {".alumno.dat.0123abcd.tmp", ".alumno.dat.tmp"}) {
            testing::TempFolder folder;
            write_file("alumno.dat", "viejo\r\n");
            // The text is a half-written save. If the new save went on from this file, "a medias"
            // would turn up in the result.
            write_file(left, "a medias");
            // Sets both the access and the modification time an hour back, which makes the file
            // older than a save still at work could have left it.
            const struct timespec long_ago[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, left, long_ago, 0), 0);
            save(way, "alumno.dat");
            EXPECT_EQ(names_in(folder.path), std::set<std::string>{"alumno.dat"}) << way.name << " " << left;
            EXPECT_EQ(read_file("alumno.dat"), way.result_after_old) << way.name;
        }
        // Planted as a link to another file: that file is not touched.
        {
            testing::TempFolder folder;
            write_file("alumno.dat", "viejo\r\n");
            write_file("otro", "otro\r\n");
            // A save that opened this name for writing would follow the link and empty "otro". The
            // link itself has to go and its target has to stay.
            ASSERT_EQ(::symlink("otro", ".alumno.dat.tmp"), 0);
            save(way, "alumno.dat");
            EXPECT_EQ(read_file("otro"), "otro\r\n") << way.name;
            // The extra parentheses are for the macro, which would split its arguments at the
            // comma inside the braces.
            EXPECT_EQ(names_in(folder.path), (std::set<std::string>{"alumno.dat", "otro"})) << way.name;
            EXPECT_EQ(read_file("alumno.dat"), way.result_after_old) << way.name;
        }
    }
}

TEST(Append, AddsAfterEveryEarlierByteAndCommitsAtClose) {
    const struct {
        const char* what;
        // nullopt means that there is no file, which is not the same as a file that is empty.
        std::optional<std::string> old;
    } cases[] = {
        {"missing file", std::nullopt},
        {"empty file", ""},
        {"lines", "01-03-26\r\nL1\r\n"},
        {"no final line end", "sin fin"},
        {"NUL and Ctrl-Z bytes", std::string("a\0b\x1a" "c", 5)},
    };
    // An append joins on at the very last byte and adds no line end of its own: "sin fin" becomes
    // "sin fin07-03-26". A Ctrl-Z stops the readers, but the bytes from it on are kept. That old
    // text is given with its length of 5, or it would end at the NUL.
    for (const auto& c : cases) {
        testing::TempFolder folder;
        if (c.old) write_file("CURSO.INF", *c.old);
        Files files;
        files.open_append("CURSO.INF", 1_loc);
        files.write_text_item("07-03-26", 2_loc);
        files.write_number_item(120, 3_loc);
        if (c.old) {
            EXPECT_EQ(read_file("CURSO.INF"), *c.old) << c.what << ": changed before the close";
        }
        files.close_all(4_loc);
        // A missing file counts as empty, so an append to it leaves just the two new items.
        EXPECT_EQ(read_file("CURSO.INF"), c.old.value_or("") + "07-03-26\r\n 120 \r\n") << c.what;
        EXPECT_EQ(names_in(folder.path), std::set<std::string>{"CURSO.INF"}) << c.what;
    }
}

TEST(Append, AnAbandonedAppendLeavesTheOldFile) {
    testing::TempFolder folder;
    write_file("CURSO.INF", "viejo\r\n");
    {
        Files files;
        files.open_append("CURSO.INF", 1_loc);
        files.write_text_item("nuevo", 2_loc);
    }  // destroyed without a close, as after a failure
    EXPECT_EQ(read_file("CURSO.INF"), "viejo\r\n");
    EXPECT_EQ(names_in(folder.path), std::set<std::string>{"CURSO.INF"});
}

TEST(Append, AFileAboveItsCapIsRefused) {
    testing::TempFolder folder;
    int fd = ::open("CURSO.INF", O_WRONLY | O_CREAT, 0644);
    ASSERT_NE(fd, -1);
    // One byte too many, made by setting the size without writing any data.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(lesson_file_read_cap) + 1), 0);
    ::close(fd);
    Files files;
    // The three-argument open sets the limit. Error 7 comes from the open itself, before anything
    // is written, and leaves no temporary file.
    EXPECT_EQ(error_of([&] { files.open_append("CURSO.INF", 6_loc, lesson_file_read_cap); }), "7@6");
    EXPECT_EQ(names_in(folder.path), std::set<std::string>{"CURSO.INF"});
}

// ---- saves killed at random moments --------------------------------------------

// Runs `work` in a loop in a child, kills it with SIGKILL after a random time,
// and calls `check` on what it left; `rounds` times.
void kill_during(int rounds, const std::function<void(int)>& work, const std::function<void(int round)>& check) {
    // The seed fixes the delays, from 0 to 6 ms, but not where in a save the kill falls, which
    // depends on the machine. That is why many rounds are run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> delay_us(0, 6000);
    for (int round = 0; round < rounds; ++round) {
        pid_t pid = ::fork();
        if (pid == 0) {
            // The loop has no end, so the child keeps saving until it is killed. SIGKILL cannot be
            // caught, and no destructor gets to remove the temporary file.
            for (int i = 0;; ++i) work(i);
        }
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ::kill(pid, SIGKILL);
        // Waiting makes sure the child is gone, and its open files and locks with it, before
        // `check` looks at the folder.
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";
        check(round);
        // A failed assertion inside `check` returns from `check` only, so the rounds are stopped
        // here.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

Configuration configuration(const std::string& monitor, float penalty) {
    Configuration c;
    c.adapter = "S";
    c.error_penalty = penalty;
    // Makes the file longer, and at 250 characters still fits the 255 of one read, so it comes
    // back in one piece.
    c.reserved_text = std::string(250, 'r');
    c.error_message = 20;
    c.monitor_mode = monitor;
    return c;
}

TEST(KilledSave, TheSettingsAreAlwaysTheOldOrTheNewAndOneTemporaryAtMost) {
    testing::TempFolder folder;
    // The two differ in both the mode and the penalty, so a file put together from parts of each
    // would match neither.
    const Configuration a = configuration("C", 10), b = configuration("M", 55);
    {
        // The first save ends before any child starts, so there is a whole file to find even if a
        // kill comes before the first commit.
        Files files;
        save_configuration(a, files);
    }
    const std::string old_bytes = read_file("mecgraph.ser");
    int with_temporary = 0;
    kill_during(
        100,
        [&](int i) {
            Files files;
            // The first turn saves `b`, so each child begins with a change from the `a` saved at
            // the start.
            save_configuration(i % 2 ? a : b, files);
        },
        [&](int round) {
            auto names = names_in(folder.path);
            // The folder is not emptied between rounds. At most two names after each of 100 kills
            // means that later saves remove what earlier ones left.
            ASSERT_LE(names.size(), 2u) << "round " << round;
            if (names.size() == 2) {
                ASSERT_EQ(temporaries_of(folder.path, "mecgraph.ser"), 1u) << "round " << round;
                ++with_temporary;
            }
            Files files;
            Configuration read;
            // A file cut short would already fail here, since the loader raises an error when the
            // fields run out.
            load_configuration(read, files);
            ASSERT_TRUE((read.monitor_mode == "C" && read.error_penalty == 10) ||
                        (read.monitor_mode == "M" && read.error_penalty == 55))
                << "round " << round;
            ASSERT_EQ(read.reserved_text, a.reserved_text);
        });
    // If no kill had left a temporary file, the checks above would have passed without ever
    // meeting an interrupted save.
    EXPECT_GT(with_temporary, 0) << "no kill fell inside a save";
    // The next save takes the place of what a killed one left.
    Files files;
    save_configuration(a, files);
    EXPECT_EQ(names_in(folder.path), std::set<std::string>{"mecgraph.ser"});
    EXPECT_EQ(read_file("mecgraph.ser"), old_bytes);
}

TEST(KilledSave, AnAppendAddsWholeRecordsOrNothing) {
    testing::TempFolder folder;
    const std::string first = "01-03-26\r\nL1\r\n";
    // A record is 10 + 2000 + 2 = 2012 bytes, after the 14 of `first`. Three whole appends leave
    // 14 + 6036 bytes, and 6036 divides by 2012 without remainder, while half a record would not.
    const std::string record = "07-03-26\r\n" + std::string(2000, 'x') + "\r\n";
    write_file("CURSO.INF", first);
    kill_during(
        60,
        [&](int) {
            Files files;
            files.open_append("CURSO.INF", 1_loc);
            // Both items belong to one open and one close, so they reach the file together or not
            // at all.
            files.write_text_item("07-03-26", 2_loc);
            files.write_text_item(std::string(2000, 'x'), 2_loc);
            files.close_all(3_loc);
        },
        [&](int round) {
            auto names = names_in(folder.path);
            ASSERT_LE(names.size(), 2u) << "round " << round;
            if (names.size() == 2) {
                ASSERT_EQ(temporaries_of(folder.path, "CURSO.INF"), 1u) << "round " << round;
            }
            std::string bytes = read_file("CURSO.INF");
            // This comes before the subtraction below: a file shorter than `first` fails here, and
            // the unsigned difference cannot wrap.
            ASSERT_EQ(bytes.compare(0, first.size(), first), 0) << "round " << round;
            ASSERT_EQ((bytes.size() - first.size()) % record.size(), 0u) << "round " << round;
            // The length alone would not show a damaged record, so each one is compared byte by
            // byte.
            for (std::size_t at = first.size(); at < bytes.size(); at += record.size())
                ASSERT_EQ(bytes.compare(at, record.size(), record), 0) << "round " << round;
            // Start the next round from the first record again, so the file stays small.
            write_file("CURSO.INF", first);
        });
}

}  // namespace
}  // namespace korva
