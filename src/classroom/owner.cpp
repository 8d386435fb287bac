// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "classroom/owner.hpp"

#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

namespace korva::classroom {

namespace {
// The passwd entry lives in storage that the next lookup may overwrite, so everything needed is
// copied into the DiskOwner here.
DiskOwner from_entry(const passwd& pw) {
    DiskOwner owner;
    owner.uid = pw.pw_uid;
    owner.gid = pw.pw_gid;
    owner.name = pw.pw_name;
    owner.known = true;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    // When 64 places are too few, the call fails and leaves the number needed in count, so the
    // second try has the right size. If that fails too, count becomes 0 and only the login group
    // remains.
    if (::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &count) == -1) {
        groups.resize(static_cast<std::size_t>(count));
        if (::getgrouplist(pw.pw_name, pw.pw_gid, groups.data(), &count) == -1) count = 0;
    }
    groups.resize(static_cast<std::size_t>(count));
    owner.groups.push_back(pw.pw_gid);
    for (gid_t g : groups)
        if (g != pw.pw_gid) owner.groups.push_back(g);
    return owner;
}
}  // namespace

std::string DiskOwner::chown_spec() const {
    return known ? name + ":" : std::to_string(uid) + ":" + std::to_string(gid);
}

std::optional<DiskOwner> user_named(const std::string& user) {
    if (user.empty()) return std::nullopt;
    if (const passwd* pw = ::getpwnam(user.c_str())) return from_entry(*pw);
    // A login name made of digits has already won over the number. At most nine digits are taken,
    // so the value, up to 999999999, fits uid_t and stoul cannot overflow.
    if (!std::all_of(user.begin(), user.end(), [](char c) { return c >= '0' && c <= '9'; }) || user.size() > 9)
        return std::nullopt;
    uid_t uid = static_cast<uid_t>(std::stoul(user));
    if (const passwd* pw = ::getpwuid(uid)) return from_entry(*pw);
    return std::nullopt;
}

// The gid given matters only for an unknown uid; a known user gets the login group instead. For an
// unknown one, known stays false, which makes chown_spec write numbers.
DiskOwner user_of(uid_t uid, gid_t gid) {
    if (const passwd* pw = ::getpwuid(uid)) return from_entry(*pw);
    DiskOwner owner;
    owner.uid = uid;
    owner.gid = gid;
    owner.name = std::to_string(uid);
    owner.groups.push_back(gid);
    return owner;
}

DiskOwner owner_of_place(const std::string& dir) {
    namespace fs = std::filesystem;
    struct stat st;
    fs::path place;
    char real[PATH_MAX];
    if (::stat(dir.c_str(), &st) == 0 && ::realpath(dir.c_str(), real) != nullptr) {
        if (st.st_uid != 0) return user_of(st.st_uid, st.st_gid);
        // The parent is taken from the resolved path, so for a link it is the folder holding the
        // target, not the one holding the link.
        place = fs::path(real).parent_path();
    } else {
        std::error_code ec;
        place = fs::absolute(dir, ec).lexically_normal();
        // A trailing slash leaves an empty last part, which must go before the real parent is
        // taken: /srv/clase/ana/ becomes /srv/clase/ana, then /srv/clase.
        if (!place.has_filename()) place = place.parent_path();
        place = place.parent_path();
        while (!place.empty() && ::stat(place.c_str(), &st) != 0 && place != place.root_path())
            place = place.parent_path();
    }
    if (place.empty() || ::stat(place.c_str(), &st) != 0 || st.st_uid == 0) return user_of(0, 0);
    return user_of(st.st_uid, st.st_gid);
}

bool user_can(const DiskOwner& user, const struct stat& st, int want) {
    if (user.is_root()) return true;
    // The first class that matches decides alone, as in the kernel's mode check. With mode 0640
    // and want 6, the owner passes, but a group member has only 4 and is refused.
    int bits;
    if (st.st_uid == user.uid)
        bits = (st.st_mode >> 6) & 7;
    else if (std::find(user.groups.begin(), user.groups.end(), st.st_gid) != user.groups.end())
        bits = (st.st_mode >> 3) & 7;
    else
        bits = st.st_mode & 7;
    return (bits & want) == want;
}

// Empty text is quoted too, as '', so that it remains an argument. A single quote closes the
// quoting, is escaped and opens it again: d'or becomes 'd'\''or'.
std::string shell_quoted(const std::string& text) {
    bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("_./-+:,=@%").find(c) != std::string_view::npos;
    });
    if (plain) return text;
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

}  // namespace korva::classroom
