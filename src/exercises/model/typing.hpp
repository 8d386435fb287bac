// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// One exercise being typed: the model text, what the student has typed at
// each position, and the counts the results are made of.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "records/key_counts.hpp"
#include "records/results.hpp"

namespace korva::exercises {

class Typing {
public:
    // `model` is typed from its first character to its last; `line_starts`
    // says where each shown line begins (the first is 0). With `corrections`
    // Backspace takes back the last character typed.
    Typing(std::string model, std::vector<std::size_t> line_starts, bool corrections);

    // The student typed `ch` at `now_ms` (any clock in milliseconds): the
    // clock starts at the first key. Returns whether it was the expected
    // character. Nothing happens once the model is finished.
    bool type(char ch, long long now_ms);
    // Takes back the last character typed; false (nothing changes) without
    // corrections or at the start. An error it takes back stays counted.
    bool backspace();
    // A timed copy: it ends `ms` after the first key (pauses left out).
    void set_time_limit(long long ms) { time_limit_ms_ = ms; }
    long long time_limit() const { return time_limit_ms_; }
    bool time_up(long long now_ms) const {
        return time_limit_ms_ > 0 && started_ && now_ms - first_ms_ >= time_limit_ms_;
    }
    // Ends a timed copy at its limit: its time is the whole limit.
    void stop_at_limit() {
        stopped_ = true;
        last_ms_ = first_ms_ + time_limit_ms_;
    }
    // Leaves `ms` (a pause) out of the lesson's time.
    void shift_clock(long long ms) {
        if (started_) first_ms_ += ms;
        if (started_) previous_key_ms_ += ms;
    }

    bool finished() const { return stopped_ || typed_.size() == model_.size(); }
    bool started() const { return started_; }
    std::size_t position() const { return typed_.size(); }
    // The character to type next ('\0' when finished).
    char expected() const { return finished() ? '\0' : model_[typed_.size()]; }
    // True when the next character ends a shown line (a blank where the
    // text was wrapped): Enter may stand for it.
    bool at_line_break() const;

    const std::string& model() const { return model_; }
    const std::string& typed() const { return typed_; }
    bool correct_at(std::size_t pos) const { return pos < typed_.size() && typed_[pos] == model_[pos]; }
    const std::vector<std::size_t>& line_starts() const { return line_starts_; }
    std::size_t line_of(std::size_t pos) const;

    Counts counts() const;
    // Milliseconds since the first key, at `now_ms` (0 before it).
    long long elapsed_at(long long now_ms) const { return started_ ? now_ms - first_ms_ : 0; }
    // Keystrokes and errors so far, with the time up to `now_ms`.
    Counts counts_at(long long now_ms) const;
    const std::map<char, KeyTally>& tally() const { return tally_; }
    // For each character typed right, the time from the key before it
    // (pauses left out; a wait of more than key_time_cap_ms, and the first
    // key of each line, whose wait includes reading the line, not counted).
    const std::map<char, KeyTime>& key_times() const { return times_; }
    // For each wrong key, the character to be typed and the one typed.
    const Confusions& confusions() const { return confusions_; }

private:
    std::string model_;
    std::vector<std::size_t> line_starts_;
    bool corrections_;
    std::string typed_;
    int keystrokes_ = 0;
    int errors_ = 0;
    int corrections_made_ = 0;
    long long time_limit_ms_ = 0;
    bool stopped_ = false;
    bool started_ = false;
    long long first_ms_ = 0;
    long long last_ms_ = 0;
    std::map<char, KeyTally> tally_;  // by the character that was to be typed
    long long previous_key_ms_ = 0;
    std::map<char, KeyTime> times_;
    Confusions confusions_;
};

// Splits a paragraph into lines of at most `width` characters at blanks; each
// line but the last keeps the blank it was broken at, so the lines joined are
// the paragraph again. A word longer than `width` is cut.
std::vector<std::string> wrap(const std::string& text, std::size_t width);

// The model and line starts of a set of lines typed one after the other.
Typing typing_of_lines(const std::vector<std::string>& lines, bool corrections);

}  // namespace korva::exercises
