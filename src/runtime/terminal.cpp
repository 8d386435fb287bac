// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/terminal.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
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
#include "runtime/signals.hpp"
#include "runtime/terminal_handoff.hpp"
#include "runtime/terminfo.hpp"

namespace korva {

// What this program uses of the terminal's terminfo entry.
struct TerminalBackend::Caps {
    std::string smcup, rmcup, civis, cnorm, sgr0, bold, blink, rev, clear, enacs, smacs, rmacs, bel;
    std::string cr, cuf1, cub1, cuu1, cud1, home;
    bool has_cup = false, has_hpa = false, has_vpa = false;
    bool has_cuf = false, has_cub = false, has_cuu = false, has_cud = false;
    bool has_setaf = false, has_setab = false;
    bool bce = false, xenl = false, am = false;
    int colors = 0;
    bool ansi_cup = false;  // cup is "ESC [ row ; col H": its defaults may be left out
    bool ansi_sgr = false;  // colours and attributes are ECMA-48 SGR codes, so they combine in one
    bool ansi_rep = false;  // "ESC [ n b" repeats the character just written n times
    std::array<char, 128> acs{};  // the terminal's byte for each VT100 line-drawing letter; 0: none
};

namespace {

constexpr int g_in_fd = signals::in_fd;
constexpr int g_out_fd = signals::out_fd;
termios g_saved_termios{};  // the terminal as we found it
termios g_raw_termios{};    // the terminal as we use it
TerminalBackend* g_instance = nullptr;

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

// The user's locale, but numbers keep the C format: the number routines of
// the program print and read them with a decimal point. True when the
// terminal is taken to speak UTF-8: a UTF-8 locale, or the plain C/POSIX
// locale, which terminals today almost always pair with UTF-8.
bool set_up_locale() {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0))
        return true;
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    return ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0;
}

// The locale's one byte for a code point, or 0 when its character set has none.
unsigned char locale_byte(char32_t cp) {
    char mb[MB_LEN_MAX];
    std::mbstate_t state{};
    std::size_t n = std::wcrtomb(mb, static_cast<wchar_t>(cp), &state);
    if (n != 1) return 0;
    auto b = static_cast<unsigned char>(mb[0]);
    return (b >= 0x20 && b < 0x7F) || b >= 0xA0 ? b : 0;
}

// The code page 437 code each byte 128-255 of the locale's character set stands for.
HighByteTable locale_keys() {
    HighByteTable high{};
    for (int b = 0x80; b < 0x100; ++b) {
        char byte = static_cast<char>(b);
        wchar_t wc = 0;
        std::mbstate_t state{};
        if (std::mbrtowc(&wc, &byte, 1, &state) != 1) continue;
        int code = cp437_from_codepoint(static_cast<char32_t>(wc));
        if (code >= 0x80) high[b - 0x80] = static_cast<unsigned char>(code);
    }
    return high;
}

// The VT100 line-drawing letter that draws a code page 437 glyph, 0 for none.
// Double lines are drawn single; blocks as the solid block.
char acs_letter(int code) {
    switch (code) {
    case 196: case 205: return 'q';
    case 179: case 186: return 'x';
    case 218: case 201: case 213: case 214: return 'l';
    case 191: case 187: case 184: case 183: return 'k';
    case 192: case 200: case 212: case 211: return 'm';
    case 217: case 188: case 190: case 189: return 'j';
    case 195: case 204: case 198: case 199: return 't';
    case 180: case 185: case 181: case 182: return 'u';
    case 193: case 202: case 207: case 208: return 'v';
    case 194: case 203: case 209: case 210: return 'w';
    case 197: case 206: case 216: case 215: return 'n';
    case 219: case 220: case 221: case 222: case 223: return '0';
    case 176: case 177: case 178: return 'a';
    case 4: return '`';
    case 7: case 249: case 250: return '~';
    case 248: return 'f';
    case 241: return 'g';
    case 243: return 'y';
    case 242: return 'z';
    case 227: return '{';
    case 156: return '}';
    case 24: case 30: return '-';
    case 25: case 31: return '.';
    case 26: case 16: return '+';
    case 27: case 17: return ',';
    default: return 0;
    }
}

