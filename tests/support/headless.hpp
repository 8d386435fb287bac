// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A backend without a terminal, for the tests: keys come from a script, the screen
// is read from the console, tones are logged and the clock is set by hand and
// advanced by pauses. When the script runs out the program is stopped with
// `ScriptEnd`, so a test can look at the screen at that moment.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/error.hpp"
#include "runtime/console/console.hpp"
#include "runtime/console/key_texts.hpp"

namespace korva {

namespace loc {
// The failure a test scripts with fail(): a location no room of the program uses.
inline constexpr Range test_range{990, 999};
inline constexpr Location scripted_failure{999};
static_assert(blocks_fit(test_range, {{scripted_failure, 1}}));
}  // namespace loc

struct ScriptEnd {};

struct Tone {
    double frequency;
    double ticks;
    bool operator==(const Tone&) const = default;
};

class HeadlessBackend : public Backend {
public:
    // Queues keys by their key texts ("a", "\r", key::up ...), each read as
    // the terminal backend reads the decoder's; a text that is no key text
    // (two characters not starting with character 0, or more) is refused.
    HeadlessBackend& keys(std::initializer_list<std::string> texts);
    HeadlessBackend& key(std::string_view text);
    HeadlessBackend& key(Key key);
    // Queues text pasted into the terminal: each code page 437 character
    // (CR or LF as Enter) a key that last_key_pasted() marks as pasted.
    HeadlessBackend& paste(std::string_view text);
    // Queues `polls` empty answers to non-waiting polls before the next key.
    HeadlessBackend& idle(int polls);
    // The same with the window too small to show the screen meanwhile.
    HeadlessBackend& hidden(int polls);
    // Queues a failure: the poll that reaches it raises run-time error `code`.
    HeadlessBackend& fail(int code);

    void present(const Screen&) override {}
    Key poll_key() override;
    Key wait_key() override;
    // A queued idle() answer is a wait that timed out: the clock moves on by
    // the timeout and the answer is empty.
    Key wait_key_for(std::chrono::milliseconds timeout) override;
    void pause(std::chrono::milliseconds duration) override;
    ClockReading now() override { return clock; }
    void tone(double frequency_hz, double ticks) override { tones.push_back({frequency_hz, ticks}); }
    void suspend(bool) override { ++suspends; }
    void resume() override { ++resumes; }
    bool last_key_pasted() const override { return last_pasted_; }
    long long hidden_ms() override { return hidden_ms_; }

    bool script_done() const { return script_.empty(); }

    ClockReading clock{2026, 3, 7, 10, 30, 15, 0};
    std::vector<Tone> tones;
    long long paused_ms = 0;
    int suspends = 0;
    int resumes = 0;

private:
    struct Item {
        Key key;
        int idle = 0;  // > 0: empty polls still to give
        int error = 0; // > 0: raise this run-time error
        bool hidden = false;  // idle with the window too small
        bool pasted = false;
    };
    Key take_front();
    std::deque<Item> script_;
    long long hidden_ms_ = 0;
    bool last_pasted_ = false;
};

// Screen reading helpers for tests.
std::string row_text(const Screen& screen, int row, int col = 1, int length = screen_cols);

// Code of the first character; an empty text is error 5 at `location`.
int code_of_first(std::string_view text, Location location);

namespace key {
inline std::string shift_f(int n) { return extended(scan::shift_f1 - 1 + n); }  // Shift-F1-F10
}  // namespace key

}  // namespace korva
