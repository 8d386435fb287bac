// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A disk shared with other programs and other users: a file another program
// is changing, whatever stands in the way of a temporary name, and root on a
// disk whose links someone else planted.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <thread>

#include "runtime/base/error.hpp"
#include "runtime/disk/files.hpp"
#include "support/bounded_child.hpp"
#include "support/lock_holder.hpp"
#include "support/run_error.hpp"
#include "support/temp_folder.hpp"
#include "runtime/base/error_texts.hpp"

namespace korva {
namespace {

using testing::names_in;
using testing::read_file;
using testing::write_file;

using testing::error_of;

using testing::LockHolder;

// Runs once for append and once for change, each against a lock held by another holder for the
// whole test. The expected "55@7" is the error number and the location passed to the open call, so
// the refusal has to come from opening, before anything is written.
TEST(FileInUse, ASaveWaitsAShortTimeForAnotherProgramsLockAndThenIsError55) {
    using clock = std::chrono::steady_clock;
    // The cases below pass their own wait of 300 ms to keep the test quick, so the default is
    // pinned here at compile time instead.
    static_assert(Files::default_lock_wait == std::chrono::seconds(2));
    for (bool append : {false, true}) {
        testing::TempFolder folder;
        write_file("mecgraph.ser", "viejo\r\n");
        LockHolder other("mecgraph.ser");
        ASSERT_TRUE(other.locked());
        Files files(std::chrono::milliseconds(300));
        auto started = clock::now();
        EXPECT_EQ(error_of([&] {
                      if (append) files.open_append("mecgraph.ser", 7_loc);
                      else files.open_change("mecgraph.ser", 7_loc, Files::default_read_cap);
                  }),
                  "55@7");
        auto waited = clock::now() - started;
        EXPECT_GE(waited, std::chrono::milliseconds(300));
        // The upper bound lies below the default wait of 2 s, so a Files that ignored the 300 ms
        // given to its constructor would fail here even though it passed the lower bound.
        EXPECT_LT(waited, std::chrono::milliseconds(1500));
        EXPECT_EQ(read_file("mecgraph.ser"), "viejo\r\n");
        // A refused open must not leave a temporary file beside the one it could not lock.
        EXPECT_EQ(names_in(folder.path), std::set<std::string>{"mecgraph.ser"});
    }
    EXPECT_EQ(error_texts(err::file_in_use).message, "FICHERO EN USO");
}

TEST(FileInUse, ALockLetGoWithinTheWaitLetsTheSaveThrough) {
    testing::TempFolder folder;
    write_file("CURSO.INF", "viejo\r\n");
    LockHolder other("CURSO.INF");
    ASSERT_TRUE(other.locked());
    // The lock goes after about 100 ms, well inside the 3000 ms wait, so the open below passes
    // only if it keeps trying rather than failing at the first refusal.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.release();
    });
    Files files(std::chrono::milliseconds(3000));
    EXPECT_EQ(error_of([&] {
                  files.open_append("CURSO.INF", 1_loc);
                  files.write_text_item("nuevo", 2_loc);
                  files.close_all(3_loc);
              }),
              "no error");
    // Joined before the thread object and the lock holder it refers to go out of scope; destroying
    // a joinable std::thread ends the program. The check above is an EXPECT, so a mismatch still
    // reaches this line.
    release.join();
    EXPECT_EQ(read_file("CURSO.INF"), "viejo\r\nnuevo\r\n");
}

TEST(FileInUse, AChangeReadsUnderTheLockAndAMissingFileLeavesNothingBehind) {
    testing::TempFolder folder;
    Files files;
    // False tells the caller that there was no file to read. The open still succeeds, and the
    // reader is at its end at once.
    EXPECT_FALSE(files.open_change("TECLAS.INF", 1_loc, Files::default_read_cap));
    EXPECT_TRUE(files.at_end());
    files.close_all(2_loc);  // nothing written: no file stays
    EXPECT_TRUE(names_in(folder.path).empty());
    write_file("TECLAS.INF", "uno\r\n");
    EXPECT_TRUE(files.open_change("TECLAS.INF", 1_loc, Files::default_read_cap));
    EXPECT_EQ(files.read_line(2_loc), "uno");
    // Turns the same open file from reading to writing. What was read is not carried over: the
    // file ends up holding only "dos", not "uno" followed by "dos".
    files.start_rewrite(3_loc);
    files.write_text_item("dos", 4_loc);
    files.close_all(5_loc);
    EXPECT_EQ(read_file("TECLAS.INF"), "dos\r\n");
}