// A plain ASCII stand-in for each code page 437 code, for what neither the
// character set nor the line-drawing set can show.
constexpr std::string_view ascii_stand_in =
    " ooV***o#o#mfdd*"   // 0-15
    "><|!PS-|^v><L-^v"   // 16-31
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAA"   // 128-143
    "EaAooouuyOUcLYPf"   // 144-159
    "aiounNao?--%%!<>"   // 160-175
    "###|++++++|+++++"   // 176-191
    "+++++++++++++=++"   // 192-207
    "+++++++++++#####"   // 208-223
    "aBGpSsutFOOd8fen"   // 224-239
    "=+><||/~o..vn2# ";  // 240-255
static_assert(ascii_stand_in.size() == 256);

// DOS colour numbers have blue in bit 0 and red in bit 2; the terminal's the reverse.
int ansi_colour(int dos) {
    int base = ((dos & 1) << 2) | (dos & 2) | ((dos & 4) >> 2);
    return base | (dos & 8);
}

int millis_until(std::chrono::steady_clock::time_point when) {
    auto left = when - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

std::string decimal(int n) { return std::to_string(n); }

// The built-in key sequences with the terminal's own terminfo keys merged in.
KeyTable terminfo_key_table() {
    KeyTable table = KeyTable::standard();
    for (const auto& k : terminfo_key_names()) {
        std::string bytes = terminfo::text(k.capability);
        if (!bytes.empty()) table.merge(bytes, k.key);
    }
    return table;
}

void restore_at_exit() {
    if (g_instance != nullptr) g_instance->restore();
}

std::unique_ptr<TerminalBackend::Caps> read_caps() {
    namespace ti = terminfo;
    auto caps = std::make_unique<TerminalBackend::Caps>();
    TerminalBackend::Caps& c = *caps;
    c.smcup = ti::text("smcup");
    c.rmcup = ti::text("rmcup");
    c.civis = ti::text("civis");
    c.cnorm = ti::text("cnorm");
    c.sgr0 = ti::text("sgr0");
    c.bold = ti::text("bold");
    c.blink = ti::text("blink");
    c.rev = ti::text("rev");
    c.clear = ti::text("clear");
    c.enacs = ti::text("enacs");
    c.smacs = ti::text("smacs");
    c.rmacs = ti::text("rmacs");
    c.bel = ti::text("bel");
    if (c.bel.empty()) c.bel = "\a";
    c.cr = ti::text("cr");
    c.cuf1 = ti::text("cuf1");
    c.cub1 = ti::text("cub1");
    c.cuu1 = ti::text("cuu1");
    c.cud1 = ti::text("cud1");
    c.home = ti::text("home");
    c.has_cup = ti::has("cup");
    c.has_hpa = ti::has("hpa");
    c.has_vpa = ti::has("vpa");
    c.has_cuf = ti::has("cuf");
    c.has_cub = ti::has("cub");
    c.has_cuu = ti::has("cuu");
    c.has_cud = ti::has("cud");
    c.has_setaf = ti::has("setaf");
    c.has_setab = ti::has("setab");
    c.bce = ti::flag("bce");
    c.xenl = ti::flag("xenl");
    c.am = ti::flag("am");
    c.colors = c.has_setaf && c.has_setab ? std::max(0, ti::number("colors")) : 0;
    c.ansi_cup = c.has_cup && ti::with("cup", 4, 9) == "\x1b[5;10H";
    auto is = [](const std::string& value, const char* ansi) { return value.empty() || value == ansi; };
    c.ansi_sgr = is(c.bold, "\x1b[1m") && is(c.blink, "\x1b[5m") && is(c.rev, "\x1b[7m") &&
                 (!c.has_setaf || ti::with("setaf", 1) == "\x1b[31m") &&
                 (!c.has_setab || ti::with("setab", 1) == "\x1b[41m") &&
                 (c.colors < 16 || ti::with("setaf", 9) == "\x1b[91m");
    c.ansi_rep = ti::with("rep", 'x', 5) == "x\x1b[4b";
    // Inside a multiplexer the entry may name the outer terminal (TERM=xterm
    // inside tmux or GNU screen): an erase there does not fill with the
    // background colour, and GNU screen drops every REP.
    bool in_tmux = std::getenv("TMUX") != nullptr && *std::getenv("TMUX") != '\0';
    bool in_screen = std::getenv("STY") != nullptr && *std::getenv("STY") != '\0';
    if (in_tmux || in_screen) c.bce = false;
    if (in_screen) c.ansi_rep = false;
    // Only the VT100's own line-drawing set (the letters ` to ~): the arrows
    // and the block that acsc adds (+ , - . 0) come out as those plain
    // characters on many terminals that claim them.
    std::string acsc = ti::text("acsc");
    if (!c.smacs.empty() && !c.rmacs.empty())
        for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
            if (acsc[i] >= '`' && acsc[i] <= '~') c.acs[static_cast<unsigned char>(acsc[i])] = acsc[i + 1];
    return caps;
}

}  // namespace

