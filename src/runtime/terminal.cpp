#include "runtime/terminal.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <stdexcept>
#include <vector>

#include "runtime/cp437.hpp"

// Function forms only: the curses macros (erase, move, refresh ...) would
// collide with ordinary C++ names.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace korva {

namespace {

// State the signal handlers need, prepared before they can run. Only one
// terminal backend exists at a time, so it lives here.
volatile std::sig_atomic_t g_active = 0;  // the terminal is in program mode
constexpr int g_in_fd = STDIN_FILENO;
constexpr int g_out_fd = STDOUT_FILENO;
termios g_saved_termios{};                // the terminal as we found it
char g_reset[512];                        // bytes that undo our screen modes
std::size_t g_reset_len = 0;
int g_wake[2] = {-1, -1};                 // self-pipe: SIGWINCH writes, the wait loop reads
TerminalBackend* g_instance = nullptr;

constexpr std::array<int, 4> terminating_signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> crash_signals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

struct SavedAction {
    int signal;
    struct sigaction action;
};
std::vector<SavedAction> g_previous_actions;

std::array<wchar_t, 256> g_glyphs{};  // what each code page 437 code is drawn as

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

void on_window_change(int) {
    int saved_errno = errno;
    if (g_wake[1] >= 0) {
        char c = 'w';
        [[maybe_unused]] ssize_t n = ::write(g_wake[1], &c, 1);
    }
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
    install_handler(SIGWINCH, on_window_change, SA_RESTART, false);
}

void remove_handlers() {
    for (const auto& saved : g_previous_actions) ::sigaction(saved.signal, &saved.action, nullptr);
    g_previous_actions.clear();
}

void drain_wake_pipe() {
    char buf[64];
    while (g_wake[0] >= 0 && ::read(g_wake[0], buf, sizeof buf) > 0) {
    }
}

void close_wake_pipe() {
    for (int& fd : g_wake) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

bool locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The user's locale, but numbers keep the C format: the number routines of
// the program print and read them with a decimal point. Without a UTF-8
// character set the glyphs cannot be shown, so one is chosen if available.
bool set_up_locale() {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    if (locale_is_utf8()) return true;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, name) != nullptr && locale_is_utf8()) return true;
    return false;
}

// The glyph table as wide characters; a glyph the locale cannot encode shows as "?".
void build_glyphs() {
    for (int code = 0; code < 256; ++code) {
        std::size_t i = 0;
        auto cp = static_cast<wchar_t>(utf8_next(cp437_glyphs[code], i));
        if (code == 0 || code == 255) cp = L' ';
        char mb[MB_LEN_MAX];
        std::mbstate_t state{};
        if (std::wcrtomb(mb, cp, &state) == static_cast<std::size_t>(-1)) cp = L'?';
        g_glyphs[code] = cp;
    }
}

// Appends a terminfo string capability without its padding marks ($<5>).
bool append_capability(std::string& out, const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return false;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = std::strchr(p, '>');
            if (close != nullptr) {
                p = close;
                continue;
            }
        }
        out.push_back(*p);
    }
    return true;
}

void prepare_reset_bytes() {
    std::string reset;
    append_capability(reset, "sgr0");
    append_capability(reset, "cnorm");
    if (!append_capability(reset, "rmcup")) reset += "\r\n";
    g_reset_len = std::min(reset.size(), sizeof g_reset);
    std::memcpy(g_reset, reset.data(), g_reset_len);
}

void restore_at_exit() {
    if (g_instance != nullptr) g_instance->restore();
}

// DOS colour numbers have blue in bit 0 and red in bit 2; curses the reverse.
short ansi_colour(int dos) {
    int base = ((dos & 1) << 2) | (dos & 2) | ((dos & 4) >> 2);
    return static_cast<short>(base | (dos & 8));
}

int millis_until(std::chrono::steady_clock::time_point when) {
    auto left = when - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

}  // namespace