// Each obstacle is a callback because it uses relative names and must be made inside the fresh
// folder of its own round, after the file to be saved is there.
TEST(TemporaryNames, WhateverStandsInTheWayOfATemporaryNameBlocksNoSave) {
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a folder under the earlier name", [] { std::filesystem::create_directory(".CURSO.INF.tmp"); }},
        {"a folder holding a file", [] {
             // With a file inside, the folder can be neither removed by a plain rmdir nor replaced
             // by renaming a file over it.
             std::filesystem::create_directory(".CURSO.INF.tmp");
             write_file(".CURSO.INF.tmp/dentro", "x");
         }},
        {"a young file under the earlier name", [] { write_file(".CURSO.INF.tmp", "de otro"); }},
        {"a fifo under the earlier name", [] { ::mkfifo(".CURSO.INF.tmp", 0644); }},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        write_file("CURSO.INF", "viejo\r\n");
        c.make();
        // Taken after the obstacle is made and with CURSO.INF already present, so an equal set
        // after the save means both that the obstacle is still there and that no new temporary
        // stayed.
        auto before = names_in(folder.path);
        Files files;
        EXPECT_EQ(error_of([&] {
                      files.open_append("CURSO.INF", 1_loc);
                      files.write_text_item("nuevo", 2_loc);
                      files.close_all(3_loc);
                  }),
                  "no error")
            << c.what;
        EXPECT_EQ(read_file("CURSO.INF"), "viejo\r\nnuevo\r\n") << c.what;
        EXPECT_EQ(names_in(folder.path), before) << c.what << ": what was there is left as it was";
    }
}

// ---- root on a disk someone else owns ------------------------------------------

constexpr uid_t student = 65534;  // nobody: the disk's owner

// ---- a commit of several files, and one a killed program left -------------------

constexpr std::string_view three_files[] = {"UNO.INF", "DOS.INF", "TRES.INF"};

// Builds a temporary name of the form the intent file lists: UNO.INF gives
// ".UNO.INF.0123abcd.tmp". The tests for interrupted commits accept it only beside the file whose
// name it contains.
std::string temp_of(const std::string& name) { return "." + name + ".0123abcd.tmp"; }

// Only UNO.INF exists beforehand, so one commit covers both replacing a file and creating two new
// ones.
TEST(CommitTogether, EveryFileIsReplacedAndNothingIsLeftBeside) {
    testing::TempFolder folder;
    write_file("UNO.INF", "viejo 1\r\n");
    Files a, b, c;
    Files* set[] = {&a, &b, &c};
    for (std::size_t i = 0; i < 3; ++i) {
        set[i]->open_change(three_files[i], 10_loc, Files::default_read_cap, false);
        set[i]->start_rewrite(11_loc);
        set[i]->write_text_item("nuevo " + std::to_string(i + 1), 12_loc);
    }
    Files::commit_together(set, 13_loc);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(read_file(std::string(three_files[i])), "nuevo " + std::to_string(i + 1) + "\r\n");
    EXPECT_EQ(names_in("."), (std::set<std::string>{"UNO.INF", "DOS.INF", "TRES.INF"}));
    // The answer none shows that a completed commit leaves no intent for a later start to act on.
    EXPECT_EQ(Files::finish_interrupted(three_files, 14_loc), Files::Interrupted::none);
}