// ---- start and end ------------------------------------------------------

namespace {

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

}  // namespace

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
    if (!terminfo::load(g_out_fd)) throw std::runtime_error("tipo de terminal desconocido: TERM=" + term_name);
    caps_ = read_caps();
    if (!caps_->has_cup) {
        terminfo::unload();
        throw std::runtime_error("el terminal no puede situar el cursor: TERM=" + term_name);
    }
    if (!signals::open_wake_pipe()) {
        terminfo::unload();
        throw std::runtime_error("no se puede preparar la espera de señales");
    }
    colours_ = caps_->colors >= 16 ? Colours::sixteen : caps_->colors >= 8 ? Colours::eight : Colours::none;
    build_glyphs();
    KeyTable keys = terminfo_key_table();
    input_ = utf8_ ? KeyInput{KeyDecoder{std::move(keys)}} : KeyInput{KeyDecoder{locale_keys(), std::move(keys)}};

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
    give_back_bytes(reset, true);
    if (caps_->rmcup.empty()) reset += "\r\n";
    signals::prepare(g_saved_termios, g_raw_termios, reset,
                     caps_->smcup + caps_->enacs + caps_->civis + std::string(input_modes_on()));

    // The mode is set before the handlers exist: once they can run, the
    // terminal they give back is one they know.
    ::tcsetattr(g_in_fd, TCSANOW, &g_raw_termios);
    guard.kept = true;
    signals::install();
    g_instance = this;
    signals::set_hold(signals::Hold::screen);
    static bool exit_hook = false;
    if (!exit_hook) exit_hook = std::atexit(restore_at_exit) == 0;

    // Keys the program before us had read but not used come first.
    if (handed && !handed->keys.empty()) {
        input_.received(handed->keys, KeyInput::Clock::now());
        note_replies();
    }
    // The query goes out with the first frame, which never waits for its answer.
    std::string out = caps_->smcup + caps_->enacs + input_modes_on() + std::string(protocol_query);
    acs_on_ = utf8_ || !caps_->enacs.empty() ? 0 : -1;
    handle_resize(out, false);
    write_out(out);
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

// An answer to the start-up query: where the protocol is there, its flags go
// on (a late answer too; an answer meant for the program before us says the
// same of the terminal).
void TerminalBackend::note_replies() {
    TerminalReplies replies = input_.take_replies();
    if (replies.keyboard_protocol) keyboard_protocol_ = true;
    if (replies.device_attributes && !keyboard_protocol_) keyboard_protocol_ = false;
    if (keyboard_protocol_.value_or(false) && !protocol_pushed_ && !restored_ && !suspended_) {
        protocol_pushed_ = true;
        signals::set_late_modes(protocol_pop, protocol_push);
        write_out(std::string(protocol_push));
    }
}

// The bytes that leave the program's screen modes: normal attributes and
// character set, the cursor shown, the input modes off, and the normal screen
// (`leave_screen`) or, without an alternate screen, the cursor where the
// console's stands.
void TerminalBackend::give_back_bytes(std::string& out, bool leave_screen) {
    const Caps& c = *caps_;
    out += c.sgr0;
    if (acs_on_ != 0 && c.sgr0.find(c.rmacs) == std::string::npos) out += c.rmacs;
    if (!leave_screen || c.rmcup.empty()) {
        if (signals::hold() == signals::Hold::screen && !too_small_) {
            int row = std::clamp(wanted_.cursor_row, 1, screen_rows);
            int col = std::clamp(wanted_.cursor_col, 1, screen_cols);
            out += move_string(row, col);
            row_ = row;
            col_ = col;
        }
    }
    out += c.cnorm;
    out += input_modes_off();
    if (leave_screen) out += c.rmcup;
    sgr_.reset();
    forget_charset();
    cursor_shown_ = 1;
}