TerminalBackend::TerminalBackend() {
    if (g_instance != nullptr) throw std::logic_error("only one terminal backend may exist");
    if (!::isatty(g_in_fd) || !::isatty(g_out_fd))
        throw std::runtime_error("KORVA-TEX necesita un terminal: la entrada o la salida no es un terminal");
    utf8_ = set_up_locale();
    build_glyphs();
    if (::tcgetattr(g_in_fd, &g_saved_termios) != 0)
        throw std::runtime_error("no se puede leer el modo del terminal");
    if (::pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0)
        throw std::runtime_error("no se puede preparar la espera de señales");
    // Our handlers go in first: ncurses then leaves SIGINT, SIGTERM and
    // SIGWINCH to us.
    install_handlers();

    const char* term = std::getenv("TERM");
    std::string term_name = term != nullptr ? term : "";
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        remove_handlers();
        close_wake_pipe();
        throw std::runtime_error("tipo de terminal desconocido: TERM=" + term_name);
    }
    char* cup = tigetstr("cup");
    if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
        endwin();
        delscreen(screen);
        ::tcsetattr(g_in_fd, TCSADRAIN, &g_saved_termios);
        remove_handlers();
        close_wake_pipe();
        throw std::runtime_error("el terminal no puede situar el cursor: TERM=" + term_name);
    }
    screen_ = screen;
    set_term(screen);
    g_instance = this;

    // Raw: every key, Ctrl-C included, arrives as bytes; keys are decoded by
    // KeyDecoder, not by curses, so keypad mode stays off.
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    termios mode{};
    if (::tcgetattr(g_in_fd, &mode) == 0) {
        mode.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | IXON | IXOFF | INLCR | IGNCR | ICRNL);
        mode.c_cflag |= CS8;
        ::tcsetattr(g_in_fd, TCSANOW, &mode);
    }
    def_prog_mode();

    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS > 8 * 16) {
            colours_ = Colours::sixteen;
            for (int bg = 0; bg < 8; ++bg)
                for (int fg = 0; fg < 16; ++fg)
                    init_pair(static_cast<short>(1 + bg * 16 + fg), ansi_colour(fg), ansi_colour(bg));
        } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
            // 63 pairs plus pair 0, which is made light grey on black.
            colours_ = Colours::eight;
            assume_default_colors(COLOR_WHITE, COLOR_BLACK);
            for (int bg = 0; bg < 8; ++bg)
                for (int fg = 0; fg < 8; ++fg)
                    if (int pair = bg * 8 + (7 - fg); pair != 0)
                        init_pair(static_cast<short>(pair), ansi_colour(fg), ansi_colour(bg));
        }
    }

    prepare_reset_bytes();
    g_active = 1;
    static bool exit_hook = false;
    if (!exit_hook) exit_hook = std::atexit(restore_at_exit) == 0;

    too_small_ = getmaxy(stdscr) < screen_rows || getmaxx(stdscr) < screen_cols;
    repaint_all();
}

TerminalBackend::~TerminalBackend() { restore(); }

void TerminalBackend::restore() {
    if (restored_) return;
    restored_ = true;
    if (!suspended_ || g_active) endwin();
    g_active = 0;
    std::fflush(stdout);
    ::tcsetattr(g_in_fd, TCSADRAIN, &g_saved_termios);
    if (screen_ != nullptr) {
        delscreen(static_cast<SCREEN*>(screen_));
        screen_ = nullptr;
    }
    remove_handlers();
    close_wake_pipe();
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
    if (keep_screen) {
        // The command runs on the screen as it stands (the alternate screen
        // stays): the cursor shows where ours stands, colours go back to
        // normal and the terminal to its line mode. The signal handlers still
        // have our screen mode to undo.
        int row = std::clamp(wanted_.cursor_row, 1, screen_rows);
        int col = std::clamp(wanted_.cursor_col, 1, screen_cols);
        leaveok(stdscr, FALSE);
        wmove(stdscr, row - 1, col - 1);
        wrefresh(stdscr);
        curs_set(1);
        if (char* sgr0 = tigetstr("sgr0"); sgr0 != nullptr && sgr0 != reinterpret_cast<char*>(-1)) putp(sgr0);
        std::fflush(stdout);
        reset_shell_mode();
    } else {
        endwin();
        std::fflush(stdout);
        g_active = 0;
    }
    suspended_ = true;
}

