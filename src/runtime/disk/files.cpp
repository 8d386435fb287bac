// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/disk/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/base/cp437.hpp"
#include "runtime/disk/file_system.hpp"
#include "runtime/base/number.hpp"
#include "runtime/base/trace.hpp"

namespace korva {

using namespace file_system;

namespace {

// The folders whose flush waits for the end of a FolderFlushes (none: flushed
// at each save).
thread_local std::vector<std::string>* pending_folders = nullptr;

}  // namespace

bool Files::locks_refused() { return file_system::locks_refused.load(); }

Files::~Files() { discard_all(); }

void Files::open_read(std::string_view name, Location location, std::size_t cap) {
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

void Files::open_write(std::string_view name, Location location) {
    open_change(name, location, no_cap, false);
    start_rewrite(location);
}

void Files::open_append(std::string_view name, Location location, std::size_t cap) {
    open_change(name, location, cap, false);
    start_rewrite(location);
    copy_changed(0, change_size_, location);
}

bool Files::open_change(std::string_view name, Location location, std::size_t cap, bool load) {
    close_all(location);
    const std::string given = cp437_to_utf8(name);
    if (as_root() && same_name(name, "ascii")) {
        // The listing, whose names the disk's owner chooses, never goes
        // through a link when root writes it.
        struct stat st {};
        if (::lstat(given.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) raise_error(err::access_denied, location);
    }
    const std::string target = resolve_links(given, true, location);
    bool placeholder = false;
    struct stat st {};
    // A file replaced again and again belongs to another program that keeps
    // saving it: it is waited for as long as its lock would be (and 50 tries
    // at the least), not given up on while the other program gets in first.
    const auto give_up = std::chrono::steady_clock::now() + lock_wait_;
    int fd = with_retry(timeout_handler_, [&] {
        for (int attempt = 0;; ++attempt) {
            if (attempt >= 50 && std::chrono::steady_clock::now() >= give_up) raise_error(err::file_in_use, location);
            placeholder = false;
            struct stat old {};
            FdGuard guard{-1};
            if (::lstat(target.c_str(), &old) == -1) {
                if (errno != ENOENT) raise_errno(errno, location);
                // Missing: an empty stand-in, made exclusively, carries the
                // lock until the new file is renamed over it.
                disk_step();
                guard.fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
                if (guard.fd == -1) {
                    if (errno == EEXIST || errno == EINTR) continue;
                    raise_errno(errno, location);
                }
                placeholder = true;
            } else {
                // Only a regular file is replaced; a read-only one (no write
                // permission for anyone, as a DOS read-only file) is refused
                // even for root, and so is one the user may not write.
                if (!S_ISREG(old.st_mode)) raise_error(err::access_denied, location);
                if ((old.st_mode & 0222) == 0) raise_error(err::write_protected, location);
                checked(location, [&] { return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS); });
                guard.fd = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
                if (guard.fd == -1) {
                    if (errno == ENOENT || errno == ELOOP || errno == EINTR) continue;  // swapped meanwhile
                    raise_errno(errno, location);
                }
            }
            using clock = std::chrono::steady_clock;
            const clock::time_point asked = trace::active ? clock::now() : clock::time_point{};
            try {
                lock_or_fail(guard.fd, lock_wait_, location);
            } catch (...) {
                KORVA_TRACE("bloqueo de %s no obtenido", target.c_str());
                if (placeholder) ::unlink(target.c_str());
                throw;
            }
            KORVA_TRACE("bloqueo de %s tras %lld ms", target.c_str(),
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - asked).count()));
            // The lock counts only while the name still leads to the file
            // locked: a save that has just renamed its new file over it
            // leaves this one locking a file no longer in place.
            struct stat now {}, named {};
            checked(location, [&] { return ::fstat(guard.fd, &now); });
            if (::lstat(target.c_str(), &named) == -1 || named.st_ino != now.st_ino || named.st_dev != now.st_dev ||
                !S_ISREG(named.st_mode)) {
                continue;
            }
            st = now;
            return guard.release();
        }
    });
    name_ = std::string(name);
    path_ = target;
    lock_fd_ = fd;
    placeholder_ = placeholder;
    change_size_ = static_cast<std::uint64_t>(st.st_size);
    mode_ = Mode::changing;
    if (change_size_ > cap) {
        release_change();
        raise_error(err::out_of_memory, location);
    }
    if (load) {
        try {
            load_change(location);
        } catch (...) {
            release_change();
            throw;
        }
    }
    return !placeholder;
}