void TerminalBackend::restore() {
    if (restored_) return;
    if (!suspended_) paint_now();
    restored_ = true;
    if (signals::hold() == signals::Hold::screen) {
        std::string out;
        give_back_bytes(out, true);
        signals::set_hold(signals::Hold::none);
        write_out(out);
    }
    signals::set_hold(signals::Hold::none);
    ::tcsetattr(g_in_fd, TCSADRAIN, &g_saved_termios);
    signals::remove();
    signals::close_wake_pipe();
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
    give_back_bytes(out, !keep_screen);
    signals::set_late_modes({}, {});
    if (!keep_screen) signals::set_hold(signals::Hold::none);
    write_out(out);
    // The mode changes without discarding what was typed ahead.
    ::tcsetattr(g_in_fd, TCSADRAIN, &g_saved_termios);
    suspended_ = true;
    suspended_keep_ = keep_screen;
}

std::string TerminalBackend::hand_off() {
    if (restored_ || suspended_) return {};
    paint_now();
    std::string out;
    give_back_bytes(out, true);
    signals::set_late_modes({}, {});
    // The terminal stays raw: a signal before the exec gives back only the mode.
    signals::set_hold(signals::Hold::mode);
    write_out(out);
    suspended_ = true;
    suspended_keep_ = false;
    TerminalHandoff handoff{g_saved_termios, input_.unread_bytes(handoff_key_limit)};
    return format_terminal_handoff(handoff, static_cast<long>(::getpid()), monotonic_ms());
}

