// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/terminal/signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <vector>

namespace korva::signals {

namespace {

volatile std::sig_atomic_t g_hold = static_cast<int>(Hold::none);
termios g_saved{};  // the terminal as we found it
termios g_raw{};    // the terminal as we use it
char g_reset[512];  // bytes that undo our screen modes
std::size_t g_reset_len = 0;
char g_take[512];   // bytes that set them again (after a stop)
std::size_t g_take_len = 0;
// Modes switched on after start-up; a length of 0 while they are rewritten.
char g_late_off[64];
volatile std::sig_atomic_t g_late_off_len = 0;
char g_late_on[64];
volatile std::sig_atomic_t g_late_on_len = 0;
int g_wake[2] = {-1, -1};
volatile std::sig_atomic_t g_answer_due = 0;
long g_answer_wait_ms = 0;
long g_answer_until_ms = 0;  // on the monotonic clock  // self-pipe: SIGWINCH and SIGCONT write, the wait loop reads

constexpr std::array<int, 4> terminating_signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> crash_signals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

struct SavedAction {
    int signal;
    struct sigaction action;
};
std::vector<SavedAction> g_previous_actions;


void copy_bytes(char* dest, std::size_t& len, std::size_t capacity, std::string_view bytes) {
    len = std::min(bytes.size(), capacity);
    if (len > 0) std::memcpy(dest, bytes.data(), len);
}

// Set with each byte written to the pipe: the wait loop reads the pipe only
// then, not once per key (the program has one thread, so a handler has run
// whole by the time the loop looks).
volatile std::sig_atomic_t g_woken = 0;

void wake_loop() {
    g_woken = 1;
    if (g_wake[1] >= 0) {
        char c = 'w';
        [[maybe_unused]] ssize_t n = ::write(g_wake[1], &c, 1);
    }
}

long monotonic_now_ms() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Reads and drops the terminal's input up to the end of an answer "ESC [ ?
// params c", or until nothing comes in time. Only poll, read and the clock.
void discard_answers() {
    long now = monotonic_now_ms();
    if (now > g_answer_until_ms) return;
    long deadline = now + g_answer_wait_ms;
    int state = 0;  // 1: ESC seen, 2: ESC [, 3: ESC [ ? and parameters
    for (;;) {
        long left = deadline - monotonic_now_ms();
        if (left <= 0) return;
        pollfd fd{in_fd, POLLIN, 0};
        int n = ::poll(&fd, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || !(fd.revents & POLLIN)) return;
        char buf[256];
        ssize_t got = ::read(in_fd, buf, sizeof buf);
        if (got <= 0) return;
        for (ssize_t i = 0; i < got; ++i) {
            char b = buf[i];
            if (b == '\x1b') state = 1;
            else if (state == 1) state = b == '[' ? 2 : 0;
            else if (state == 2) state = b == '?' ? 3 : 0;
            else if (state == 3 && b == 'c') return;
            else if (state == 3 && !((b >= '0' && b <= '9') || b == ';')) state = 0;
        }
    }
}

// Gives the terminal back, then lets the signal take its default action, so
// the process ends (or dumps core) exactly as it would have without us.
void on_fatal_signal(int sig) {
    int saved_errno = errno;
    // The program ends: what the terminal still answers is read and dropped
    // first (a stop keeps it, and the keys typed with it, for later).
    if (g_answer_due && g_hold == static_cast<int>(Hold::screen)) {
        g_answer_due = 0;
        discard_answers();
    }
    give_back();
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);
    errno = saved_errno;
}

// A stop request (kill -TSTP; Ctrl-Z is a key in raw mode): the terminal is
// given back while stopped and taken again on continuing; the wait loop then
// repaints.
void on_stop_signal(int sig) {
    int saved_errno = errno;
    bool had_screen = g_hold == static_cast<int>(Hold::screen);
    give_back();
    struct sigaction dfl{}, ours{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, &ours);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);  // stops here until continued
    ::sigprocmask(SIG_BLOCK, &only, nullptr);
    ::sigaction(sig, &ours, nullptr);
    if (had_screen) {
        ::tcsetattr(in_fd, TCSANOW, &g_raw);
        write_all(out_fd, g_take, g_take_len);
        write_all(out_fd, g_late_on, static_cast<std::size_t>(g_late_on_len));
        g_hold = static_cast<int>(Hold::screen);
        wake_loop();
    }
    errno = saved_errno;
}

