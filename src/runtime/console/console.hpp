// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The text console: an in-memory 25 x 80 screen of code page 437 cells with the
// print rules of the DOS text mode, the keyboard as keys, tones and clock.
// A backend shows the screen and supplies keys; screens never see the terminal.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/base/error.hpp"
#include "runtime/console/key.hpp"

namespace korva {

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;

struct Cell {
    unsigned char ch = ' ';
    std::uint8_t fg = 7;  // 0-15, +16 blinks
    std::uint8_t bg = 0;  // 0-7
    bool operator==(const Cell&) const = default;
};

struct Screen {
    std::array<Cell, screen_rows * screen_cols> cells{};
    int cursor_row = 1;  // 1-25
    int cursor_col = 1;  // 1-81; 81 means "past the end of the row"
    bool cursor_visible = false;
    Cell& at(int row, int col) { return cells[(row - 1) * screen_cols + (col - 1)]; }
    const Cell& at(int row, int col) const { return cells[(row - 1) * screen_cols + (col - 1)]; }
};

// Local wall-clock reading.
struct ClockReading {
    int year, month, day, hour, minute, second, millisecond;
};

// What the console needs from the outside world.
class Backend {
public:
    virtual ~Backend() = default;
    // Makes the terminal show `screen`; only what changed needs to be sent.
    virtual void present(const Screen& screen) = 0;
    // Takes `screen` as the one to show without sending it yet: it goes out
    // with the next update, or as the terminal is given to a command.
    virtual void stage(const Screen& screen) { present(screen); }
    // A key if one is waiting, else no key; never waits.
    virtual Key poll_key() = 0;
    // Blocks (without using the processor) until a key arrives.
    virtual Key wait_key() = 0;
    // As wait_key, but gives up after `timeout` and returns no key.
    virtual Key wait_key_for(std::chrono::milliseconds timeout) = 0;
    // Sleeps; keys typed meanwhile stay queued.
    virtual void pause(std::chrono::milliseconds duration) = 0;
    virtual ClockReading now() = 0;
    virtual void tone(double frequency_hz, double ticks) = 0;
    // Gives the terminal back to ordinary line-mode use and takes it again.
    // `keep_screen`: a command works on the screen as it stands (the shell
    // sees our last screen); otherwise the terminal is left as we found it,
    // for a module that replaces the program.
    virtual void suspend(bool keep_screen) = 0;
    virtual void resume() = 0;
    // Gives the terminal up to the program at `program` (a path, links
    // resolved) that is about to replace this one (exec), handing it the keys
    // typed ahead; returns the text the next program takes them from (empty:
    // nothing to hand on). resume() takes the terminal back when the exec fails.
    virtual std::string hand_off(const std::string& /*program*/) {
        suspend(false);
        return {};
    }
    // True when the key the last poll or wait returned came inside a
    // bracketed paste (text pasted into the terminal, not typed).
    virtual bool last_key_pasted() const { return false; }
    // Milliseconds so far during which the screen could not be shown (the
    // window smaller than 80 x 25), a spell still going on included; timed
    // screens leave them out as they leave out a pause.
    virtual long long hidden_ms() { return 0; }
};

// Rounds a number handed over as an integer: to nearest, ties to even. A
// number becomes a row, column or colour through it, where it is worked out.
int round_even(double value);

// True when one of the types is a floating-point number.
template <class... T>
concept any_floating = (std::is_floating_point_v<std::remove_cvref_t<T>> || ...);

class Console {
public:
    explicit Console(Backend& backend);

    void clear_screen();
    // A colour that is not given stays as it was.
    void set_colour(std::optional<int> foreground, std::optional<int> background = std::nullopt);
    int foreground() const { return fg_; }
    int background() const { return bg_; }
    void move_cursor(int row, int col);
    // Rows, columns and colours are whole numbers: a number reaches them only
    // through round_even, never cut by a conversion.
    template <class F, class B = int>
    requires any_floating<F, B>
    void set_colour(F, B = {}) = delete;
    template <class R, class C>
    requires any_floating<R, C>
    void move_cursor(R, C) = delete;
    // Shows the terminal's cursor at the print position (typing screens), or hides it.
    void set_cursor_visible(bool visible) { screen_.cursor_visible = visible; }
    // Writes `text` at the cursor; `line_end` ends the print with a line end.
    void print_text(std::string_view text, bool line_end = false);
    void print_number(double value, bool line_end = false);
    void hide_soft_keys();
    void define_soft_key(double key_number, std::string_view text);

    Key poll_key();
    // Blocks until a key arrives (what the screens' "poll until a key" is).
    Key wait_key();
    // Waits for a key at most `timeout`; no key when none came.
    Key wait_key_for(std::chrono::milliseconds timeout);
    // Waits for `count` characters of key texts (an extended key is two; one
    // that does not fit is left for the next read) and returns them.
    std::string wait_keys(double count);
    // True when the last key a poll, wait or read returned came from a paste
    // into the terminal rather than from typing.
    bool last_key_pasted() const { return last_pasted_; }
    // Echoes the keys typed until Enter. Without `limit`, at most 255
    // characters are kept and further ones are ignored; with it, at most
    // `limit` are kept and each further character beeps.
    std::string read_line(std::string_view prompt, bool question_mark, bool line_end,
                          std::optional<std::size_t> limit = std::nullopt);

    void beep();
    void play_tone(double frequency_hz, double ticks);
    void pause(std::chrono::milliseconds duration);
    std::string system_date();  // mm-dd-yyyy
    std::string system_time();  // hh:mm:ss
    // Milliseconds until the clock's second changes.
    int ms_to_next_second();
    ClockReading now() { return backend_.now(); }
    long long hidden_ms() { return backend_.hidden_ms(); }

    const Screen& screen() const { return screen_; }
    // Sends the screen to the backend (done before every wait).
    void present();
    // Hands the screen to the backend to be shown as the terminal passes to
    // a command (after the terminal is in the command's mode).
    void stage() { backend_.stage(screen_); }

private:
    void put_char(unsigned char ch);
    void line_end();
    void scroll_up();
    int bottom_row() const { return soft_keys_shown_ ? screen_rows - 1 : screen_rows; }
    enum class Wait { no, yes, limited };
    Key next_key(Wait wait, std::chrono::milliseconds timeout = {});

    Backend& backend_;
    Screen screen_;
    int fg_ = 7;
    int bg_ = 0;
    bool soft_keys_shown_ = true;
    std::array<std::string, 10> soft_keys_{};
    std::string pending_keys_;  // characters of an expanded soft key still to deliver
    bool last_pasted_ = false;
};

// Text helpers of the system.
std::string upper_case(std::string_view text);
// A character raised as upper_case raises it; any other key stays as it is.
Key upper_case(Key key);
std::string repeat_char(double count, char ch);

}  // namespace korva