void Files::load_change(Location location) {
    std::string data(static_cast<std::size_t>(change_size_), '\0');
    std::size_t used = 0;
    while (used < data.size()) {
        std::size_t n = read_part(used, data.data() + used, data.size() - used, location);
        if (n == 0) break;
        used += n;
    }
    data.resize(used);
    data_ = std::move(data);
    reader_ = FieldReader(data_);
}

std::uint64_t Files::open_parts(std::string_view name, Location location, std::size_t cap) {
    close_all(location);
    const std::string path = cp437_to_utf8(name);
    struct stat st;
    int fd = with_retry(timeout_handler_, [&] { return open_regular(path, st, location); });
    lock_fd_ = fd;
    change_size_ = static_cast<std::uint64_t>(st.st_size);
    mode_ = Mode::parts;
    if (change_size_ > cap) {
        release_change();
        raise_error(err::out_of_memory, location);
    }
    return change_size_;
}

void Files::check_room(std::string_view name, std::uint64_t extra, std::size_t cap, Location location) {
    struct stat st {};
    if (::stat(cp437_to_utf8(name).c_str(), &st) == -1 || !S_ISREG(st.st_mode)) return;  // the save says why
    if (static_cast<std::uint64_t>(st.st_size) + extra > cap) raise_error(err::out_of_memory, location);
}

std::size_t Files::read_part(std::uint64_t offset, char* buffer, std::size_t count, Location location) {
    if (mode_ != Mode::changing && mode_ != Mode::writing && mode_ != Mode::parts)
        raise_error(err::bad_file_mode, location);
    if (offset >= change_size_) return 0;
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, change_size_ - offset));
    auto n = with_retry(timeout_handler_, [&] {
        return checked(location, [&] { return ::pread(lock_fd_, buffer, count, static_cast<off_t>(offset)); });
    });
    return static_cast<std::size_t>(n);
}

void Files::start_rewrite(Location location) {
    if (mode_ != Mode::changing) raise_error(err::bad_file_mode, location);
    const std::string folder = folder_of(path_);
    const std::string file = name_of(path_);
    remove_stale_temporaries(folder, file);
    int fd = with_retry(timeout_handler_, [&] {
        FdGuard out{-1};
        std::string temp;
        // A fresh name each time, made exclusively: whatever stands in the
        // way of one (a file, a folder, a link) only leads to another.
        for (int attempt = 0; out.fd == -1; ++attempt) {
            temp = prefix_of(path_) + "." + file + "." + random_tag() + ".tmp";
            disk_step();
            out.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
            if (out.fd == -1 && ((errno != EEXIST && errno != EINTR) || attempt == 100)) raise_errno(errno, location);
        }
        try {
            // Locked while it is written, so another save can tell it from
            // what a killed save left.
            try_lock(out.fd, location);
            struct stat old {};
            checked(location, [&] { return ::fstat(lock_fd_, &old); });
            // The saved file keeps the owner (only root can give it) and the
            // mode of the file it replaces, set before any byte is in.
            if (as_root()) checked(location, [&] { return ::fchown(out.fd, old.st_uid, old.st_gid); });
            checked(location, [&] { return ::fchmod(out.fd, old.st_mode & 07777); });
        } catch (...) {
            ::unlink(temp.c_str());
            throw;
        }
        temp_path_ = temp;
        return out.release();
    });
    fd_ = fd;
    mode_ = Mode::writing;
    data_ = std::string();
    reader_ = FieldReader();
}

void Files::cut_new(std::uint64_t size, Location location) {
    if (mode_ != Mode::writing) raise_error(err::bad_file_mode, location);
    checked(location, [&] { return ::ftruncate(fd_, static_cast<off_t>(size)); });
    checked(location, [&] { return ::lseek(fd_, static_cast<off_t>(size), SEEK_SET); });
}