void TerminalBackend::resume() {
    if (restored_ || !suspended_) return;
    // What was typed meanwhile and not read by the command is ours: nothing
    // is discarded.
    ::tcsetattr(g_in_fd, TCSANOW, &g_raw_termios);
    std::string out;
    if (!suspended_keep_) {
        out += caps_->smcup + caps_->enacs;
        acs_on_ = utf8_ || !caps_->enacs.empty() ? 0 : -1;
    }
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

// ---- the glyphs ---------------------------------------------------------

void TerminalBackend::build_glyphs() {
    for (int code = 0; code < 256; ++code) {
        Glyph& g = glyphs_[code];
        std::size_t at = 0;
        char32_t cp = utf8_next(cp437_glyphs[code], at);
        if (code == 0 || code == 32 || code == 255) {
            g = {" ", false, true};
        } else if (utf8_) {
            g = {std::string(cp437_glyphs[code]), false, false};
        } else if (cp < 0x80) {
            g = {std::string(1, static_cast<char>(cp)), false, false};
        } else if (unsigned char b = locale_byte(cp); b != 0) {
            g = {std::string(1, static_cast<char>(b)), false, false};
        } else if (char letter = acs_letter(code); letter != 0 && caps_->acs[static_cast<unsigned char>(letter)] != 0) {
            g = {std::string(1, caps_->acs[static_cast<unsigned char>(letter)]), true, false};
        } else {
            g = {std::string(1, ascii_stand_in[code]), false, false};
        }
    }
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
    if (dirty_ && !too_small_) {
        // A change of most of the screen starts from a cleared one.
        if (!drawn_valid_ || changed_cells() > screen_rows * screen_cols / 2)
            repaint_all(out);
        else
            paint(out, false);
    }
    dirty_ = false;
    if (bell_pending_) out += caps_->bel;
    bell_pending_ = false;
    write_out(out);
}

TerminalBackend::Attrs TerminalBackend::attrs_of(const Cell& cell) const {
    Attrs a;
    int fg = cell.fg & 15;
    int bg = cell.bg & 7;
    switch (colours_) {
    case Colours::sixteen:
        a.fg = ansi_colour(fg);
        a.bg = ansi_colour(bg);
        break;
    case Colours::eight:
        a.fg = ansi_colour(fg & 7);
        a.bg = ansi_colour(bg);
        a.bold = (fg & 8) != 0;
        break;
    case Colours::none:
        a.bold = (fg & 8) != 0;
        a.reverse = bg != 0;
        break;
    }
    a.blink = (cell.fg & 16) != 0;
    if (caps_->bold.empty()) a.bold = false;
    if (caps_->blink.empty()) a.blink = false;
    if (caps_->rev.empty()) a.reverse = false;
    return a;
}

// Cells look the same when the same bytes are sent in the same state (the
// codes that all show as a blank count as one). Every attribute counts, even
// on a blank, so the terminal holds the console's colours exactly.
bool TerminalBackend::same_look(const Cell& a, const Cell& b) const {
    if (a == b) return true;
    const Glyph& ga = glyphs_[a.ch];
    const Glyph& gb = glyphs_[b.ch];
    return ga.bytes == gb.bytes && ga.acs == gb.acs && attrs_of(a) == attrs_of(b);
}

int TerminalBackend::changed_cells() const {
    int n = 0;
    for (std::size_t i = 0; i < wanted_.cells.size(); ++i)
        if (!same_look(drawn_.cells[i], wanted_.cells[i])) ++n;
    return n;
}

std::string TerminalBackend::cup(int row, int col) const {
    if (!caps_->ansi_cup) return terminfo::with("cup", row - 1, col - 1);
    if (row == 1 && col == 1) return "\x1b[H";
    if (col == 1) return "\x1b[" + decimal(row) + "H";
    return "\x1b[" + decimal(row) + ";" + decimal(col) + "H";
}

// The shortest way from where the cursor stands to `row`/`col`: an absolute
// position, or a vertical move (line feed, up, down, to a row) followed by a
// horizontal one (carriage return, left, right, to a column).
std::string TerminalBackend::move_string(int row, int col) const {
    const Caps& c = *caps_;
    std::string best = cup(row, col);
    if (row_ == 0) return best;
    auto consider = [&best](std::string candidate) {
        if (candidate.size() < best.size()) best = std::move(candidate);
    };
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // Vertical part: the column stays.
    std::vector<std::string> vertical;
    int dy = row - row_;
    if (dy == 0) {
        vertical.emplace_back();
    } else if (dy > 0) {
        // A line feed moves down without scrolling: the target row is at most row 25 of the window.
        if (!c.cud1.empty() && dy <= 3) vertical.push_back(repeat(c.cud1, dy));
        if (c.has_cud) vertical.push_back(terminfo::with("cud", dy));
    } else {
        if (!c.cuu1.empty() && -dy <= 3) vertical.push_back(repeat(c.cuu1, -dy));
        if (c.has_cuu) vertical.push_back(terminfo::with("cuu", -dy));
    }
    if (dy != 0 && c.has_vpa) vertical.push_back(terminfo::with("vpa", row - 1));
    // Horizontal part.
    std::vector<std::string> horizontal;
    auto right = [&](int n) {
        if (!c.cuf1.empty() && n <= 2) horizontal.push_back(repeat(c.cuf1, n));
        if (c.has_cuf) horizontal.push_back(terminfo::with("cuf", n));
    };
    if (col_ != 0 && col == col_) horizontal.emplace_back();
    if (col_ != 0 && col > col_) right(col - col_);
    if (col_ != 0 && col < col_) {
        if (!c.cub1.empty() && col_ - col <= 4) horizontal.push_back(repeat(c.cub1, col_ - col));
        if (c.has_cub) horizontal.push_back(terminfo::with("cub", col_ - col));
    }
    if (!c.cr.empty()) {
        if (col == 1) {
            horizontal.push_back(c.cr);
        } else {
            std::size_t first = horizontal.size();
            right(col - 1);
            for (std::size_t i = first; i < horizontal.size(); ++i) horizontal[i] = c.cr + horizontal[i];
        }
    }
    if (c.has_hpa) horizontal.push_back(terminfo::with("hpa", col - 1));
    for (const auto& v : vertical)
        for (const auto& h : horizontal)
            if (!h.empty() || col_ != 0) consider(v + h);
    return best;
}

// The shortest SGR change from `from` (empty: not known) to `to`: only what
// differs, or a reset followed by the whole state.
std::string TerminalBackend::sgr_string(const std::optional<Attrs>& from, const Attrs& to) const {
    const Caps& c = *caps_;
    if (from && *from == to) return {};
    if (!c.ansi_sgr) {
        bool turns_off = !from || (from->bold && !to.bold) || (from->blink && !to.blink) ||
                         (from->reverse && !to.reverse) || (from->fg >= 0 && to.fg < 0) ||
                         (from->bg >= 0 && to.bg < 0);
        Attrs base = turns_off ? Attrs{} : *from;
        std::string out = turns_off ? c.sgr0 : std::string{};
        if (to.bold && !base.bold) out += c.bold;
        if (to.blink && !base.blink) out += c.blink;
        if (to.reverse && !base.reverse) out += c.rev;
        if (to.fg >= 0 && to.fg != base.fg) out += terminfo::with("setaf", to.fg);
        if (to.bg >= 0 && to.bg != base.bg) out += terminfo::with("setab", to.bg);
        return out;
    }
    auto fg_code = [](int fg) { return fg < 0 ? 39 : fg < 8 ? 30 + fg : 90 + fg - 8; };
    auto bg_code = [](int bg) { return bg < 0 ? 49 : bg < 8 ? 40 + bg : 100 + bg - 8; };
    auto sequence = [](const std::vector<int>& params) {
        std::string out = "\x1b[";
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (i > 0) out += ';';
            out += decimal(params[i]);
        }
        return out + "m";
    };
    std::vector<int> full = {0};
    if (to.bold) full.push_back(1);
    if (to.blink) full.push_back(5);
    if (to.reverse) full.push_back(7);
    if (to.fg >= 0) full.push_back(fg_code(to.fg));
    if (to.bg >= 0) full.push_back(bg_code(to.bg));
    std::string whole = full.size() == 1 ? std::string("\x1b[m") : sequence(full);
    if (!from) return whole;
    std::vector<int> delta;
    if (to.bold != from->bold) delta.push_back(to.bold ? 1 : 22);
    if (to.blink != from->blink) delta.push_back(to.blink ? 5 : 25);
    if (to.reverse != from->reverse) delta.push_back(to.reverse ? 7 : 27);
    if (to.fg != from->fg) delta.push_back(fg_code(to.fg));
    if (to.bg != from->bg) delta.push_back(bg_code(to.bg));
    std::string changes = sequence(delta);
    return changes.size() <= whole.size() ? changes : whole;
}