void on_window_change(int) {
    int saved_errno = errno;
    wake_loop();
    errno = saved_errno;
}

void install_handler(int sig, void (*handler)(int), int flags, bool keep_ignored) {
    struct sigaction old{};
    ::sigaction(sig, nullptr, &old);
    // A signal the parent told us to ignore (nohup) stays ignored.
    if (keep_ignored && old.sa_handler == SIG_IGN) return;
    struct sigaction act{};
    act.sa_handler = handler;
    sigemptyset(&act.sa_mask);
    act.sa_flags = flags;
    ::sigaction(sig, &act, nullptr);
    g_previous_actions.push_back({sig, old});
}

}  // namespace

void prepare(const termios& saved, const termios& raw, std::string_view reset, std::string_view take) {
    g_saved = saved;
    g_raw = raw;
    copy_bytes(g_reset, g_reset_len, sizeof g_reset, reset);
    copy_bytes(g_take, g_take_len, sizeof g_take, take);
    g_late_off_len = 0;
    g_late_on_len = 0;
}

void set_late_modes(std::string_view off, std::string_view on) {
    std::size_t len = 0;
    g_late_off_len = 0;
    copy_bytes(g_late_off, len, sizeof g_late_off, off);
    g_late_off_len = static_cast<std::sig_atomic_t>(len);
    g_late_on_len = 0;
    copy_bytes(g_late_on, len, sizeof g_late_on, on);
    g_late_on_len = static_cast<std::sig_atomic_t>(len);
}

void set_hold(Hold h) { g_hold = static_cast<int>(h); }

void set_answer_due(bool due, long wait_ms, long late_ms) {
    g_answer_due = 0;
    if (!due) return;
    g_answer_wait_ms = wait_ms;
    g_answer_until_ms = monotonic_now_ms() + late_ms;
    g_answer_due = 1;
}

Hold hold() { return static_cast<Hold>(static_cast<int>(g_hold)); }

// Only write() and tcsetattr() on data prepared beforehand.
void give_back() {
    auto h = static_cast<Hold>(static_cast<int>(g_hold));
    if (h == Hold::none) return;
    g_hold = static_cast<int>(Hold::none);
    if (h == Hold::screen) {
        write_all(out_fd, g_late_off, static_cast<std::size_t>(g_late_off_len));
        write_all(out_fd, g_reset, g_reset_len);
    }
    ::tcsetattr(in_fd, TCSANOW, &g_saved);
}

bool open_wake_pipe() { return ::pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) == 0; }

void close_wake_pipe() {
    for (int& fd : g_wake) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

int wake_fd() { return g_wake[0]; }

bool drain_wake_pipe() {
    if (!g_woken) return false;
    g_woken = 0;
    char buf[64];
    bool woken = false;
    while (g_wake[0] >= 0 && ::read(g_wake[0], buf, sizeof buf) > 0) woken = true;
    return woken;
}

void install() {
    for (int sig : terminating_signals) install_handler(sig, on_fatal_signal, 0, true);
    for (int sig : crash_signals) install_handler(sig, on_fatal_signal, 0, false);
    install_handler(SIGTSTP, on_stop_signal, SA_RESTART, true);
    install_handler(SIGWINCH, on_window_change, SA_RESTART, false);
}

void remove() {
    for (const auto& saved : g_previous_actions) ::sigaction(saved.signal, &saved.action, nullptr);
    g_previous_actions.clear();
}

TerminalSignalsIgnored::TerminalSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &old_int_);
    ::sigaction(SIGQUIT, &ignore, &old_quit_);
}

TerminalSignalsIgnored::~TerminalSignalsIgnored() {
    ::sigaction(SIGINT, &old_int_, nullptr);
    ::sigaction(SIGQUIT, &old_quit_, nullptr);
}

void write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace korva::signals