void Files::copy_changed(std::uint64_t offset, std::uint64_t length, Location location) {
    if (mode_ != Mode::writing) raise_error(err::bad_file_mode, location);
    char buffer[65536];
    while (length > 0) {
        std::size_t n = read_part(offset, buffer, static_cast<std::size_t>(std::min<std::uint64_t>(length, sizeof buffer)),
                                    location);
        if (n == 0) break;
        write_raw(std::string_view(buffer, n), location);
        offset += n;
        length -= n;
    }
}

void Files::write_raw(std::string_view bytes, Location location) {
    if (mode_ == Mode::closed) raise_error(err::bad_file_number, location);
    if (mode_ != Mode::writing) raise_error(err::bad_file_mode, location);
    while (!bytes.empty()) {
        disk_step();
        auto n = with_retry(timeout_handler_, [&] {
            return checked(location, [&] { return ::write(fd_, bytes.data(), bytes.size()); });
        });
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void Files::write_text_item(std::string_view text, Location location) {
    std::string item(text);
    item += "\r\n";
    write_raw(item, location);
}

void Files::write_bytes(std::string_view bytes, Location location) { write_raw(bytes, location); }

void Files::write_number_item(float value, Location location) { write_raw(number_text(value) + "\r\n", location); }

void Files::require_reading(Location location) const {
    if (mode_ == Mode::closed) raise_error(err::bad_file_number, location);
    if (mode_ != Mode::reading && mode_ != Mode::changing) raise_error(err::bad_file_mode, location);
}

std::string Files::read_text_field(Location location) {
    require_reading(location);
    return reader_.read_text_field(location);
}

float Files::read_number_field(Location location) {
    require_reading(location);
    return reader_.read_number_field(location);
}

std::string Files::read_line(Location location) {
    require_reading(location);
    return reader_.read_line(location);
}

std::string Files::read_rest(Location location) {
    require_reading(location);
    return reader_.read_rest();
}

std::string aside_name(std::string_view name, Location location) {
    std::string stem(name.substr(0, name.rfind('.')));
    for (int n = 0; n < 100; ++n) {
        std::string candidate = stem + ".R" + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10);
        // Anything under the name (a file, a folder, a link) is in the way.
        struct stat st {};
        if (::lstat(cp437_to_utf8(candidate).c_str(), &st) == -1 && errno == ENOENT) return candidate;
    }
    raise_error(err::too_many_files, location);
}

namespace {
std::string added_aside;
}  // namespace

std::string take_added_aside() { return std::exchange(added_aside, std::string()); }

void open_aside(Files& out, std::string_view name, Location location) {
    try {
        out.open_write(aside_name(name, location), location);
        return;
    } catch (const RunError& e) {
        if (e.code != err::too_many_files) throw;
    }
    std::string last(name.substr(0, name.rfind('.')));
    last += ".R99";
    out.open_append(last, location, Files::no_cap);
    added_aside = last;
}

void Files::keep_aside_whole(Location location) {
    if (mode_ != Mode::changing) raise_error(err::bad_file_mode, location);
    std::string aside;
    try {
        aside = cp437_to_utf8(aside_name(name_, location));
    } catch (const RunError& e) {
        if (e.code != err::too_many_files) throw;
    }
    if (!aside.empty()) {
        disk_step();
        if (::link(path_.c_str(), aside.c_str()) == 0) return;
        if (errno != EPERM && errno != EXDEV && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS)
            raise_errno(errno, location);
        disk_step();
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS) raise_errno(errno, location);
    }
    // Copied, as a part is kept aside.
    Files out;
    open_aside(out, name_, location);
    char buffer[65536];
    for (std::uint64_t at = 0; at < change_size_;) {
        std::size_t n = read_part(at, buffer, sizeof buffer, location);
        if (n == 0) break;
        out.write_bytes(std::string_view(buffer, n), location);
        at += n;
    }
    out.close_all(location);
}

