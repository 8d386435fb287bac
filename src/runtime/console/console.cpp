// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/console/console.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/console/key_texts.hpp"
#include "runtime/console/locations.hpp"
#include "runtime/base/number.hpp"

namespace korva {

namespace {
int in_range(int value, int low, int high, Location location) {
    if (value < low || value > high) raise_error(err::illegal_argument, location);
    return value;
}

// Rounds before checking the range, so for 1 to 10 a value of 10.5 becomes 10 and passes, while
// 0.5 becomes 0 and is refused. An infinity or NaN is reported at the caller's location; a finite
// value too large for an int gets round_even's overflow error instead.
int checked_int(double value, int low, int high, Location location) {
    if (!std::isfinite(value)) raise_error(err::illegal_argument, location);
    return in_range(round_even(value), low, high, location);
}
}  // namespace

// In the default rounding mode nearbyint takes ties to even: 2.5 gives 2 and 3.5 gives 4. The
// limit is tested first because casting a value outside int is undefined.
int round_even(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 2147483647.0) raise_error(err::overflow, loc::number_overflow);
    return static_cast<int>(std::nearbyint(value));
}

Console::Console(Backend& backend) : backend_(backend) { clear_screen(); }

void Console::clear_screen() {
    for (auto& c : screen_.cells) c = Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    screen_.cursor_row = 1;
    screen_.cursor_col = 1;
}

void Console::set_colour(std::optional<int> foreground, std::optional<int> background) {
    if (foreground) fg_ = in_range(*foreground, 0, 31, loc::set_colour);
    // Backgrounds 8 to 15 are accepted but fold onto 0 to 7, the range a cell keeps: 12 is stored
    // as 4.
    if (background) bg_ = in_range(*background, 0, 15, loc::set_colour) & 7;
}

// Both places are checked before either is stored. The last row allowed is 24 while the soft keys
// are shown and 25 once hide_soft_keys has run.
void Console::move_cursor(int row, int col) {
    int r = in_range(row, 1, bottom_row(), loc::move_cursor);
    int c = in_range(col, 1, screen_cols, loc::move_cursor);
    screen_.cursor_row = r;
    screen_.cursor_col = c;
}

void Console::scroll_up() {
    int bottom = bottom_row();
    // Going from the top down reads each row before it is overwritten. Row 25 stays put while the
    // soft keys are shown, and the freed row takes the current colours.
    for (int r = 1; r < bottom; ++r)
        for (int c = 1; c <= screen_cols; ++c) screen_.at(r, c) = screen_.at(r + 1, c);
    for (int c = 1; c <= screen_cols; ++c)
        screen_.at(bottom, c) = Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
}

void Console::line_end() {
    screen_.cursor_col = 1;
    if (screen_.cursor_row >= bottom_row()) {
        screen_.cursor_row = bottom_row();
        scroll_up();
    } else {
        ++screen_.cursor_row;
    }
}

void Console::put_char(unsigned char ch) {
    // The wrap waits for the next character: filling column 80 leaves the cursor at 81, so a full
    // bottom row does not scroll until more is printed.
    if (screen_.cursor_col > screen_cols) line_end();
    screen_.at(screen_.cursor_row, screen_.cursor_col) =
        Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    ++screen_.cursor_col;
}