// An intent is judged as a whole first: if it is cut short or names something not allowed, it is
// dropped and nothing is renamed. A valid one is finished entry by entry, so a temporary already
// renamed before the kill, or one that may not be used, does not stop the others.
TEST(CommitTogether, WhatAKilledCommitLeftIsFinishedOrDroppedAndNothingElseIsRenamed) {
    // The intent is a header line, pairs of final name and temporary name, and a closing FIN, all
    // ending in CR LF. Cutting the last 5 characters removes exactly "FIN\r\n": the pairs are all
    // still there, yet the intent counts as unfinished.
    const std::string whole = "KORVATEX 1\r\nUNO.INF\r\n" + temp_of("UNO.INF") + "\r\nDOS.INF\r\n" +
                              temp_of("DOS.INF") + "\r\nTRES.INF\r\n" + temp_of("TRES.INF") + "\r\nFIN\r\n";
    const struct {
        const char* what;
        std::string intent;
        // Runs after the common files and the intent are written, so it can rename or replace what
        // they set up.
        std::function<void()> also;  // more of what the killed program left, or planted
        Files::Interrupted result;
        std::string uno, dos;  // UNO.INF and DOS.INF after it
    } cases[] = {
        {"the intent whole", whole, [] {}, Files::Interrupted::finished, "nuevo", "nuevo"},
        {"killed after the first rename", whole,
         [] { std::filesystem::rename(temp_of("UNO.INF"), "UNO.INF"); }, Files::Interrupted::finished, "nuevo",
         "nuevo"},
        {"the intent cut short", whole.substr(0, whole.size() - 5), [] {}, Files::Interrupted::dropped, "viejo",
         "viejo"},
        {"an empty intent", "", [] {}, Files::Interrupted::dropped, "viejo", "viejo"},
        {"another file named", "KORVATEX 1\r\nmecgraph.ser\r\n.mecgraph.ser.0123abcd.tmp\r\nFIN\r\n",
         [] { write_file(".mecgraph.ser.0123abcd.tmp", "nuevo"); }, Files::Interrupted::dropped, "viejo", "viejo"},
        {"a path for a temporary", "KORVATEX 1\r\nUNO.INF\r\n../fuera\r\nFIN\r\n", [] {},
         Files::Interrupted::dropped, "viejo", "viejo"},
        {"another file's temporary", "KORVATEX 1\r\nUNO.INF\r\n" + temp_of("DOS.INF") + "\r\nFIN\r\n", [] {},
         Files::Interrupted::dropped, "viejo", "viejo"},
        {"a temporary with a second name", whole,
         [] {
             // The old temporary goes first because a hard link cannot be created over an existing
             // name. UNO.INF then keeps "viejo" while DOS.INF becomes "nuevo": the entry is
             // skipped, not the commit.
             std::filesystem::remove(temp_of("UNO.INF"));
             std::filesystem::create_hard_link("ajeno", temp_of("UNO.INF"));
         },
         Files::Interrupted::finished, "viejo", "nuevo"},
        {"a temporary that is a link", whole,
         [] {
             // Same outcome as the hard link: renaming this temporary would have put a link to
             // another file in the place of UNO.INF.
             std::filesystem::remove(temp_of("UNO.INF"));
             std::filesystem::create_symlink("ajeno", temp_of("UNO.INF"));
         },
         Files::Interrupted::finished, "viejo", "nuevo"},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        for (std::string_view name : three_files) {
            write_file(std::string(name), "viejo");
            write_file(temp_of(std::string(name)), "nuevo");
        }
        write_file("ajeno", "ajeno");
        write_file(".KORVATEX.INTENT", c.intent);
        c.also();
        EXPECT_EQ(Files::finish_interrupted(three_files, 20_loc), c.result) << c.what;
        EXPECT_EQ(read_file("UNO.INF"), c.uno) << c.what;
        EXPECT_EQ(read_file("DOS.INF"), c.dos) << c.what;
        EXPECT_EQ(read_file("ajeno"), "ajeno") << c.what;
        // The test does not create mecgraph.ser, and a missing file reads as empty text, so this
        // shows that the planted temporary was not renamed to it.
        EXPECT_EQ(read_file("mecgraph.ser"), "") << c.what;
        EXPECT_FALSE(std::filesystem::exists(".KORVATEX.INTENT")) << c.what;
        // A second call finds nothing to do, because the first removed the intent whether it
        // finished or dropped it.
        EXPECT_EQ(Files::finish_interrupted(three_files, 21_loc), Files::Interrupted::none) << c.what;
    }
}

TEST(CommitTogether, ANewFileAnotherProgramHoldsIsNotRenamed) {
    testing::TempFolder folder;
    write_file("UNO.INF", "viejo");
    write_file(temp_of("UNO.INF"), "nuevo");
    write_file(".KORVATEX.INTENT", "KORVATEX 1\r\nUNO.INF\r\n" + temp_of("UNO.INF") + "\r\nFIN\r\n");
    // The lock is on the temporary, not on UNO.INF, so it is the source of the rename that is in
    // use.
    LockHolder other(temp_of("UNO.INF").c_str());
    ASSERT_TRUE(other.locked());
    // The result is still finished: it says the intent was valid and has been dealt with, not that
    // each file in it was renamed. The span is cut to the single name this intent lists.
    EXPECT_EQ(Files::finish_interrupted(std::span<const std::string_view>(three_files, 1), 20_loc),
              Files::Interrupted::finished);
    EXPECT_EQ(read_file("UNO.INF"), "viejo");
}