bool set_aside_if(std::string_view name, std::size_t cap, const std::function<bool(std::string_view)>& unsound,
                  Location location, std::chrono::milliseconds wait) {
    struct stat st {};
    if (::lstat(cp437_to_utf8(name).c_str(), &st) == -1 && errno == ENOENT) return false;  // nothing to check
    Files file(wait);
    if (!file.open_change(name, location, Files::no_cap, false)) return false;
    bool aside = file.change_size() > cap;
    if (!aside) {
        std::string bytes(static_cast<std::size_t>(file.change_size()), '\0');
        std::size_t used = 0;
        while (used < bytes.size()) {
            std::size_t n = file.read_part(used, bytes.data() + used, bytes.size() - used, location);
            if (n == 0) break;
            used += n;
        }
        bytes.resize(used);
        aside = unsound(bytes);
    }
    if (!aside) return false;
    file.keep_aside_whole(location);
    file.start_rewrite(location);
    file.close_all(location);
    return true;
}

std::optional<std::string> read_whole_file(Files& files, std::string_view name, std::size_t cap, Location location) {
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

bool Files::at_end() const { return (mode_ != Mode::reading && mode_ != Mode::changing) || reader_.at_end(); }

void Files::release_change() {
    if (lock_fd_ != -1) {
        // An empty stand-in for a missing file goes again, while still locked.
        struct stat now {}, named {};
        if (placeholder_ && ::fstat(lock_fd_, &now) == 0 && now.st_size == 0 && ::lstat(path_.c_str(), &named) == 0 &&
            named.st_ino == now.st_ino && named.st_dev == now.st_dev) {
            disk_step();
            ::unlink(path_.c_str());
        }
        ::close(lock_fd_);  // releases the lock
    }
    lock_fd_ = -1;
    placeholder_ = false;
    change_size_ = 0;
    name_.clear();
    path_.clear();
    data_ = std::string();
    reader_ = FieldReader();
    mode_ = Mode::closed;
}

void Files::close_all(Location location) {
    if (mode_ == Mode::reading) {
        data_ = std::string();  // the memory of a large file goes back at once
        reader_ = FieldReader();
        mode_ = Mode::closed;
        return;
    }
    if (mode_ == Mode::changing || mode_ == Mode::parts) {
        release_change();
        return;
    }
    if (mode_ != Mode::writing) return;
    // Commit: the data reaches the disk before the rename makes it the file,
    // so the old file is replaced only by a complete new one. A failure on
    // the way drops the new file and leaves the old one as it was. The lock
    // on the old file is let go only once the new one is in place.
    try {
        disk_step();
        with_retry(timeout_handler_, [&] { return checked(location, [&] { return ::fsync(fd_); }); });
        disk_step();
        with_retry(timeout_handler_, [&] {
            return checked(location, [&] { return ::rename(temp_path_.c_str(), path_.c_str()); });
        });
    } catch (...) {
        KORVA_TRACE("guardado de %s fallido", path_.c_str());
        discard_all();
        throw;
    }
    KORVA_TRACE("guardado %s, %lld bytes", path_.c_str(), static_cast<long long>(::lseek(fd_, 0, SEEK_CUR)));
    int fd = std::exchange(fd_, -1);
    ::close(fd);
    placeholder_ = false;  // replaced by the new file
    const std::string folder = folder_of(path_);
    temp_path_.clear();
    release_change();
    // The rename itself is made durable by flushing the folder, at once or,
    // inside a FolderFlushes, once for all the saves in it.
    if (pending_folders) {
        if (std::find(pending_folders->begin(), pending_folders->end(), folder) == pending_folders->end())
            pending_folders->push_back(folder);
        return;
    }
    flush_folder(folder, timeout_handler_, location);
}

FolderFlushes::FolderFlushes() : outer_(pending_folders) { pending_folders = &folders_; }

FolderFlushes::~FolderFlushes() {
    pending_folders = outer_;
    for (const std::string& folder : folders_) {
        try {
            flush_folder(folder, {}, Location{0});
        } catch (const RunError&) {
            // Left by an error on the way: the files are in place anyway.
        }
    }
}

void FolderFlushes::flush(Location location) {
    pending_folders = outer_;
    std::vector<std::string> folders = std::move(folders_);
    folders_.clear();
    for (const std::string& folder : folders) flush_folder(folder, {}, location);
}

namespace {

constexpr std::string_view intent_format = "KORVATEX 1";
constexpr std::string_view intent_end = "FIN";

struct IntentEntry {
    std::string name;  // the file, as its changer names it
    std::string temp;  // its new version, a bare name beside the file
};

// The entries of an intent's bytes; nothing when they are not a whole intent.
std::optional<std::vector<IntentEntry>> parse_intent(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        auto end = bytes.find("\r\n");
        if (end == std::string_view::npos) return std::nullopt;
        lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 2);
    }
    if (lines.size() < 2 || lines.front() != intent_format || lines.back() != intent_end || lines.size() % 2 != 0)
        return std::nullopt;
    std::vector<IntentEntry> entries;
    for (std::size_t i = 1; i + 1 < lines.size(); i += 2) entries.push_back({std::string(lines[i]), std::string(lines[i + 1])});
    return entries;
}

