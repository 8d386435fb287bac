// The real terminal: output through ncursesw, keys read byte by byte from the
// terminal and decoded by KeyDecoder. The 80 x 25 screen stands at the top-left
// of the window; a smaller window shows a short request to enlarge it until it
// is big enough again. The terminal is given back on every way out: restore(),
// the destructor, exit(), and the terminating and crash signals (which then
// take their default action, so the exit status still names the signal).
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>

#include "runtime/console.hpp"
#include "runtime/keys.hpp"

namespace korva {

class TerminalBackend : public Backend {
public:
    // Takes the terminal on standard input and output: raw mode, no echo,
    // alternate screen, cursor hidden. Throws std::runtime_error (message in
    // Spanish, for the user) when there is no terminal or its type is unknown.
    // Only one may exist at a time.
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void present(const Screen& screen) override;
    std::string poll_key() override;
    std::string wait_key() override;
    std::string wait_key_for(std::chrono::milliseconds timeout) override;
    void pause(std::chrono::milliseconds duration) override;
    ClockReading now() override;
    // Rings the terminal bell; frequency and length cannot be rendered.
    void tone(double frequency_hz, double ticks) override;
    void suspend(bool keep_screen) override;
    void resume() override;

    // Gives the terminal back for good (cooked mode, cursor shown, normal
    // screen). Safe to call more than once. Afterwards present() and tone()
    // do nothing and reading a key throws std::logic_error.
    void restore();
    // restore(), then writes `text` (UTF-8) and a line end to standard error,
    // where it stays visible on the normal screen.
    void report(std::string_view text);

    // True while the window is smaller than 80 x 25.
    bool too_small() const { return too_small_; }

    // How long a lone Esc waits for the rest of an escape sequence.
    static constexpr std::chrono::milliseconds escape_wait{20};

private:
    // One round of waiting: polls the terminal and the signal pipe for up to
    // `timeout_ms` (-1: no limit), then reads what arrived.
    void poll_once(int timeout_ms);
    void read_terminal();
    // Delivers a lone Esc once escape_wait has passed without a further byte.
    void expire_escape();
    int escape_timeout_ms() const;
    std::string take_key();
    void check_usable() const;

    void handle_resize();
    void repaint_all();
    void paint(bool all);
    void draw_cell(int row, int col, const Cell& cell);
    void place_cursor();
    void show_enlarge_message(int rows, int cols);
    [[noreturn]] void hang_up();

    KeyDecoder decoder_;
    std::deque<std::string> keys_;
    std::chrono::steady_clock::time_point last_byte_{};

    Screen wanted_{};   // the last screen handed to present()
    Screen drawn_{};    // what the terminal shows now, valid when drawn_valid_
    bool drawn_valid_ = false;
    int cursor_shown_ = -1;  // curs_set state sent last; -1 unknown

    enum class Colours { none, eight, sixteen };
    Colours colours_ = Colours::none;
    bool too_small_ = false;
    bool suspended_ = false;
    bool restored_ = false;
    bool utf8_ = true;
    void* screen_ = nullptr;  // the ncurses SCREEN
};

}  // namespace korva
