// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/terminal/terminal.hpp"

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

#include "runtime/base/trace.hpp"
#include "runtime/terminal/charset.hpp"
#include "runtime/terminal/signals.hpp"
#include "runtime/terminal/terminal_handoff.hpp"
#include "runtime/terminal/terminfo.hpp"

namespace korva {

namespace {

constexpr int g_in_fd = signals::in_fd;
constexpr int g_out_fd = signals::out_fd;
termios g_saved_termios{};  // the terminal as we found it
termios g_raw_termios{};    // the terminal as we use it
TerminalBackend* g_instance = nullptr;

// The built-in key sequences with the terminal's own terminfo keys merged in.
KeyTable terminfo_key_table() {
    KeyTable table = KeyTable::standard();
    for (const auto& k : terminfo_key_names()) {
        std::string bytes = terminfo::text(k.capability);
        if (!bytes.empty()) table.merge(bytes, k.key);
    }
    return table;
}

constexpr std::string_view paste_on = "\x1b[?2004h";
constexpr std::string_view paste_off = "\x1b[?2004l";
// The progressive keyboard protocol: ask for its flags, then the primary
// device attributes, which every terminal answers, so that an answer to the
// second without one to the first says the protocol is not there.
constexpr std::string_view protocol_query = "\x1b[?u\x1b[c";
constexpr std::string_view protocol_push = "\x1b[>1u";  // flag 1: disambiguate escape codes
constexpr std::string_view protocol_pop = "\x1b[<u";

// Puts the terminal back in the mode it was handed over in if the start-up
// fails after taking it.
struct HandedModeGuard {
    const std::optional<TerminalHandoff>& handed;
    bool kept = false;
    ~HandedModeGuard() {
        if (handed && !kept) ::tcsetattr(g_in_fd, TCSANOW, &handed->mode);
    }
};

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
    // The program before us (exec) may have handed the terminal on in raw mode.
    std::optional<TerminalHandoff> handed = take_terminal_handoff();
    HandedModeGuard guard{handed};
    if (!::isatty(g_in_fd) || !::isatty(g_out_fd))
        throw std::runtime_error("KORVA-TEX necesita un terminal: la entrada o la salida no es un terminal");
    utf8_ = set_up_locale();
    if (::tcgetattr(g_in_fd, &g_saved_termios) != 0)
        throw std::runtime_error("no se puede leer el modo del terminal");
    if (handed) g_saved_termios = handed->mode;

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
    if (!signals::open_wake_pipe()) {
        terminfo::unload();
        throw std::runtime_error("no se puede preparar la espera de señales");
    }
    GlyphTable glyphs = utf8_ ? utf8_glyphs() : eight_bit_glyphs(locale_byte, line_drawing_of(caps.acsc));
    writer_ = std::make_unique<FrameWriter>(std::move(caps), std::move(glyphs), utf8_);
    caps_ = &writer_->caps();
    KeyTable keys = terminfo_key_table();
    input_ = utf8_ ? KeyInput{KeyDecoder{std::move(keys)}} : KeyInput{KeyDecoder{locale_keys(), std::move(keys)}};
    // GNU screen holds an Esc for its maptimeout and sends it with the next
    // key in one piece; no screen of ours takes Alt keys.
    input_.set_escape_pairs_split(set("STY"));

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
    give_back_bytes(reset, true, false);
    if (caps_->rmcup.empty()) reset += "\r\n";
    signals::prepare(g_saved_termios, g_raw_termios, reset,
                     caps_->smcup + caps_->enacs + caps_->civis + input_modes_on());

    // The mode is set before the handlers exist: once they can run, the
    // terminal they give back is one they know.
    ::tcsetattr(g_in_fd, TCSANOW, &g_raw_termios);
    KORVA_TRACE("modo crudo (inicio%s)", handed ? ", terminal heredado" : "");
    guard.kept = true;
    signals::install();
    g_instance = this;
    signals::set_hold(signals::Hold::screen);
    static bool exit_hook = false;
    if (!exit_hook) exit_hook = std::atexit(restore_at_exit) == 0;

