// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Whom a disk belongs to, and what that user may do with its files: the
// disk tool gives a disk it prepares as root to its student, and checks that
// the student can read and write every file of it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace korva::classroom {

struct DiskOwner {
    uid_t uid = 0;
    gid_t gid = 0;
    std::string name;  // the login name, or the number when the system has no such user
    bool known = false;  // the system has a user of that number
    std::vector<gid_t> groups;  // the user's groups, the login group first

    bool is_root() const { return uid == 0; }
    // As chown takes it: "ana:" (the login group), or "12345:100".
    std::string chown_spec() const;
};

// The user named `user` (a login name, or the number of one); nothing when
// the system has no such user.
std::optional<DiskOwner> user_named(const std::string& user);
// The user of number `uid`, its group `gid` when the system has no such user.
DiskOwner user_of(uid_t uid, gid_t gid);

// Whom the disk in `dir` belongs to when no user is named: the folder's
// owner when that is not root, else the owner of the folder it stands in
// (the nearest one that exists, for a folder still to be made).
DiskOwner owner_of_place(const std::string& dir);

// Whether `user` may read (4), write (2) or enter/run (1) what `st`
// describes, by its mode bits (root may do anything).
bool user_can(const DiskOwner& user, const struct stat& st, int want);

// The text quoted for a shell when it holds anything but plain characters.
std::string shell_quoted(const std::string& text);

}  // namespace korva::classroom
