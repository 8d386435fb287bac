// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "runtime/cp437.hpp"
#include "runtime/number.hpp"

namespace korva {

namespace {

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

// Runs a system call that reports failure as -1, again on EINTR; any other
// failure becomes the run-time error of its errno.
template <class Call>
auto checked(int location, Call&& call) {
    for (;;) {
        auto result = call();
        if (result != -1) return result;
        if (errno != EINTR) raise_errno(errno, location);
    }
}

// Closes a descriptor when the scope is left, unless released.
struct FdGuard {
    int fd;
    ~FdGuard() {
        if (fd != -1) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

// Opens `path` for reading only when it is a regular file (symbolic links
// followed). The kind is checked before the open, so a device is never opened,
// and again on the descriptor, opened without waiting, in case the name was
// swapped in between: a fifo without a writer or a device never blocks here.
int open_regular(const std::string& path, struct stat& st, int location) {
    checked(location, [&] { return ::stat(path.c_str(), &st); });
    if (!S_ISREG(st.st_mode)) raise_error(err::access_denied, location);
    FdGuard fd{checked(location, [&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); })};
    checked(location, [&] { return ::fstat(fd.fd, &st); });
    if (!S_ISREG(st.st_mode)) raise_error(err::access_denied, location);
    return fd.release();
}

// Follows symbolic links from `path` to the file they finally name, which
// may not exist yet; a relative link counts from the folder of the link.
std::string resolve_links(std::string path, int location) {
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
        path = target[0] == '/' ? target : prefix_of(path) + target;
    }
    raise_errno(ELOOP, location);
}

}  // namespace

Files::~Files() { discard_all(); }

void Files::open_read(std::string_view name, int location, std::size_t cap) {
    close_all(location);
    const std::string path = cp437_to_utf8(name);
    struct stat st;
    FdGuard fd{with_retry(timeout_handler_, [&] { return open_regular(path, st, location); })};
    if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > cap) raise_error(err::out_of_memory, location);
    // The buffer is the file's size and one byte more, to see the end; a file
    // that grows while it is read grows the buffer only up to the cap.
    std::string data(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == data.size()) {
            if (used > cap) raise_error(err::out_of_memory, location);
            data.resize(std::min(cap + 1, std::max(used * 2, std::size_t{4096})));
        }
        auto n = with_retry(timeout_handler_, [&] {
            return checked(location, [&] { return ::read(fd.fd, data.data() + used, data.size() - used); });
        });
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > cap) raise_error(err::out_of_memory, location);
    data.resize(used);
    data_ = std::move(data);
    reader_ = FieldReader(data_);
    mode_ = Mode::reading;
}

void Files::open_write(std::string_view name, int location) { begin_save(name, false, 0, location); }

void Files::open_append(std::string_view name, int location, std::size_t cap) {
    begin_save(name, true, cap, location);
}

void Files::begin_save(std::string_view name, bool append, std::size_t cap, int location) {
    close_all(location);
    const std::string target = resolve_links(cp437_to_utf8(name), location);
    // One temporary file per target, so an interrupted save leaves at most
    // that one behind, and the next save of the same file removes it.
    const std::string temp = prefix_of(target) + "." + name_of(target) + ".tmp";
    int fd = with_retry(timeout_handler_, [&] {
        struct stat old;
        bool exists = true;
        if (::lstat(target.c_str(), &old) == -1) {
            if (errno != ENOENT) raise_errno(errno, location);
            exists = false;
        }
        if (exists) {
            // Only a regular file is replaced; a read-only one (no write
            // permission for anyone, as a DOS read-only file) is refused
            // even for root, and so is one the user may not write.
            if (!S_ISREG(old.st_mode)) raise_error(err::access_denied, location);
            if ((old.st_mode & 0222) == 0) raise_error(err::write_protected, location);
            checked(location, [&] { return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS); });
        }
        FdGuard out{-1};
        for (int attempt = 0; out.fd == -1; ++attempt) {
            if (::unlink(temp.c_str()) == -1 && errno != ENOENT && errno != EINTR) raise_errno(errno, location);
            out.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (out.fd == -1 && ((errno != EEXIST && errno != EINTR) || attempt == 10)) raise_errno(errno, location);
        }
        try {
            if (exists) {
                // The saved file keeps the owner (only root can give it) and
                // the mode of the file it replaces, set before any byte is in.
                if (::geteuid() == 0) checked(location, [&] { return ::fchown(out.fd, old.st_uid, old.st_gid); });
                checked(location, [&] { return ::fchmod(out.fd, old.st_mode & 07777); });
            }
            if (append && exists) {
                struct stat st;
                FdGuard in{open_regular(target, st, location)};
                std::size_t copied = 0;
                char buffer[65536];
                for (;;) {
                    auto n = checked(location, [&] { return ::read(in.fd, buffer, sizeof buffer); });
                    if (n == 0) break;
                    copied += static_cast<std::size_t>(n);
                    if (copied > cap) raise_error(err::out_of_memory, location);
                    std::string_view bytes(buffer, static_cast<std::size_t>(n));
                    while (!bytes.empty()) {
                        auto w = checked(location, [&] { return ::write(out.fd, bytes.data(), bytes.size()); });
                        bytes.remove_prefix(static_cast<std::size_t>(w));
                    }
                }
            }
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
        return out.release();
    });
    path_ = target;
    temp_path_ = temp;
    fd_ = fd;
    mode_ = Mode::writing;
}