void TerminalBackend::resume() {
    if (restored_ || !suspended_) return;
    // What was typed at the shell belonged to it, and a half-read sequence
    // from before is stale.
    ::tcflush(g_in_fd, TCIFLUSH);
    decoder_ = KeyDecoder{};
    reset_prog_mode();
    g_active = 1;
    suspended_ = false;
    cursor_shown_ = -1;
    drain_wake_pipe();
    handle_resize();  // the size may have changed meanwhile; repaints everything
}

void TerminalBackend::check_usable() const {
    if (restored_) throw std::logic_error("the terminal has been given back");
    if (suspended_) throw std::logic_error("the terminal is suspended");
}

// ---- output -------------------------------------------------------------

void TerminalBackend::present(const Screen& screen) {
    wanted_ = screen;
    if (restored_ || suspended_ || too_small_) return;
    paint(false);
}

void TerminalBackend::draw_cell(int row, int col, const Cell& cell) {
    int fg = cell.fg & 15;
    int bg = cell.bg & 7;
    attr_t attrs = A_NORMAL;
    short pair = 0;
    switch (colours_) {
    case Colours::sixteen:
        pair = static_cast<short>(1 + bg * 16 + fg);
        break;
    case Colours::eight:
        pair = static_cast<short>(bg * 8 + (7 - (fg & 7)));
        if (fg & 8) attrs |= A_BOLD;
        break;
    case Colours::none:
        if (fg & 8) attrs |= A_BOLD;
        if (bg != 0) attrs |= A_REVERSE;
        break;
    }
    if (cell.fg & 16) attrs |= A_BLINK;
    wchar_t text[2] = {g_glyphs[cell.ch], L'\0'};
    cchar_t cc{};
    setcchar(&cc, text, attrs, pair, nullptr);
    // The bottom-right cell of an exactly 80 x 25 window reports ERR (the
    // cursor cannot move past it) but is drawn all the same.
    mvwadd_wch(stdscr, row - 1, col - 1, &cc);
}

void TerminalBackend::place_cursor() {
    bool visible = wanted_.cursor_visible;
    if (visible) {
        // Column 81 ("past the end of the row") shows on the last column.
        int row = std::clamp(wanted_.cursor_row, 1, screen_rows);
        int col = std::clamp(wanted_.cursor_col, 1, screen_cols);
        wmove(stdscr, row - 1, col - 1);
    }
    leaveok(stdscr, visible ? FALSE : TRUE);  // a hidden cursor need not be moved
}

void TerminalBackend::paint(bool all) {
    for (int row = 1; row <= screen_rows; ++row)
        for (int col = 1; col <= screen_cols; ++col)
            if (all || !drawn_valid_ || wanted_.at(row, col) != drawn_.at(row, col))
                draw_cell(row, col, wanted_.at(row, col));
    drawn_ = wanted_;
    drawn_valid_ = true;
    place_cursor();
    wrefresh(stdscr);
    int visible = wanted_.cursor_visible ? 1 : 0;
    if (visible != cursor_shown_) {
        curs_set(visible);
        cursor_shown_ = visible;
    }
}

void TerminalBackend::show_enlarge_message(int rows, int cols) {
    // The longest wording that fits the window, centred.
    static const std::vector<std::vector<std::wstring_view>> utf8_choices = {
        {L"Amplíe la ventana a 80 × 25"}, {L"Amplíe la ventana", L"a 80 × 25"}, {L"80 × 25"}, {L"80×25"}};
    static const std::vector<std::vector<std::wstring_view>> ascii_choices = {
        {L"Amplie la ventana a 80 x 25"}, {L"Amplie la ventana", L"a 80 x 25"}, {L"80 x 25"}, {L"80x25"}};
    for (const auto& lines : utf8_ ? utf8_choices : ascii_choices) {
        int width = 0;
        for (auto line : lines) width = std::max(width, static_cast<int>(line.size()));
        int height = static_cast<int>(lines.size());
        if (width > cols || height > rows) continue;
        int top = (rows - height) / 2;
        for (int i = 0; i < height; ++i) {
            std::wstring line(lines[i]);
            mvwaddwstr(stdscr, top + i, (cols - static_cast<int>(line.size())) / 2, line.c_str());
        }
        return;
    }
}