// Restores the deferred folder flushes at the end of a scope that flushes at once.
struct FlushAtOnce {
    std::vector<std::string>* saved = std::exchange(pending_folders, nullptr);
    ~FlushAtOnce() { pending_folders = saved; }
};

void flush_folders(const std::vector<std::string>& folders, const TimeoutHandler& handler, Location location) {
    for (const std::string& folder : folders) flush_folder(folder, handler, location);
}

void add_folder(std::vector<std::string>& folders, const std::string& folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
}

}  // namespace

std::optional<RunError> Files::commit_together(std::span<Files* const> set, Location location, Files* also) {
    FlushAtOnce at_once;
    std::optional<RunError> also_error;
    auto drop_also = [&](const RunError& e) {
        also_error = e;
        also->discard_all();
        also = nullptr;
    };
    // 1. Every new version complete on the disk.
    std::string intent = std::string(intent_format) + "\r\n";
    for (Files* f : set) {
        if (f->mode_ != Mode::writing) raise_error(err::bad_file_mode, location);
        disk_step();
        with_retry(f->timeout_handler_, [&] { return checked(location, [&] { return ::fsync(f->fd_); }); });
        intent += f->name_ + "\r\n" + name_of(f->temp_path_) + "\r\n";
    }
    intent += std::string(intent_end) + "\r\n";
    if (also) {
        try {
            if (also->mode_ != Mode::writing) raise_error(err::bad_file_mode, location);
            disk_step();
            with_retry(also->timeout_handler_, [&] { return checked(location, [&] { return ::fsync(also->fd_); }); });
        } catch (const RunError& e) {
            drop_also(e);
        }
    }
    // 2. The intent, whole (a save of its own) and flushed with its folder:
    // from here on the change is made, by this program or the next.
    try {
        Files note(set.empty() ? default_lock_wait : set.front()->lock_wait_);
        note.open_write(intent_file, location);
        note.write_bytes(intent, location);
        note.close_all(location);
    } catch (...) {
        // Not known to be on the disk: nothing is renamed, and no intent stays
        // to name new files that the failure removes.
        ::unlink(cp437_to_utf8(intent_file).c_str());
        throw;
    }
    // 3. The renames. The new files stay open and locked until the end, so no
    // other program changes one of them before the intent is gone.
    std::vector<std::string> folders;
    try {
        for (Files* f : set) {
            disk_step();
            with_retry(f->timeout_handler_, [&] {
                return checked(location, [&] { return ::rename(f->temp_path_.c_str(), f->path_.c_str()); });
            });
            KORVA_TRACE("guardado %s, %lld bytes (con los demás de la lección)", f->path_.c_str(),
                        static_cast<long long>(::lseek(f->fd_, 0, SEEK_CUR)));
            f->temp_path_.clear();  // renamed: nothing of it to remove any more
            f->placeholder_ = false;
            add_folder(folders, folder_of(f->path_));
        }
        // The file beside the set: renamed after it, flushed with it.
        if (also) {
            try {
                disk_step();
                checked(location, [&] { return ::rename(also->temp_path_.c_str(), also->path_.c_str()); });
                KORVA_TRACE("guardado %s, %lld bytes (tras la lección)", also->path_.c_str(),
                            static_cast<long long>(::lseek(also->fd_, 0, SEEK_CUR)));
                also->temp_path_.clear();
                also->placeholder_ = false;
                add_folder(folders, folder_of(also->path_));
            } catch (const RunError& e) {
                drop_also(e);
            }
        }
        flush_folders(folders, set.empty() ? TimeoutHandler{} : set.front()->timeout_handler_, location);
    } catch (...) {
        // The intent stays, and so do the new files it names, for the next
        // program to finish the change.
        for (Files* f : set) {
            if (f->fd_ != -1) ::close(f->fd_);
            f->fd_ = -1;
            f->temp_path_.clear();
            f->placeholder_ = false;
            f->release_change();
        }
        if (also) also->discard_all();
        throw;
    }
    // 4. Done: the intent goes, then the locks.
    std::vector<Files*> set_end(set.begin(), set.end());
    disk_step();
    ::unlink(cp437_to_utf8(intent_file).c_str());
    if (also) set_end.push_back(also);
    for (Files* f : set_end) {
        ::close(std::exchange(f->fd_, -1));
        f->release_change();
    }
    return also_error;
}

