// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The disk layer's names for a disk: its folder's, and its student's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "classroom/disk.hpp"
#include "runtime/base/cp437.hpp"
#include "support/temp_folder.hpp"

namespace korva::classroom {
namespace {

TEST(DiskNames, TheFolderNameIsThePathsLastPart) {
    struct Case {
        const char* dir;
        const char* name;
    };
    for (Case c : {Case{"clase/ana", "ana"}, Case{"/srv/clase/luis/", "luis"}, Case{"disco//", "disco"},
                   Case{"marta", "marta"}, Case{"/", "/"}})
        EXPECT_EQ(folder_name(c.dir), c.name) << c.dir;
    testing::TempFolder folder;
    char here[PATH_MAX];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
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
        disk.student_file.state = c.state;
        disk.student.name = c.name;
        EXPECT_EQ(student_label(disk, "/clase/ana/"), c.label) << c.what;
    }
}

}  // namespace
}  // namespace korva::classroom
