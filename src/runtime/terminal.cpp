// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "runtime/charset.hpp"
#include "runtime/terminfo.hpp"

namespace korva {

namespace {

// State the signal handlers need, prepared before they can run. Only one
// terminal backend exists at a time, so it lives here.
volatile std::sig_atomic_t g_active = 0;  // the terminal is in program mode
constexpr int g_in_fd = STDIN_FILENO;
constexpr int g_out_fd = STDOUT_FILENO;
termios g_saved_termios{};                // the terminal as we found it
termios g_raw_termios{};                  // the terminal as we use it
char g_reset[512];                        // bytes that undo our screen modes
std::size_t g_reset_len = 0;
char g_take[512];                         // bytes that set them again (after a stop)
std::size_t g_take_len = 0;
int g_wake[2] = {-1, -1};                 // self-pipe: SIGWINCH and SIGCONT write, the wait loop reads
TerminalBackend* g_instance = nullptr;

constexpr std::array<int, 4> terminating_signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> crash_signals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

struct SavedAction {
    int signal;
    struct sigaction action;
};
std::vector<SavedAction> g_previous_actions;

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

void wake_loop() {
    if (g_wake[1] >= 0) {
        char c = 'w';
        [[maybe_unused]] ssize_t n = ::write(g_wake[1], &c, 1);
    }
}

// Async-signal-safe: only write() and tcsetattr() on data prepared beforehand.
void give_back_from_signal() {
    if (!g_active) return;
    g_active = 0;
    write_all(g_out_fd, g_reset, g_reset_len);
    ::tcsetattr(g_in_fd, TCSANOW, &g_saved_termios);
}

// Gives the terminal back, then lets the signal take its default action, so
// the process ends (or dumps core) exactly as it would have without us.
void on_fatal_signal(int sig) {
    int saved_errno = errno;
    give_back_from_signal();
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
    bool was_active = g_active != 0;
    give_back_from_signal();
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
    if (was_active) {
        ::tcsetattr(g_in_fd, TCSANOW, &g_raw_termios);
        write_all(g_out_fd, g_take, g_take_len);
        g_active = 1;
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

void install_handlers() {
    for (int sig : terminating_signals) install_handler(sig, on_fatal_signal, 0, true);
    for (int sig : crash_signals) install_handler(sig, on_fatal_signal, 0, false);
    install_handler(SIGTSTP, on_stop_signal, SA_RESTART, true);
    install_handler(SIGWINCH, on_window_change, SA_RESTART, false);
}

void remove_handlers() {
    for (const auto& saved : g_previous_actions) ::sigaction(saved.signal, &saved.action, nullptr);
    g_previous_actions.clear();
}

// True when a signal had written to the pipe.
bool drain_wake_pipe() {
    char buf[64];
    bool woken = false;
    while (g_wake[0] >= 0 && ::read(g_wake[0], buf, sizeof buf) > 0) woken = true;
    return woken;
}

void close_wake_pipe() {
    for (int& fd : g_wake) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void keep_bytes(char* dest, std::size_t& len, std::size_t capacity, const std::string& bytes) {
    len = std::min(bytes.size(), capacity);
    std::memcpy(dest, bytes.data(), len);
}

int millis_until(std::chrono::steady_clock::time_point when) {
    auto left = when - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

void restore_at_exit() {
    if (g_instance != nullptr) g_instance->restore();
}

}  // namespace

// ---- start and end ------------------------------------------------------

TerminalBackend::TerminalBackend() {
    if (g_instance != nullptr) throw std::logic_error("only one terminal backend may exist");
    if (!::isatty(g_in_fd) || !::isatty(g_out_fd))
        throw std::runtime_error("KORVA-TEX necesita un terminal: la entrada o la salida no es un terminal");
    utf8_ = set_up_locale();
    if (::tcgetattr(g_in_fd, &g_saved_termios) != 0)
        throw std::runtime_error("no se puede leer el modo del terminal");

    const char* term = std::getenv("TERM");
    std::string term_name = term != nullptr ? term : "";
    if (!terminfo::load(g_out_fd))
        throw std::runtime_error("tipo de terminal desconocido: TERM=" + term_name +
                                 ". Las descripciones de más tipos de terminal están en el paquete ncurses-term "
                                 "de Debian:  apt-get install ncurses-term");
    terminfo::Caps caps = terminfo::read_caps();
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    terminfo::adjust_for_multiplexer(caps, set("TMUX"), set("STY"));
    if (caps.cup.empty()) {
        terminfo::unload();
        throw std::runtime_error("el terminal no puede situar el cursor: TERM=" + term_name);
    }
    if (::pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        terminfo::unload();
        throw std::runtime_error("no se puede preparar la espera de señales");
    }
    GlyphTable glyphs = utf8_ ? utf8_glyphs() : eight_bit_glyphs(locale_byte, line_drawing_of(caps.acsc));
    writer_ = std::make_unique<FrameWriter>(std::move(caps), std::move(glyphs), utf8_);
    caps_ = &writer_->caps();
    input_ = utf8_ ? KeyInput{} : KeyInput{KeyDecoder{locale_keys()}};

    // Raw: every key, Ctrl-C included, arrives as bytes; no output processing,
    // so a line feed only moves down.
    g_raw_termios = g_saved_termios;
    g_raw_termios.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                                     IXON | IXOFF);
    g_raw_termios.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    g_raw_termios.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    g_raw_termios.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    g_raw_termios.c_cflag |= CS8;
    g_raw_termios.c_cc[VMIN] = 1;
    g_raw_termios.c_cc[VTIME] = 0;

    std::string reset;
    writer_->give_back(reset, true, wanted_, false);
    if (caps_->rmcup.empty()) reset += "\r\n";
    keep_bytes(g_reset, g_reset_len, sizeof g_reset, reset);
    keep_bytes(g_take, g_take_len, sizeof g_take, caps_->smcup + caps_->enacs + caps_->civis);

    install_handlers();
    g_instance = this;
    g_active = 1;
    ::tcsetattr(g_in_fd, TCSANOW, &g_raw_termios);
    static bool exit_hook = false;
    if (!exit_hook) exit_hook = std::atexit(restore_at_exit) == 0;

    std::string out;
    writer_->take(out);
    handle_resize(out, false);
    write_out(out);
}

TerminalBackend::~TerminalBackend() { restore(); }

void TerminalBackend::restore() {
    if (restored_) return;
    if (!suspended_) paint_now();
    restored_ = true;
    if (g_active) {
        std::string out;
        writer_->give_back(out, true, wanted_, true);
        g_active = 0;
        write_out(out);
    }
    g_active = 0;
    ::tcsetattr(g_in_fd, TCSADRAIN, &g_saved_termios);
    remove_handlers();
    close_wake_pipe();
    terminfo::unload();
    if (g_instance == this) g_instance = nullptr;
}

void TerminalBackend::report(std::string_view text) {
    restore();
    std::string line(text);
    line.push_back('\n');
    write_all(STDERR_FILENO, line.data(), line.size());
}

void TerminalBackend::suspend(bool keep_screen) {
    if (restored_ || suspended_) return;
    paint_now();
    std::string out;
    // A command runs on the screen as it stands (the alternate screen stays,
    // and the signal handlers still have it to undo); a module that replaces
    // the program gets the terminal as we found it.
    writer_->give_back(out, !keep_screen, wanted_, true);
    if (!keep_screen) g_active = 0;
    write_out(out);
    ::tcsetattr(g_in_fd, TCSADRAIN, &g_saved_termios);
    suspended_ = true;
    suspended_keep_ = keep_screen;
}

void TerminalBackend::resume() {
    if (restored_ || !suspended_) return;
    // What was typed meanwhile belonged to the command, and a half-read
    // sequence from before is stale.
    ::tcflush(g_in_fd, TCIFLUSH);
    input_.clear();
    ::tcsetattr(g_in_fd, TCSANOW, &g_raw_termios);
    std::string out;
    if (!suspended_keep_) writer_->take(out);
    g_active = 1;
    suspended_ = false;
    drain_wake_pipe();
    handle_resize(out);  // the size may have changed meanwhile; repaints everything
    write_out(out);
}

void TerminalBackend::check_usable() const {
    if (restored_) throw std::logic_error("the terminal has been given back");
    if (suspended_) throw std::logic_error("the terminal is suspended");
}

// ---- output -------------------------------------------------------------

void TerminalBackend::write_out(const std::string& out) {
    if (!out.empty()) write_all(g_out_fd, out.data(), out.size());
}

void TerminalBackend::present(const Screen& screen) {
    wanted_ = screen;
    dirty_ = true;
    if (!input_.empty()) return;  // typed ahead: sent when the program next waits
    paint_now();
}

void TerminalBackend::tone(double, double) {
    if (!restored_ && !suspended_) bell_pending_ = true;
}

void TerminalBackend::paint_now() {
    if (restored_ || suspended_) {
        bell_pending_ = false;
        return;
    }
    std::string out;
    if (dirty_ && !writer_->too_small()) writer_->update(wanted_, out);
    dirty_ = false;
    if (bell_pending_) writer_->bell(out);
    bell_pending_ = false;
    write_out(out);
}

long long TerminalBackend::hidden_ms() {
    if (!writer_->too_small()) return hidden_before_ms_;
    auto spell = std::chrono::steady_clock::now() - small_since_;
    return hidden_before_ms_ + std::chrono::duration_cast<std::chrono::milliseconds>(spell).count();
}

void TerminalBackend::handle_resize(std::string& out, bool every_cell) {
    int rows = 0;
    int cols = 0;
    winsize size{};
    if (::ioctl(g_out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows = size.ws_row;
        cols = size.ws_col;
    } else {
        rows = std::max(terminfo::number("lines"), 1);
        cols = std::max(terminfo::number("cols"), 1);
    }
    // What the terminal kept of its lines through a change of size is unknown
    // (one that cut them shows blanks when it widens again, and the window may
    // have changed and changed back before we looked): every cell is sent.
    bool was_small = writer_->too_small();
    writer_->resized(rows, cols, wanted_, out, every_cell);
    auto now = std::chrono::steady_clock::now();
    if (writer_->too_small() && !was_small) small_since_ = now;
    if (was_small && !writer_->too_small())
        hidden_before_ms_ += std::chrono::duration_cast<std::chrono::milliseconds>(now - small_since_).count();
    if (!writer_->too_small()) dirty_ = false;
    // While only the request is shown, keys would act on a screen nobody sees.
    input_.set_dropping(writer_->too_small());
}

// ---- input --------------------------------------------------------------

void TerminalBackend::poll_once(int timeout_ms) {
    if (timeout_ms != 0) paint_now();
    pollfd fds[2] = {{g_in_fd, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    int n = ::poll(fds, 2, timeout_ms);
    if (n < 0) return;  // a signal came: its byte is read next round
    // Looked at even when poll did not flag it: a resize signal that arrived
    // together with a key has run its handler by now, and the key must be
    // judged by the new size.
    if (drain_wake_pipe()) {
        std::string out;
        handle_resize(out);
        write_out(out);
    }
    if (fds[0].revents & POLLIN)
        read_terminal();
    else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
        hang_up();
}

bool TerminalBackend::read_terminal() {
    bool got = false;
    // A full buffer means more may be waiting: everything ready is read, so
    // that what is handed on is never cut short by the size of one read.
    for (int round = 0; round < 64; ++round) {
        char buf[4096];
        ssize_t n = ::read(g_in_fd, buf, sizeof buf);
        if (n > 0) {
            got = true;
            input_.received({buf, static_cast<std::size_t>(n)}, KeyInput::Clock::now());
            if (static_cast<std::size_t>(n) < sizeof buf) break;
            pollfd more{g_in_fd, POLLIN, 0};
            if (::poll(&more, 1, 0) != 1 || !(more.revents & POLLIN)) break;
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            hang_up();
        } else {
            break;
        }
    }
    if (input_.take_dropped() > 0) {
        std::string bell = caps_->bel;
        write_out(bell);
    }
    return got;
}

bool TerminalBackend::read_if_waiting() {
    pollfd fd{g_in_fd, POLLIN, 0};
    if (::poll(&fd, 1, 0) != 1) return false;
    if (fd.revents & POLLIN) return read_terminal();
    if (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) hang_up();
    return false;
}

void TerminalBackend::check_escape() {
    input_.time_out(KeyInput::Clock::now(), [this] { return read_if_waiting(); });
}

void TerminalBackend::hang_up() {
    // The terminal is gone: end as a hang-up would have ended us.
    restore();
    std::signal(SIGHUP, SIG_DFL);
    ::raise(SIGHUP);
    std::_Exit(128 + SIGHUP);
}

std::string TerminalBackend::take_key() { return input_.take(); }

std::string TerminalBackend::poll_key() {
    check_usable();
    if (input_.empty()) {
        poll_once(0);
        check_escape();
    }
    if (input_.empty()) {
        paint_now();  // nothing typed ahead: what was presented goes out now
        return {};
    }
    return take_key();
}

std::string TerminalBackend::wait_key() {
    check_usable();
    for (;;) {
        if (!input_.empty()) return take_key();
        check_escape();
        if (!input_.empty()) return take_key();
        poll_once(input_.wait_ms(KeyInput::Clock::now()));
    }
}

std::string TerminalBackend::wait_key_for(std::chrono::milliseconds timeout) {
    check_usable();
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (!input_.empty()) return take_key();
        check_escape();
        if (!input_.empty()) return take_key();
        int left = millis_until(deadline);
        if (left <= 0) {
            paint_now();
            return {};
        }
        int escape = input_.wait_ms(KeyInput::Clock::now());
        if (escape >= 0) left = std::min(left, escape);
        poll_once(left);
    }
}

void TerminalBackend::pause(std::chrono::milliseconds duration) {
    auto deadline = std::chrono::steady_clock::now() + duration;
    if (restored_ || suspended_) {
        ::poll(nullptr, 0, millis_until(deadline));
        return;
    }
    paint_now();
    for (;;) {
        check_escape();
        int left = millis_until(deadline);
        if (left <= 0) return;
        int escape = input_.wait_ms(KeyInput::Clock::now());
        if (escape >= 0) left = std::min(left, escape);
        poll_once(left);
    }
}

ClockReading TerminalBackend::now() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm t{};
    ::localtime_r(&ts.tv_sec, &t);
    return ClockReading{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                        t.tm_min,         std::min(t.tm_sec, 59), static_cast<int>(ts.tv_nsec / 1000000)};
}

}  // namespace korva