    // Keys the program before us had read but not used come first.
    if (handed && !handed->keys.empty()) {
        KORVA_TRACE("teclas heredadas %zu bytes", handed->keys.size());
        input_.received(handed->keys, KeyInput::Clock::now());
        note_replies();
    }
    // The query goes out with the first frame, which never waits for its answer.
    std::string out;
    writer_->take(out);
    out += input_modes_on();
    out += protocol_query;
    handle_resize(out, false);
    write_out(out);
    answer_due_ = true;
    queried_at_ = std::chrono::steady_clock::now();
    signals::set_answer_due(true, answer_wait.count(), answer_late.count());
}

TerminalBackend::~TerminalBackend() { restore(); }

std::string TerminalBackend::input_modes_on() const {
    std::string out(paste_on);
    if (protocol_pushed_) out += protocol_push;
    return out;
}

std::string TerminalBackend::input_modes_off() const {
    std::string out;
    if (protocol_pushed_) out += protocol_pop;
    out += paste_off;
    return out;
}

// The writer's bytes that leave the screen modes, with the input modes off.
void TerminalBackend::give_back_bytes(std::string& out, bool leave_screen, bool place_cursor) {
    out += input_modes_off();
    writer_->give_back(out, leave_screen, wanted_, place_cursor);
}

// An answer to the start-up query: where the protocol is there, its flags go
// on (a late answer too; an answer meant for the program before us says the
// same of the terminal).
void TerminalBackend::note_replies() {
    TerminalReplies replies = input_.take_replies();
    if (replies.device_attributes && answer_due_) {
        answer_due_ = false;
        signals::set_answer_due(false);
    }
    if (replies.keyboard_protocol) keyboard_protocol_ = true;
    if (replies.device_attributes && !keyboard_protocol_) keyboard_protocol_ = false;
    if (keyboard_protocol_.value_or(false) && !protocol_pushed_ && !restored_ && !suspended_) {
        protocol_pushed_ = true;
        signals::set_late_modes(protocol_pop, protocol_push);
        write_out(std::string(protocol_push));
    }
}

void TerminalBackend::await_answers() {
    if (!answer_due_) return;
    auto now = std::chrono::steady_clock::now();
    auto deadline = now + answer_wait;
    while (answer_due_ && now - queried_at_ <= answer_late) {
        int left = millis_until(deadline);
        if (left <= 0) break;
        pollfd fd{g_in_fd, POLLIN, 0};
        int n = ::poll(&fd, 1, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || !(fd.revents & POLLIN)) break;
        read_terminal();
    }
    answer_due_ = false;
    signals::set_answer_due(false);
}

void TerminalBackend::restore() {
    if (restored_) return;
    if (!suspended_) paint_now();
    restored_ = true;
    // Still raw: what arrives now is neither echoed nor left for the shell.
    if (!suspended_) await_answers();
    if (signals::hold() == signals::Hold::screen) {
        std::string out;
        give_back_bytes(out, true, true);
        signals::set_hold(signals::Hold::none);
        write_out(out);
    }
    signals::set_hold(signals::Hold::none);
    ::tcsetattr(g_in_fd, TCSADRAIN, &g_saved_termios);
    KORVA_TRACE("modo original (fin)");
    signals::remove();
    signals::close_wake_pipe();
    terminfo::unload();
    if (g_instance == this) g_instance = nullptr;
}

void TerminalBackend::report(std::string_view text) {
    restore();
    std::string line(text);
    line.push_back('\n');
    signals::write_all(STDERR_FILENO, line.data(), line.size());
}

void TerminalBackend::suspend(bool keep_screen) {
    if (restored_ || suspended_) return;
    await_answers();  // kept as keys typed ahead, should any come with them
    if (keep_screen) {
        // The command's line mode comes before its screen shows, so that what
        // is typed once it shows is read as a line; output stays unprocessed
        // until the screen is out.
        termios line = g_saved_termios;
        line.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        ::tcsetattr(g_in_fd, TCSADRAIN, &line);
    }
    paint_now();
    std::string out;
    // A command runs on the screen as it stands (the alternate screen stays,
    // and the signal handlers still have it to undo); a module that replaces
    // the program gets the terminal as we found it.
    give_back_bytes(out, !keep_screen, true);
    signals::set_late_modes({}, {});
    if (!keep_screen) signals::set_hold(signals::Hold::none);
    write_out(out);
    // The mode changes without discarding what was typed ahead.
    ::tcsetattr(g_in_fd, TCSADRAIN, &g_saved_termios);
    KORVA_TRACE("modo original (orden externa)");
    suspended_ = true;
    suspended_keep_ = keep_screen;
}

std::string TerminalBackend::hand_off(const std::string& program) {
    if (restored_ || suspended_) return {};
    // Our answer is read here, so that the next program never takes it for
    // the answer to its own query.
    await_answers();
    paint_now();
    std::string out;
    give_back_bytes(out, true, true);
    signals::set_late_modes({}, {});
    // The terminal stays raw: a signal before the exec gives back only the mode.
    signals::set_hold(signals::Hold::mode);
    write_out(out);
    suspended_ = true;
    suspended_keep_ = false;
    TerminalHandoff handoff{g_saved_termios, program, input_.unread_bytes(handoff_key_limit)};
    KORVA_TRACE("traspaso del terminal a %s, %zu bytes de teclas", program.c_str(), handoff.keys.size());
    return format_terminal_handoff(handoff, static_cast<long>(::getpid()), monotonic_ms());
}

void TerminalBackend::resume() {
    if (restored_ || !suspended_) return;
    // What was typed meanwhile and not read by the command is ours: nothing
    // is discarded.
    ::tcsetattr(g_in_fd, TCSANOW, &g_raw_termios);
    KORVA_TRACE("modo crudo (vuelta)");
    std::string out;
    if (!suspended_keep_) writer_->take(out);
    out += input_modes_on();
    if (protocol_pushed_) signals::set_late_modes(protocol_pop, protocol_push);
    signals::set_hold(signals::Hold::screen);
    suspended_ = false;
    signals::drain_wake_pipe();
    handle_resize(out);  // the size may have changed meanwhile; repaints everything
    write_out(out);
}

void TerminalBackend::check_usable() const {
    if (restored_) throw std::logic_error("the terminal has been given back");
    if (suspended_) throw std::logic_error("the terminal is suspended");
}

// ---- output -------------------------------------------------------------

void TerminalBackend::write_out(const std::string& out) {
    if (out.empty()) return;
    KORVA_TRACE("salida %zu bytes", out.size());
    signals::write_all(g_out_fd, out.data(), out.size());
}

void TerminalBackend::present(const Screen& screen) {
    wanted_ = screen;
    dirty_ = true;
    if (!input_.empty()) return;  // typed ahead: sent when the program next waits
    paint_now();
}

void TerminalBackend::stage(const Screen& screen) {
    wanted_ = screen;
    dirty_ = true;
}

void TerminalBackend::tone(double, double) {
    if (!restored_ && !suspended_) bell_pending_ = true;
}

void TerminalBackend::paint_now() {
    if (restored_ || suspended_) {
        bell_pending_ = false;
        return;
    }
    std::string& out = update_bytes_;
    out.clear();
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
    pollfd fds[2] = {{g_in_fd, POLLIN, 0}, {signals::wake_fd(), POLLIN, 0}};
    int n = ::poll(fds, 2, timeout_ms);
    if (n < 0) return;  // a signal came: its byte is read next round
    // Looked at even when poll did not flag it: a resize signal that arrived
    // together with a key has run its handler by now, and the key must be
    // judged by the new size.
    if (signals::drain_wake_pipe()) {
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
            KORVA_TRACE("lectura %zd bytes", n);
            input_.received({buf, static_cast<std::size_t>(n)}, KeyInput::Clock::now());
            note_replies();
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

Key TerminalBackend::take_key() { return Key::from_text(input_.take()); }

Key TerminalBackend::poll_key() {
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

Key TerminalBackend::wait_key() {
    check_usable();
    for (;;) {
        if (!input_.empty()) return take_key();
        check_escape();
        if (!input_.empty()) return take_key();
        poll_once(input_.wait_ms(KeyInput::Clock::now()));
    }
}

Key TerminalBackend::wait_key_for(std::chrono::milliseconds timeout) {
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