// Each row makes a link in a folder owned by the student and saves through it as root. The ascii
// row is refused although link and target have the same owner, so matching owners alone are not
// enough for that name.
TEST(RootOnAStudentsDisk, ALinkIsFollowedOnlyWhenItsOwnersAgreeAndNothingIsMadeThroughOne) {
    if (::geteuid() != 0) GTEST_SKIP() << "these cases are for root: the tests do not run as root";
    struct Case {
        const char* what;
        const char* name;        // the file saved
        const char* target;      // where the link leads ("" no link)
        bool target_exists;
        // The target's owner is applied only when the target exists; in the rows that lead nowhere
        // it has no effect.
        uid_t link_owner, target_owner;
        bool followed;
    } cases[] = {
        {"alumno.dat to a root-owned file", "alumno.dat", "fuera/root.dat", true, student, 0, false},
        {"CURSO.INF to nowhere", "CURSO.INF", "fuera/nuevo.inf", false, student, 0, false},
        {"TECLAS.INF to nowhere", "TECLAS.INF", "nuevo.inf", false, student, 0, false},
        {"mecgraph.ser to a root-owned file", "mecgraph.ser", "fuera/root.ser", true, student, 0, false},
        {"ascii to the student's own file", "ascii", "lista", true, student, student, false},
        {"a link root planted itself to nowhere", "CURSO.INF", "nada.inf", false, 0, 0, false},
        {"the student's link to the student's file", "mecgraph.ser", "mio.ser", true, student, student, true},
    };
    for (const Case& c : cases) {
        testing::TempFolder base;
        // The student's folder, with a folder of root's beside it.
        ASSERT_EQ(::mkdir("disco", 0755), 0);
        ASSERT_EQ(::mkdir("fuera", 0755), 0);
        ASSERT_EQ(::chown("disco", student, student), 0);
        ASSERT_EQ(::chdir("disco"), 0);
        // A relative link is resolved from the folder that holds it, here disco, so
        // "fuera/root.dat" becomes "../fuera/root.dat". As disco is also the current folder, the
        // same string serves for writing and checking the target.
        std::string target = std::string(c.target).rfind("fuera/", 0) == 0 ? "../" + std::string(c.target) : c.target;
        if (c.target_exists) {
            write_file(target, "intacto\r\n");
            ASSERT_EQ(::lchown(target.c_str(), c.target_owner, c.target_owner), 0);
        }
        ASSERT_EQ(::symlink(target.c_str(), c.name), 0);
        // lchown changes the link itself; chown would follow it and change the target, or fail
        // where there is none.
        ASSERT_EQ(::lchown(c.name, c.link_owner, c.link_owner), 0);
        const auto before = names_in(".");
        Files files;
        std::string outcome = error_of([&] {
            files.open_write(c.name, 4_loc);
            files.write_text_item("escrito por root", 5_loc);
            files.close_all(6_loc);
        });
        struct stat st {};
        // lstat looks at the link and not at what it leads to, so the next check catches a save
        // that replaced the link with an ordinary file.
        EXPECT_EQ(::lstat(c.name, &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.what;
        if (c.followed) {
            EXPECT_EQ(outcome, "no error") << c.what;
            EXPECT_EQ(read_file(target), "escrito por root\r\n") << c.what;
        } else {
            // Location 4 is that of open_write, so root is refused before any text is handed over.
            EXPECT_EQ(outcome, "75@4") << c.what;
            if (c.target_exists) EXPECT_EQ(read_file(target), "intacto\r\n") << c.what;
            else EXPECT_FALSE(std::filesystem::exists(target)) << c.what << ": made through a link";
            EXPECT_EQ(names_in("."), before) << c.what;
        }
        // Reading follows the same rule.
        if (c.target_exists && !c.followed && std::string(c.name) != "ascii") {
            EXPECT_EQ(error_of([&] { files.open_read(c.name, 8_loc); }), "75@8") << c.what;
        }
        // Goes back out of disco before the temporary folder goes out of scope and the next round
        // sets up its own.
        ASSERT_EQ(::chdir(base.path.c_str()), 0);
    }
}

// Both links lead to files that do not exist, which root is refused in the case above for
// CURSO.INF. For the student, saving creates the targets through the links.
TEST(RootOnAStudentsDisk, AnOrdinaryUserFollowsLinksAsBefore) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as an ordinary user on a disk of its own";
    testing::TempFolder folder;
    // The folder was made by root, so the student could not create links or files in it without
    // this.
    ASSERT_EQ(::chown(".", student, student), 0);
    // The work is done in a child because giving up all three user ids cannot be undone, and the
    // test process has to stay root. The child returns its findings as one string for the parent
    // to compare.
    testing::ChildOutcome outcome = testing::run_bounded(
        [&] {
            // The group is changed first: once the user id is dropped, the process no longer has
            // the right to change its group.
            if (::setresgid(student, student, student) != 0 || ::setresuid(student, student, student) != 0)
                return std::string("cannot become the student");
            if (::symlink("nuevo.inf", "CURSO.INF") != 0 || ::symlink("lista", "ascii") != 0)
                return std::string("no links");
            Files files;
            std::string result = error_of([&] {
                for (const char* name : {"CURSO.INF", "ascii"}) {
                    files.open_write(name, 1_loc);
                    files.write_text_item("hola", 2_loc);
                    files.close_all(3_loc);
                }
            });
            return result + " " + read_file("nuevo.inf") + read_file("lista");
        },
        std::chrono::seconds(5), 256 * 1024);
    ASSERT_TRUE(outcome.finished) << outcome.report;
    EXPECT_EQ(outcome.report, "no error hola\r\nhola\r\n");
}

}  // namespace
}  // namespace korva
