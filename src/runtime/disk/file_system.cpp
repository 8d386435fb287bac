// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/disk/file_system.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace korva::file_system {

bool is_temporary_of(std::string_view entry, std::string_view file) {
    // "." + file + "." + eight hexadecimal digits + ".tmp"
    if (entry.size() != file.size() + 14) return false;
    if (entry[0] != '.' || entry.substr(1, file.size()) != file || entry[file.size() + 1] != '.') return false;
    if (entry.substr(file.size() + 10) != ".tmp") return false;
    for (char c : entry.substr(file.size() + 2, 8))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Folder part of a path ("." for a bare name) and the name part.
std::string folder_of(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path up to and including its last slash ("" for a bare name).
std::string prefix_of(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Names compared as DOS compares them: letters in either case.
bool same_name(std::string_view a, std::string_view b) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool as_root() { return ::geteuid() == 0; }


// Makes the renames in `folder` durable. Some file systems cannot flush a
// folder (EINVAL); the new files are in place anyway.
void flush_folder(const std::string& folder, const TimeoutHandler& handler, Location location) {
    int dir = with_retry(handler, [&] {
        return checked(location, [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    });
    try {
        with_retry(handler, [&] {
            for (;;) {
                disk_step();
                if (::fsync(dir) == 0 || errno == EINVAL) return 0;
                if (errno != EINTR) raise_errno(errno, location);
            }
        });
    } catch (...) {
        ::close(dir);
        throw;
    }
    ::close(dir);
}

// Root follows a link only when the link's owner owns the folder it stands
// in and what it points to (the kernel's protected-symlinks rule, made
// strict); a link to nothing is never followed by root, so no file is made
// through one. False: the link leads to nothing (for a read, a missing file).
bool check_link_for_root(const std::string& link, const struct stat& link_st, const std::string& next, bool saving,
                         Location location) {
    struct stat folder {};
    checked(location, [&] { return ::stat(folder_of(link).c_str(), &folder); });
    struct stat target {};
    if (::lstat(next.c_str(), &target) == -1) {
        if (errno != ENOENT) raise_errno(errno, location);
        if (saving) raise_error(err::access_denied, location);
        return false;
    }
    if (link_st.st_uid != folder.st_uid || link_st.st_uid != target.st_uid) raise_error(err::access_denied, location);
    return true;
}

// Follows symbolic links from `path` to the file they finally name, which
// may not exist yet; a relative link counts from the folder of the link.
std::string resolve_links(std::string path, bool saving, Location location) {
    const bool root = as_root();
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) == -1) {
            if (errno == ENOENT) return path;
            raise_errno(errno, location);
        }
        if (!S_ISLNK(st.st_mode)) return path;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 256, '\0');
        ssize_t n = checked(location, [&] { return ::readlink(path.c_str(), target.data(), target.size()); });
        if (static_cast<std::size_t>(n) == target.size()) raise_errno(ENAMETOOLONG, location);  // cut short
        target.resize(static_cast<std::size_t>(n));
        if (target.empty()) raise_error(err::file_not_found, location);
        std::string next = target[0] == '/' ? target : prefix_of(path) + target;
        if (root && !check_link_for_root(path, st, next, saving, location)) raise_error(err::file_not_found, location);
        path = next;
    }
    raise_errno(ELOOP, location);
}

std::string checked_path(const std::string& path, Location location) {
    if (!as_root() || path.empty()) return path;
    std::string done = "/";
    if (path[0] != '/') {
        std::string cwd(4096, '\0');
        while (::getcwd(cwd.data(), cwd.size()) == nullptr) {
            if (errno != ERANGE) raise_errno(errno, location);
            cwd.resize(cwd.size() * 2);
        }
        done = cwd.c_str();  // the current folder's own path names no link
    }
    auto join = [](const std::string& a, const std::string& b) { return a == "/" ? "/" + b : a + "/" + b; };
    // The parts still to walk, the next one last.
    std::vector<std::string> rest;
    auto push_parts = [&](const std::string& p) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (start <= p.size()) {
            std::size_t slash = p.find('/', start);
            if (slash == std::string::npos) slash = p.size();
            if (slash > start) parts.push_back(p.substr(start, slash - start));
            start = slash + 1;
        }
        rest.insert(rest.end(), parts.rbegin(), parts.rend());
    };
    push_parts(path);
    int hops = 0;
    while (!rest.empty()) {
        std::string part = std::move(rest.back());
        rest.pop_back();
        if (part == ".") continue;
        if (part == "..") {
            done = folder_of(done);  // `done` names no link, so its parent is its folder
            continue;
        }
        const std::string here = join(done, part);
        struct stat st;
        if (::lstat(here.c_str(), &st) == -1) {
            if (errno != ENOENT) raise_errno(errno, location);
            std::string out = here;
            for (auto it = rest.rbegin(); it != rest.rend(); ++it) out = join(out, *it);
            return out;
        }
        if (!S_ISLNK(st.st_mode)) {
            done = here;
            continue;
        }
        if (++hops > 40) raise_errno(ELOOP, location);
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 256, '\0');
        ssize_t n = checked(location, [&] { return ::readlink(here.c_str(), target.data(), target.size()); });
        if (static_cast<std::size_t>(n) == target.size()) raise_errno(ENAMETOOLONG, location);
        target.resize(static_cast<std::size_t>(n));
        if (target.empty()) raise_error(err::file_not_found, location);
        const std::string next = target[0] == '/' ? target : join(done, target);
        if (!check_link_for_root(here, st, next, false, location)) raise_error(err::file_not_found, location);
        if (target[0] == '/') done = "/";
        push_parts(target);
    }
    return done;
}