// After bytes that may have changed it: the character set is not known. A
// UTF-8 terminal is never sent out of its own.
void TerminalBackend::forget_charset() { acs_on_ = utf8_ ? 0 : -1; }

void TerminalBackend::set_acs(std::string& out, bool on) {
    if (acs_on_ == (on ? 1 : 0)) return;
    out += on ? caps_->smacs : caps_->rmacs;
    acs_on_ = on ? 1 : 0;
}

// Writes the wanted cell at the cursor, which stands on it.
void TerminalBackend::put_cell(std::string& out, int row, int col) {
    const Cell& cell = wanted_.at(row, col);
    const Glyph& g = glyphs_[cell.ch];
    Attrs a = attrs_of(cell);
    out += sgr_string(sgr_, a);
    sgr_ = a;
    if (!g.blank) set_acs(out, g.acs);
    out += g.bytes;
    drawn_.at(row, col) = cell;
    advance_cursor();
}

// The cursor after a character written on its column.
void TerminalBackend::advance_cursor() {
    ++col_;
    if (col_ > screen_cols && cols_ <= screen_cols) {
        // On the last column of the window the terminal holds the cursor
        // there until the next character: only the row is certain, and
        // without that hold (no xenl) not even the row.
        if (caps_->xenl) col_ = 0;
        else if (caps_->am) row_ = col_ = 0;
        else col_ = screen_cols;
    }
}

