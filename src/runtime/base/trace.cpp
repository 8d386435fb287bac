// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/base/trace.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace korva::trace {

namespace {
Sink sink;
}  // namespace

std::string start(std::string_view program) {
    const char* path = std::getenv(variable);
    if (path == nullptr || *path == '\0') return {};
    // Not blocking on a fifo without a reader; a terminal or a fifo being
    // read (to watch the trace as it comes) will do as well as a file.
    int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) return std::string(path) + ": " + std::strerror(errno);
    int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    sink.fd = fd;
    const std::size_t n = std::min(program.size(), sizeof sink.program - 1);
    std::memcpy(sink.program, program.data(), n);
    sink.program[n] = '\0';
    active = &sink;
    return {};
}

void write_line(const char* format, ...) {
    if (active == nullptr) return;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    char line[1024];
    int used = std::snprintf(line, sizeof line, "%lld.%06ld %s[%ld] ", static_cast<long long>(now.tv_sec),
                             now.tv_nsec / 1000, active->program, static_cast<long>(::getpid()));
    if (used < 0) return;
    std::va_list args;
    va_start(args, format);
    int more = std::vsnprintf(line + used, sizeof line - static_cast<std::size_t>(used) - 1, format, args);
    va_end(args);
    if (more < 0) return;
    std::size_t size = std::min(sizeof line - 2, static_cast<std::size_t>(used) + static_cast<std::size_t>(more));
    line[size++] = '\n';
    // One write a line, so that lines of programs sharing the file never mix.
    for (std::size_t done = 0; done < size;) {
        ssize_t n = ::write(active->fd, line + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string printable(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        if (b > ' ' && b < 0x7F && b != '\\') {
            out += static_cast<char>(b);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        }
    }
    return out;
}

}  // namespace korva::trace
