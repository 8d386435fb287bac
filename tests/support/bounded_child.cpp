// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "support/bounded_child.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace korva::testing {

namespace {

// A "VmXXX:" line of /proc/PID/status, in KiB (0 when absent).
std::size_t status_kib(const std::string& status_path, const char* field) {
    // If the file cannot be opened, as when the process is gone, the loop reads nothing and the
    // result is 0 as well.
    std::ifstream in(status_path);
    std::string line;
    // The field name is passed with its colon, so the number begins after it. The conversion skips
    // the blanks before the number and stops at the unit behind it.
    const std::size_t length = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, length, field) == 0) return std::stoul(line.substr(length + 1));
    return 0;
}

// A single write may take only part of the text, so the rest is sent in further rounds. On an
// error it gives up silently, and the parent notices a missing report when it reads the numbers.
void send_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        auto n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

// Runs the body in a forked child, so that a body that hangs or takes too much memory can be
// killed without ending the test program. The child sends back one text, "seconds peak report",
// through a pipe. What the body changes in memory is lost with the child, and only its returned
// string comes back.
ChildOutcome run_bounded(const std::function<std::string()>& body, std::chrono::milliseconds time_limit,
                         std::size_t memory_limit_kib) {
    ChildOutcome outcome;
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
        outcome.report = "no pipe";
        return outcome;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_fds[0]);
        // The peak is counted from here: "5" resets it to the present size.
        { std::ofstream("/proc/self/clear_refs") << "5"; }
        // The child starts with the memory of the test program, so this size is taken off the peak
        // later.
        const std::size_t base = status_kib("/proc/self/status", "VmRSS:");
        auto start = std::chrono::steady_clock::now();
        std::string result;
        try {
            // An exception must not leave the child's branch, or the child would go on running the
            // caller's tests as a second process. It is turned into the report text.
            result = body();
        } catch (const std::exception& e) {
            result = std::string("exception: ") + e.what();
        } catch (...) {
            result = "unknown exception";
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::size_t peak = status_kib("/proc/self/status", "VmHWM:");
        std::ostringstream out;
        // The sizes are unsigned, so a peak below the base would wrap to a huge number. It is
        // reported as 0.
        out << seconds << ' ' << (peak > base ? peak - base : 0) << ' ' << result;
        send_all(pipe_fds[1], out.str());
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    const std::string status_path = "/proc/" + std::to_string(pid) + "/status";
    // The limit applies to growth over the size at the start: from 10000 KiB with a limit of 5000,
    // the child is stopped above 15000.
    const std::size_t start_kib = status_kib(status_path, "VmRSS:");
    const auto deadline = std::chrono::steady_clock::now() + time_limit;
    std::string stopped;
    int status = 0;
    for (;;) {
        // Does not block: it returns 0 while the child is running, so both limits can be checked
        // in each round.
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            stopped = "killed: still running after the time limit";
        } else if (status_kib(status_path, "VmRSS:") > start_kib + memory_limit_kib) {
            stopped = "killed: resident memory past the limit";
        }
        if (!stopped.empty()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The child has been killed and waited for by now, so no process is left behind.
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(pipe_fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    // A killed child may have sent part of its text. That is ignored, and the reason for the kill
    // becomes the report.
    if (!stopped.empty()) {
        outcome.report = stopped;
        return outcome;
    }
    std::istringstream in(text);
    // From "0.5 2048 ok" this takes 0.5 seconds and 2048 KiB. It fails if the child ended before
    // sending both numbers, for example after a crash.
    if (!(in >> outcome.seconds >> outcome.peak_kib)) {
        outcome.report = "the child ended without a report";
        return outcome;
    }
    // Drops just the one blank after the peak, so that blanks or line ends at the start of the
    // report itself are kept.
    in.get();
    // Reads up to a zero byte or the end instead of a line end, so a report of several lines comes
    // back whole.
    std::getline(in, outcome.report, '\0');
    // Also set when the body threw: the child did end by itself, and the report then holds the
    // exception text.
    outcome.finished = true;
    return outcome;
}

}  // namespace korva::testing
