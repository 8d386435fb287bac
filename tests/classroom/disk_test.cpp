// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The disk layer's names for a disk: its folder's, and its student's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>

#include <sstream>

#include "classroom/disk.hpp"
#include "classroom/disk_tool.hpp"
#include "runtime/base/cp437.hpp"
#include "support/temp_folder.hpp"

namespace korva::classroom {
namespace {

// Checks how a disk is named and what restarting it leaves behind. The folder's name is the last
// part of its path, and it stands in for the student's name whenever the record gives no usable
// one, so the rule of the first test carries into the second. The restart test works on real files
// in the current folder and compares the whole listing afterwards, so a file lost, added or
// misnamed shows up.
TEST(DiskNames, TheFolderNameIsThePathsLastPart) {
    struct Case {
        const char* dir;
        const char* name;
    };
    // Trailing slashes do not count, be they one or two, but the root keeps its own: "disco//"
    // gives "disco" while "/" gives "/".
    for (Case c : {Case{"clase/ana", "ana"}, Case{"/srv/clase/luis/", "luis"}, Case{"disco//", "disco"},
                   Case{"marta", "marta"}, Case{"/", "/"}})
        EXPECT_EQ(folder_name(c.dir), c.name) << c.dir;
    testing::TempFolder folder;
    char here[PATH_MAX];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    // A dot has no name of its own, so the expected one is the last part of the working
    // directory's full path.
    EXPECT_EQ(folder_name("."), std::filesystem::path(here).filename().string()) << "the real folder's name";
}

TEST(DiskNames, TheStudentIsCalledByTheRecordsNameOrElseTheFolders) {
    struct Case {
        const char* what;
        FileState state;
        std::string name;
        std::string label;
    } cases[] = {
        {"a named record", FileState::read, std::string("Ana Peña"_cp), "Ana Peña"},
        {"a free disk", FileState::read, "KORVA-TEX", "ana"},
        {"an empty name", FileState::read, "", "ana"},
        {"a blank name", FileState::read, "   ", "ana"},
        {"a damaged record", FileState::damaged, "Ana", "ana"},
        {"no record", FileState::missing, "", "ana"},
    };
    for (const Case& c : cases) {
        DiskContents disk;
        // A name counts only when its record was read: the damaged one holds "Ana" and still
        // yields the folder's "ana".
        disk.student_file.state = c.state;
        disk.student.name = c.name;
        EXPECT_EQ(student_label(disk, "/clase/ana/"), c.label) << c.what;
    }
}

// The files one restart sets aside share one name's tag: when a file of an
// earlier restart holds the stamp, every one of them takes the next number.
TEST(DiskRestart, TheFilesSetAsideShareOneTagAndNothingIsOverwritten) {
    testing::TempFolder folder;
    using testing::write_file;
    write_file("alumno.dat", "Ana\r\n14\r\n\r\n\r\n\r\n\r\nLECCION03\r\n");
    write_file("CURSO.INF", "lessons");
    write_file("TECLAS.INF", "keys");
    write_file("HISTORIA.INF", "history");
    write_file("TECLAS-20270101-000000.INF", "earlier keys");
    std::ostringstream out, err;
    ASSERT_EQ(restart_disk(".", "20270101-000000", out, err), 0) << err.str();
    EXPECT_EQ(testing::names_in("."),
              (std::set<std::string>{"alumno.dat", "CURSO-20270101-000000-2.INF", "TECLAS-20270101-000000.INF",
                                     "TECLAS-20270101-000000-2.INF", "HISTORIA-20270101-000000-2.INF"}));
    EXPECT_EQ(testing::read_file("TECLAS-20270101-000000.INF"), "earlier keys");
    EXPECT_EQ(testing::read_file("HISTORIA-20270101-000000-2.INF"), "history");
    // The seventh line, which held the lesson, is emptied but stays as a line; the name and the 14
    // are kept.
    EXPECT_EQ(testing::read_file("alumno.dat"), "Ana\r\n14\r\n\r\n\r\n\r\n\r\n\r\n");
}

}  // namespace
}  // namespace korva::classroom
