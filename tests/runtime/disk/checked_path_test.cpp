// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Root's walk along a folder path the classroom programs are given: every
// link on it, in any part, followed only where its owner owns its folder and
// its target.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/base/error.hpp"
#include "runtime/disk/file_system.hpp"
#include "support/run_error.hpp"
#include "support/temp_folder.hpp"

namespace korva {
namespace {

std::string walked(const std::string& path) {
    try {
        return file_system::checked_path(path, 9_loc);
    } catch (const RunError& e) {
        return "error " + std::to_string(e.code);
    }
}

TEST(CheckedPath, RootFollowsOnlyLinksWhoseOwnerOwnsTheirFolderAndTarget) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root's walk checks links";
    testing::TempFolder top;
    const std::string t = std::filesystem::canonical(top.path).string();
    const uid_t student = 54321;
    auto own = [&](const std::string& p) { ASSERT_EQ(::lchown(p.c_str(), student, student), 0) << p; };
    auto link = [&](const std::string& target, const std::string& at, bool student_owns) {
        ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0) << at;
        if (student_owns) own(at);
    };
    std::filesystem::create_directories(t + "/root-only/sub");
    std::filesystem::create_directories(t + "/home/mine/deep");
    own(t + "/home");
    own(t + "/home/mine");
    own(t + "/home/mine/deep");
    link(t + "/root-only", t + "/home/to-root", true);  // a student's link to root's folder
    link("mine", t + "/home/to-mine", true);            // a student's link to their own folder
    link("to-mine/deep", t + "/home/chain", true);      // a link through a link
    link(t + "/nowhere", t + "/home/dangling", true);
    link(t + "/home/mine", t + "/root-link", false);    // root's link to the student's folder

    struct Case {
        std::string in, out;
    };
    for (const Case& c : {
             Case{t + "/root-only/sub", t + "/root-only/sub"},
             Case{t + "/home/./mine/../mine//deep/", t + "/home/mine/deep"},
             Case{t + "/home/to-mine/deep", t + "/home/mine/deep"},
             Case{t + "/home/chain", t + "/home/mine/deep"},
             Case{t + "/home/to-mine/../to-mine", t + "/home/mine"},  // ".." from where the link led
             Case{t + "/home/to-root", "error 75"},
             Case{t + "/home/to-root/sub", "error 75"},  // a refused link in a middle part
             Case{t + "/home/dangling", "error 53"},
             Case{t + "/root-link/deep", "error 75"},    // root's own link to a folder it does not own
             Case{t + "/home/mine/new/newer", t + "/home/mine/new/newer"},  // what is missing is kept as given
         })
        EXPECT_EQ(walked(c.in), c.out) << c.in;
    // A relative path counts from the current folder.
    const auto back = std::filesystem::current_path();
    std::filesystem::current_path(t + "/home");
    EXPECT_EQ(walked("to-mine/deep"), t + "/home/mine/deep");
    EXPECT_EQ(walked("to-root"), "error 75");
    std::filesystem::current_path(back);
}

}  // namespace
}  // namespace korva