// Opens `path` for reading only when it is a regular file (symbolic links
// followed, by root only as resolve_links allows). The kind is checked before
// the open, so a device is never opened, and again on the descriptor, opened
// without waiting, in case the name was swapped in between: a fifo without a
// writer or a device never blocks here.
int open_regular(const std::string& name, struct stat& st, Location location) {
    const bool root = as_root();
    const std::string path = root ? resolve_links(name, false, location) : name;
    checked(location, [&] { return root ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st); });
    if (!S_ISREG(st.st_mode)) raise_error(err::access_denied, location);
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (root ? O_NOFOLLOW : 0);
    FdGuard fd{checked(location, [&] { return ::open(path.c_str(), flags); })};
    checked(location, [&] { return ::fstat(fd.fd, &st); });
    if (!S_ISREG(st.st_mode)) raise_error(err::access_denied, location);
    return fd.release();
}

void (*step_hook)() = nullptr;

std::atomic<bool> locks_refused{false};

namespace {
// Open-file-description locks, until the kernel says it has none (EINVAL).
std::atomic<bool> ofd_locks{true};
}  // namespace

// A write lock on the whole of `fd`; false when another program holds one.
// A file system without record locks (ENOLCK and the like) is changed
// without, and locks_refused says so.
bool try_lock(int fd, Location location) {
    for (;;) {
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        const bool ofd = ofd_locks.load();
        if (::fcntl(fd, ofd ? F_OFD_SETLK : F_SETLK, &fl) == 0) return true;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EACCES) return false;
        if (errno == EINVAL && ofd) {
            ofd_locks = false;
            continue;
        }
        if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS) {
            locks_refused = true;
            return true;
        }
        raise_errno(errno, location);
    }
}

// Waits for the lock `wait` at most, sleeping between the tries.
void lock_or_fail(int fd, std::chrono::milliseconds wait, Location location) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    while (!try_lock(fd, location)) {
        if (clock::now() >= deadline) raise_error(err::file_in_use, location);
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(25));
    }
}

// Whether another program (or another open file of this one) holds a write
// lock on the file open as `fd`.
bool locked_by_another(int fd) {
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd, ofd_locks.load() ? F_OFD_GETLK : F_GETLK, &fl) == -1) {
        if (errno != EINVAL || !ofd_locks.load()) return true;  // cannot tell: treat it as live
        fl = {};
        fl.l_type = F_RDLCK;
        fl.l_whence = SEEK_SET;
        if (::fcntl(fd, F_GETLK, &fl) == -1) return true;
    }
    return fl.l_type != F_UNLCK;
}

std::string random_tag() {
    static std::mt19937_64 rng = [] {
        std::uint64_t seed = 0;
        if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof seed))
            seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return std::mt19937_64(seed ^ (static_cast<std::uint64_t>(::getpid()) << 32));
    }();
    static const char hex[] = "0123456789abcdef";
    std::uint64_t v = rng();
    std::string tag(8, '0');
    for (char& c : tag) c = hex[(v >>= 4) & 15];
    return tag;
}

// A temporary file of the form an earlier build wrote, ".NAME.tmp", is
// taken for stale when it is older than any save takes.
constexpr auto old_form_age = std::chrono::seconds(60);

// Removes what interrupted saves of `file` (in `folder`) left: a temporary
// of this build's form that no live program holds locked, and one of the
// earlier form once it is old. A link under such a name was never made by a
// save and goes too; anything else (a folder) is left, it blocks nothing.
// Called with the file's own lock held, so no save of this build is between
// making its temporary and locking it.
void remove_stale_temporaries(const std::string& folder, const std::string& file) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    const std::string old_form = "." + file + ".tmp";
    while (dirent* e = ::readdir(dir)) {
        std::string entry = e->d_name;
        bool mine = is_temporary_of(entry, file);
        if (!mine && entry != old_form) continue;
        std::string path = folder + "/" + entry;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == -1) continue;
        if (S_ISLNK(st.st_mode)) {
            stale.push_back(path);
            continue;
        }
        if (!S_ISREG(st.st_mode)) continue;
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd == -1) continue;
        struct stat now {};
        bool same = ::fstat(fd, &now) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev;
        bool live = !same || locked_by_another(fd);
        ::close(fd);
        if (live) continue;
        if (!mine) {
            auto age = std::chrono::system_clock::now() -
                       std::chrono::system_clock::time_point(std::chrono::seconds(st.st_mtim.tv_sec));
            if (age < old_form_age) continue;
        }
        stale.push_back(path);
    }
    ::closedir(dir);
    for (const std::string& path : stale) {
        disk_step();
        ::unlink(path.c_str());
    }
}

}  // namespace korva::file_system