// After the cell at `row`/`col` has been written: the cells that follow it
// on the row with the same look and also to be sent go out as one repeat of
// it, when the terminal can and that is shorter. Returns how many.
int TerminalBackend::repeat_cells(std::string& out, int row, int col, bool all, bool skip_corner) {
    if (!caps_->ansi_rep) return 0;
    const Cell& first = wanted_.at(row, col);
    // Only a plain ASCII character is repeated alike by every terminal that
    // has REP; several drop it after any other.
    const Glyph& glyph = glyphs_[first.ch];
    if (glyph.acs || glyph.bytes.size() != 1 || static_cast<unsigned char>(glyph.bytes[0]) >= 0x80) return 0;
    int n = 0;
    while (col + n < screen_cols) {
        int c = col + n + 1;
        const Cell& next = wanted_.at(row, c);
        if (!same_look(next, first) || (!all && same_look(drawn_.at(row, c), next))) break;
        if (skip_corner && row == screen_rows && c == screen_cols) break;
        ++n;
    }
    std::string rep = "\x1b[" + decimal(n) + "b";
    if (n == 0 || rep.size() >= n * glyphs_[first.ch].bytes.size()) return 0;
    out += rep;
    for (int k = 1; k <= n; ++k) drawn_.at(row, col + k) = wanted_.at(row, col + k);
    // The cursor stands after the last one, as if each had been written.
    col_ = col + n;
    advance_cursor();
    return n;
}

// Brings the cursor to `row`/`col` by the cheaper of moving it and writing
// again the unchanged cells on the way there.
void TerminalBackend::reach(std::string& out, int row, int col) {
    if (row_ == row && col_ == col) return;
    std::string move = move_string(row, col);
    if (row_ == row && col_ != 0 && col_ < col && col - col_ <= 8 && sgr_) {
        Attrs target = attrs_of(wanted_.at(row, col));
        const Glyph& target_glyph = glyphs_[wanted_.at(row, col).ch];
        auto acs_cost = [&](int state, bool on) {
            return state == (on ? 1 : 0) ? 0 : (on ? caps_->smacs : caps_->rmacs).size();
        };
        std::size_t moving = move.size() + sgr_string(sgr_, target).size() +
                             (target_glyph.blank ? 0 : acs_cost(acs_on_, target_glyph.acs));
        std::size_t writing = 0;
        std::optional<Attrs> state = sgr_;
        int acs = acs_on_;
        for (int k = col_; k < col; ++k) {
            const Cell& cell = wanted_.at(row, k);
            const Glyph& g = glyphs_[cell.ch];
            Attrs a = attrs_of(cell);
            writing += sgr_string(state, a).size();
            state = a;
            if (!g.blank) {
                writing += acs_cost(acs, g.acs);
                acs = g.acs ? 1 : 0;
            }
            writing += g.bytes.size();
        }
        writing += sgr_string(state, target).size() + (target_glyph.blank ? 0 : acs_cost(acs, target_glyph.acs));
        if (writing < moving) {
            for (int k = col_; k < col; ++k) put_cell(out, row, k);
            return;
        }
    }
    out += move;
    row_ = row;
    col_ = col;
}

void TerminalBackend::place_cursor(std::string& out) {
    if (wanted_.cursor_visible) {
        // Column 81 ("past the end of the row") shows on the last column.
        int row = std::clamp(wanted_.cursor_row, 1, screen_rows);
        int col = std::clamp(wanted_.cursor_col, 1, screen_cols);
        if (row_ != row || col_ != col) {
            out += move_string(row, col);
            row_ = row;
            col_ = col;
        }
        if (cursor_shown_ != 1) out += caps_->cnorm;
        cursor_shown_ = 1;
    }
}

// Sends the cells that differ from what the terminal shows (all of them when
// `all`), then the cursor. A hidden cursor is hidden first, so it does not
// flicker along.
void TerminalBackend::paint(std::string& out, bool all) {
    if (!wanted_.cursor_visible && cursor_shown_ != 0) {
        out += caps_->civis;
        cursor_shown_ = 0;
    }
    // Writing the bottom-right cell of an exactly 80 x 25 window would scroll
    // it on a terminal that wraps at once.
    bool skip_corner = caps_->am && !caps_->xenl && rows_ == screen_rows && cols_ == screen_cols;
    for (int row = 1; row <= screen_rows; ++row) {
        for (int col = 1; col <= screen_cols; ++col) {
            if (!all && same_look(drawn_.at(row, col), wanted_.at(row, col))) continue;
            if (skip_corner && row == screen_rows && col == screen_cols) continue;
            reach(out, row, col);
            put_cell(out, row, col);
            col += repeat_cells(out, row, col, all, skip_corner);
        }
    }
    drawn_valid_ = true;
    place_cursor(out);
}