void Files::write_raw(std::string_view bytes, int location) {
    if (mode_ == Mode::closed) raise_error(err::bad_file_number, location);
    if (mode_ != Mode::writing) raise_error(err::bad_file_mode, location);
    while (!bytes.empty()) {
        auto n = with_retry(timeout_handler_, [&] {
            return checked(location, [&] { return ::write(fd_, bytes.data(), bytes.size()); });
        });
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void Files::write_text_item(std::string_view text, int location) {
    std::string item(text);
    item += "\r\n";
    write_raw(item, location);
}

void Files::write_bytes(std::string_view bytes, int location) { write_raw(bytes, location); }

void Files::write_number_item(float value, int location) { write_raw(number_text(value) + "\r\n", location); }

void Files::require_reading(int location) const {
    if (mode_ == Mode::closed) raise_error(err::bad_file_number, location);
    if (mode_ != Mode::reading) raise_error(err::bad_file_mode, location);
}

std::string Files::read_text_field(int location) {
    require_reading(location);
    return reader_.read_text_field(location);
}

float Files::read_number_field(int location) {
    require_reading(location);
    return reader_.read_number_field(location);
}

std::string Files::read_line(int location) {
    require_reading(location);
    return reader_.read_line(location);
}

std::string Files::read_rest(int location) {
    require_reading(location);
    return reader_.read_rest();
}

std::optional<std::string> read_whole_file(Files& files, std::string_view name, std::size_t cap, int location) {
    try {
        files.open_read(name, location, cap);
    } catch (const RunError& e) {
        if (e.code == err::file_not_found) return std::nullopt;
        throw;
    }
    std::string bytes = files.read_rest(location);
    files.close_all(location);
    return bytes;
}

bool Files::at_end() const { return mode_ != Mode::reading || reader_.at_end(); }

void Files::close_all(int location) {
    if (mode_ == Mode::reading) {
        data_ = std::string();  // the memory of a large file goes back at once
        reader_ = FieldReader();
        mode_ = Mode::closed;
        return;
    }
    if (mode_ != Mode::writing) return;
    // Commit: the data reaches the disk before the rename makes it the file,
    // so the old file is replaced only by a complete new one. A failure on
    // the way drops the new file and leaves the old one as it was.
    try {
        with_retry(timeout_handler_, [&] { return checked(location, [&] { return ::fsync(fd_); }); });
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) == -1 && errno != EINTR) raise_errno(errno, location);
        with_retry(timeout_handler_, [&] {
            return checked(location, [&] { return ::rename(temp_path_.c_str(), path_.c_str()); });
        });
    } catch (...) {
        discard_all();
        throw;
    }
    const std::string folder = folder_of(path_);
    temp_path_.clear();
    path_.clear();
    mode_ = Mode::closed;
    // The rename itself is made durable by flushing the folder. Some file
    // systems cannot flush a folder (EINVAL); the new file is in place anyway.
    int dir = with_retry(timeout_handler_, [&] {
        return checked(location, [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    });
    try {
        with_retry(timeout_handler_, [&] {
            for (;;) {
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

void Files::discard_all() {
    if (mode_ == Mode::writing) {
        if (fd_ != -1) ::close(fd_);
        ::unlink(temp_path_.c_str());
    }
    fd_ = -1;
    temp_path_.clear();
    path_.clear();
    data_ = std::string();
    reader_ = FieldReader();
    mode_ = Mode::closed;
}

}  // namespace korva