Files::Interrupted Files::finish_interrupted(std::span<const std::string_view> names, Location location,
                                             std::chrono::milliseconds wait) {
    const std::string intent_path = cp437_to_utf8(intent_file);
    struct stat st {};
    if (::lstat(intent_path.c_str(), &st) == -1) {
        if (errno == ENOENT) return Interrupted::none;
        raise_errno(errno, location);
    }
    FlushAtOnce at_once;
    // Every file locked: a program still committing holds the locks until its
    // intent is gone, so one seen now was left by a program that died.
    std::vector<std::unique_ptr<Files>> held;
    for (std::string_view name : names) {
        held.push_back(std::make_unique<Files>(wait));
        held.back()->open_change(name, location, no_cap, false);
    }
    std::optional<std::string> bytes;
    try {
        Files note(wait);
        bytes = read_whole_file(note, intent_file, 64 * KiB, location);
        if (!bytes) return Interrupted::none;  // finished by another program meanwhile
    } catch (const RunError&) {
        bytes = std::string();  // not a file this system wrote (a link root refuses, a huge file)
    }
    std::optional<std::vector<IntentEntry>> entries = parse_intent(*bytes);
    // Each entry names one of the files and a temporary of that file beside it.
    std::vector<std::pair<Files*, std::string>> renames;
    for (const IntentEntry& e : entries ? *entries : std::vector<IntentEntry>{}) {
        Files* file = nullptr;
        for (auto& f : held)
            if (f->name_ == e.name) file = f.get();
        if (!file || !is_temporary_of(e.temp, name_of(file->path_))) {
            entries.reset();
            break;
        }
        renames.emplace_back(file, prefix_of(file->path_) + e.temp);
    }
    std::vector<std::unique_ptr<FdGuard>> opened;
    std::vector<std::string> folders;
    if (entries) {
        for (auto& [file, temp] : renames) {
            // Only a new file such a commit makes is put in place: a plain file
            // of one name, owned (for root) as the file it replaces, that no
            // live program holds. One missing was renamed before.
            FdGuard fd{::open(temp.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
            if (fd.fd == -1) continue;
            struct stat now {}, old {};
            if (::fstat(fd.fd, &now) == -1 || !S_ISREG(now.st_mode) || now.st_nlink != 1) continue;
            if (as_root() && (::fstat(file->lock_fd_, &old) == -1 || old.st_uid != now.st_uid)) continue;
            if (!try_lock(fd.fd, location)) continue;
            disk_step();
            checked(location, [&] { return ::rename(temp.c_str(), file->path_.c_str()); });
            KORVA_TRACE("guardado %s (una lección interrumpida, terminada)", file->path_.c_str());
            file->placeholder_ = false;
            add_folder(folders, folder_of(file->path_));
            opened.push_back(std::make_unique<FdGuard>(FdGuard{fd.release()}));
        }
        flush_folders(folders, {}, location);
    }
    disk_step();
    checked(location, [&] { return ::unlink(intent_path.c_str()); });
    flush_folder(folder_of(intent_path), {}, location);
    return entries ? Interrupted::finished : Interrupted::dropped;
}

void Files::discard_all() {
    if (mode_ == Mode::writing) {
        if (fd_ != -1) ::close(fd_);
        ::unlink(temp_path_.c_str());
    }
    fd_ = -1;
    temp_path_.clear();
    release_change();
}

}  // namespace korva