void TerminalBackend::repaint_all() {
    werase(stdscr);
    clearok(curscr, TRUE);  // the terminal's contents are unknown: send everything
    drawn_valid_ = false;
    if (!too_small_) {
        paint(true);
        return;
    }
    show_enlarge_message(getmaxy(stdscr), getmaxx(stdscr));
    leaveok(stdscr, TRUE);
    wrefresh(stdscr);
    curs_set(0);
    cursor_shown_ = 0;
}

void TerminalBackend::handle_resize() {
    winsize size{};
    if (::ioctl(g_out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    too_small_ = getmaxy(stdscr) < screen_rows || getmaxx(stdscr) < screen_cols;
    repaint_all();
}

void TerminalBackend::tone(double, double) {
    if (!restored_ && !suspended_) beep();
}

// ---- input --------------------------------------------------------------

void TerminalBackend::poll_once(int timeout_ms) {
    pollfd fds[2] = {{g_in_fd, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    int n = ::poll(fds, 2, timeout_ms);
    if (n <= 0) return;  // time-out, or a signal came (its byte is read next round)
    if (fds[1].revents & POLLIN) {
        drain_wake_pipe();
        handle_resize();
    }
    if (fds[0].revents & POLLIN)
        read_terminal();
    else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
        hang_up();
}

void TerminalBackend::read_terminal() {
    char buf[512];
    ssize_t n = ::read(g_in_fd, buf, sizeof buf);
    if (n > 0) {
        last_byte_ = std::chrono::steady_clock::now();
        for (auto& key : decoder_.feed({buf, static_cast<std::size_t>(n)})) keys_.push_back(std::move(key));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        hang_up();
    }
}

void TerminalBackend::hang_up() {
    // The terminal is gone: end as a hang-up would have ended us.
    restore();
    std::signal(SIGHUP, SIG_DFL);
    ::raise(SIGHUP);
    std::_Exit(128 + SIGHUP);
}

int TerminalBackend::escape_timeout_ms() const { return std::max(1, millis_until(last_byte_ + escape_wait)); }

void TerminalBackend::expire_escape() {
    if (decoder_.pending() && std::chrono::steady_clock::now() - last_byte_ >= escape_wait)
        for (auto& key : decoder_.flush()) keys_.push_back(std::move(key));
}

std::string TerminalBackend::take_key() {
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

std::string TerminalBackend::poll_key() {
    check_usable();
    if (keys_.empty()) {
        poll_once(0);
        expire_escape();
    }
    return keys_.empty() ? std::string{} : take_key();
}

std::string TerminalBackend::wait_key() {
    check_usable();
    for (;;) {
        expire_escape();
        if (!keys_.empty()) return take_key();
        poll_once(decoder_.pending() ? escape_timeout_ms() : -1);
    }
}

std::string TerminalBackend::wait_key_for(std::chrono::milliseconds timeout) {
    check_usable();
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        expire_escape();
        if (!keys_.empty()) return take_key();
        int left = millis_until(deadline);
        if (left <= 0) return {};
        if (decoder_.pending()) left = std::min(left, escape_timeout_ms());
        poll_once(left);
    }
}

void TerminalBackend::pause(std::chrono::milliseconds duration) {
    auto deadline = std::chrono::steady_clock::now() + duration;
    if (restored_ || suspended_) {
        ::poll(nullptr, 0, millis_until(deadline));
        return;
    }
    for (;;) {
        expire_escape();
        int left = millis_until(deadline);
        if (left <= 0) return;
        if (decoder_.pending()) left = std::min(left, escape_timeout_ms());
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
