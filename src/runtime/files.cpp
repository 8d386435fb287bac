#include "runtime/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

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

}  // namespace

Files::~Files() { discard_all(); }

void Files::open_read(std::string_view name, int location) {
    close_all(location);
    const std::string path = cp437_to_utf8(name);
    int fd = with_retry(timeout_handler_, [&] {
        return checked(location, [&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
    });
    std::string data;
    try {
        char buffer[4096];
        for (;;) {
            auto n = with_retry(timeout_handler_, [&] {
                return checked(location, [&] { return ::read(fd, buffer, sizeof buffer); });
            });
            if (n == 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    data_ = std::move(data);
    reader_ = FieldReader(data_);
    mode_ = Mode::reading;
}

void Files::open_write(std::string_view name, int location) {
    close_all(location);
    const std::string path = cp437_to_utf8(name);
    // The temporary file is hidden and unique to this process; it is created
    // with the ordinary mode (0666 less the umask) so the committed file has
    // the permissions a plain create would give it.
    static std::atomic<unsigned> serial{0};
    const std::string folder = folder_of(path);
    const std::string prefix = (folder == "." && path.find('/') == std::string::npos ? "" : folder + "/");
    std::string temp;
    int fd = with_retry(timeout_handler_, [&] {
        for (;;) {
            char suffix[32];
            std::snprintf(suffix, sizeof suffix, ".%ld.%u", static_cast<long>(::getpid()), serial++);
            temp = prefix + "." + name_of(path) + suffix;
            int result = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (result != -1) return result;
            if (errno == EINTR || errno == EEXIST) continue;
            raise_errno(errno, location);
        }
    });
    path_ = path;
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

void Files::open_append(std::string_view name, int location) {
    std::string old;
    try {
        open_read(name, location);
        old = reader_.read_rest();
        close_all(location);
    } catch (const RunError& e) {
        if (e.code != err::file_not_found) throw;
    }
    open_write(name, location);
    try {
        write_raw(old, location);
    } catch (...) {
        discard_all();
        throw;
    }
}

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

bool Files::at_end() const { return mode_ != Mode::reading || reader_.at_end(); }

void Files::close_all(int location) {
    if (mode_ == Mode::reading) {
        data_.clear();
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
    data_.clear();
    reader_ = FieldReader();
    mode_ = Mode::closed;
}

}  // namespace korva