void Console::print_text(std::string_view text, bool end_line) {
    int room = screen_cols - screen_.cursor_col + 1;
    // A text that would fit on one row but not in the rest of this one moves whole to the next.
    // From column 75 there is room for 6: a text of 10 starts on the next row, while one of 100 is
    // split into 6, 80 and 14.
    if (static_cast<int>(text.size()) > room && text.size() <= static_cast<std::size_t>(screen_cols)) line_end();
    // As put_char would, a row's part at a time.
    const Cell look{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    while (!text.empty()) {
        if (screen_.cursor_col > screen_cols) line_end();
        // After the wrap above there is room for at least one character, so each round makes
        // progress, and the part never runs past the row's end.
        std::size_t n = std::min(text.size(), static_cast<std::size_t>(screen_cols - screen_.cursor_col + 1));
        Cell* cell = &screen_.at(screen_.cursor_row, screen_.cursor_col);
        for (std::size_t i = 0; i < n; ++i) {
            cell[i] = look;
            cell[i].ch = static_cast<unsigned char>(text[i]);
        }
        screen_.cursor_col += static_cast<int>(n);
        text.remove_prefix(n);
    }
    if (end_line) line_end();
}

// The text ends in a blank, which counts when print_text decides whether it still fits: 5 needs
// three columns.
void Console::print_number(double value, bool end_line) { print_text(number_text(static_cast<float>(value)), end_line); }

void Console::hide_soft_keys() { soft_keys_shown_ = false; }

// An empty text takes the expansion away, and next_key then returns the function key itself.
void Console::define_soft_key(double key_number, std::string_view text) {
    int key = checked_int(key_number, 1, 10, loc::soft_key);
    soft_keys_[key - 1] = std::string(text.substr(0, 15));
}

// The rest of an expanded soft key goes out first, one character a call, without asking the
// backend. Otherwise the screen is shown before the backend is asked, so what was printed is
// visible while the user decides.
Key Console::next_key(Wait wait, std::chrono::milliseconds timeout) {
    if (!pending_keys_.empty()) {
        Key key = Key::character(pending_keys_.front());
        pending_keys_.erase(0, 1);
        last_pasted_ = false;
        return key;
    }
    present();
    Key key = wait == Wait::yes       ? backend_.wait_key()
              : wait == Wait::limited ? backend_.wait_key_for(timeout)
                                      : backend_.poll_key();
    last_pasted_ = !key.empty() && backend_.last_key_pasted();
    if (key.is_named()) {
        // Only F1 to F10 fall inside the table: F3 has scan code 61 and gives 2, while Shift-F1
        // gives 25 and passes through as a plain key.
        int n = key.code() - key::scan::f1;
        if (n >= 0 && n < static_cast<int>(soft_keys_.size()) && !soft_keys_[static_cast<std::size_t>(n)].empty()) {
            pending_keys_ = soft_keys_[static_cast<std::size_t>(n)];
            // The text just queued is not empty, so this call returns its first character at once,
            // whatever the wait asked for, and marks it as not pasted.
            return next_key(Wait::no);
        }
    }
    return key;
}

Key Console::poll_key() { return next_key(Wait::no); }

Key Console::wait_key() { return next_key(Wait::yes); }

Key Console::wait_key_for(std::chrono::milliseconds timeout) { return next_key(Wait::limited, timeout); }

// `typed` can overshoot by one, when an extended key arrives with one place left. With a count of
// 1, Up returns character 0 and leaves 'H' to be read next as an ordinary character. A count of 0
// returns at once.
std::string Console::wait_keys(double count) {
    int n = checked_int(count, 0, 32767, loc::wait_keys);
    std::string typed;
    while (static_cast<int>(typed.size()) < n) typed += wait_key().text();
    // An extended key is two characters; one that does not fit is left for the next read.
    pending_keys_.insert(0, typed.substr(static_cast<std::size_t>(n)));
    typed.resize(static_cast<std::size_t>(n));
    return typed;
}

std::string Console::read_line(std::string_view prompt, bool question_mark, bool end_line,
                               std::optional<std::size_t> limit) {
    // A given limit can lower the 255 but not raise it.
    const std::size_t room = std::min<std::size_t>(limit.value_or(255), 255);
    print_text(prompt);
    if (question_mark) print_text("? ");
    std::string typed;
    std::vector<std::pair<int, int>> places;  // where each echoed character stands
    // Needs a non-empty `typed`; `places` grows and shrinks with it, one entry a character. The
    // cursor goes back to the blanked cell, so the next character lands there.
    auto erase_last = [&] {
        auto [row, col] = places.back();
        places.pop_back();
        typed.pop_back();
        screen_.at(row, col) = Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
        screen_.cursor_row = row;
        screen_.cursor_col = col;
    };
    screen_.cursor_visible = true;
    for (;;) {
        const Key key = wait_key();
        if (key == Key::enter) break;
        // Left erases just as Backspace does; there is no moving within the line.
        if (key == Key::backspace || key == Key::left) {
            if (!typed.empty()) erase_last();
        } else if (key == Key::esc) {
            while (!typed.empty()) erase_last();
        } else if (key.is_character() && key.code() >= 32) {
            if (typed.size() >= room) {
                if (limit) beep();
                continue;
            }
            // Wraps here, before put_char would, so that the place noted is the cell really
            // written and not column 81.
            if (screen_.cursor_col > screen_cols) line_end();
            places.emplace_back(screen_.cursor_row, screen_.cursor_col);
            typed += static_cast<char>(key.code());
            put_char(key.code());
        }
    }
    screen_.cursor_visible = false;
    if (end_line) line_end();
    return typed;
}

void Console::beep() { backend_.tone(800, 4.5); }

void Console::play_tone(double frequency_hz, double ticks) {
    // NaN fails every comparison, so the range tests alone would let it through.
    if (!std::isfinite(frequency_hz) || frequency_hz < 37 || frequency_hz > 32767 || !std::isfinite(ticks) ||
        ticks < 0 || ticks > 65535)
        raise_error(err::illegal_argument, loc::tone);
    backend_.tone(frequency_hz, ticks);
}

void Console::pause(std::chrono::milliseconds duration) {
    // Shows what was printed so far, which would otherwise stay unseen until after the sleep.
    present();
    backend_.pause(duration);
}

namespace {
// Gives the last two decimal digits of a value that is not negative; system_date builds the year
// from two such halves, 2026 as 20 and 26.
std::string two(int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }
}  // namespace

std::string Console::system_date() {
    ClockReading t = backend_.now();
    return two(t.month) + "-" + two(t.day) + "-" + two(t.year / 100) + two(t.year % 100);
}

std::string Console::system_time() {
    // One reading supplies all three parts, so they cannot straddle a change of minute or hour.
    ClockReading t = backend_.now();
    return two(t.hour) + ":" + two(t.minute) + ":" + two(t.second);
}

// For milliseconds 0 to 999 the result is 1000 down to 1, so a wait of this length is never zero:
// 250 gives 750.
int Console::ms_to_next_second() { return 1000 - backend_.now().millisecond; }

void Console::present() { backend_.present(screen_); }

std::string upper_case(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        // Unsigned, because where char is signed the codes from 0x80 up would be negative and
        // match none of the values below. Codes not listed stay as they are, and the length does
        // not change.
        auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
        else if (c == 0x84) c = 0x8E;  // ä
        else if (c == 0x94) c = 0x99;  // ö
        else if (c == 0x81) c = 0x9A;  // ü
        else if (c == 0x82) c = 0x90;  // é
        else if (c == 0xA4) c = 0xA5;  // ñ
        else if (c == 0x86) c = 0x8F;  // å
        else if (c == 0x87) c = 0x80;  // ç
        ch = static_cast<char>(c);
    }
    return out;
}

Key upper_case(Key key) { return key.is_character() ? Key::character(upper_case(key.text())[0]) : key; }

// The count is rounded like other numbers, so 2.5 gives two characters; 0 gives an empty text.
std::string repeat_char(double count, char ch) {
    return std::string(static_cast<std::size_t>(checked_int(count, 0, 32767, loc::repeat_char)), ch);
}

}  // namespace korva