// The terminal's contents are unknown or mostly wrong: clear it in the
// commonest background of the blanks, then send what differs from that.
void TerminalBackend::repaint_all(std::string& out, bool every_cell) {
    if (too_small_) {
        show_enlarge_message(out);
        return;
    }
    const Caps& c = *caps_;
    std::array<int, 8> count{};
    for (const Cell& cell : wanted_.cells)
        if (glyphs_[cell.ch].blank) ++count[cell.bg & 7];
    int bg = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    Cell blank{' ', 7, static_cast<std::uint8_t>(bg)};
    if (!wanted_.cursor_visible && cursor_shown_ != 0) {
        out += c.civis;
        cursor_shown_ = 0;
    }
    bool all = every_cell;
    if (c.clear.empty()) {
        all = true;
    } else if (c.bce) {
        // The clear fills with the current background.
        Attrs a = attrs_of(blank);
        out += sgr_string(sgr_, a);
        sgr_ = a;
        out += c.clear;
        drawn_.cells.fill(blank);
    } else {
        // The clear fills with the terminal's own background: every cell is sent.
        out += c.sgr0;
        sgr_ = Attrs{};
        forget_charset();
        out += c.clear;
        all = true;
    }
    row_ = c.clear.empty() ? 0 : 1;
    col_ = c.clear.empty() ? 0 : 1;
    paint(out, all);
    dirty_ = false;
}

void TerminalBackend::show_enlarge_message(std::string& out) {
    const Caps& c = *caps_;
    // The longest wording that fits the window, centred.
    static const std::vector<std::vector<std::string_view>> utf8_choices = {
        {"Amplíe la ventana a 80 × 25"}, {"Amplíe la ventana", "a 80 × 25"}, {"80 × 25"}, {"80×25"}};
    static const std::vector<std::vector<std::string_view>> cp437_choices = {
        {"Amplíe la ventana a 80 x 25"_cp}, {"Amplíe la ventana"_cp, "a 80 x 25"}, {"80 x 25"}, {"80x25"}};
    auto width_of = [this](std::string_view line) {
        if (!utf8_) return static_cast<int>(line.size());
        int n = 0;
        for (unsigned char ch : line) n += (ch & 0xC0) != 0x80;
        return n;
    };
    out += c.civis;
    cursor_shown_ = 0;
    out += c.sgr0;
    out += c.clear;
    sgr_ = Attrs{};
    forget_charset();
    for (const auto& lines : utf8_ ? utf8_choices : cp437_choices) {
        int width = 0;
        for (auto line : lines) width = std::max(width, width_of(line));
        int height = static_cast<int>(lines.size());
        if (width > cols_ || height > rows_) continue;
        int top = (rows_ - height) / 2;
        for (int i = 0; i < height; ++i) {
            out += cup(top + i + 1, (cols_ - width_of(lines[i])) / 2 + 1);
            if (utf8_) {
                out += lines[i];
            } else {
                for (unsigned char ch : lines[i]) out += glyphs_[ch].bytes;
            }
        }
        break;
    }
    row_ = col_ = 0;
    drawn_valid_ = false;
}

void TerminalBackend::handle_resize(std::string& out, bool every_cell) {
    winsize size{};
    if (::ioctl(g_out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        cols_ = size.ws_col;
    } else {
        rows_ = std::max(terminfo::number("lines"), 1);
        cols_ = std::max(terminfo::number("cols"), 1);
    }
    too_small_ = rows_ < screen_rows || cols_ < screen_cols;
    // While only the request is shown, keys would act on a screen nobody sees.
    input_.set_dropping(too_small_);
    drawn_valid_ = false;
    sgr_.reset();
    row_ = col_ = 0;
    cursor_shown_ = -1;
    // What the terminal kept of its lines through a change of size is unknown
    // (one that cut them shows blanks when it widens again): every cell is sent.
    repaint_all(out, every_cell);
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
