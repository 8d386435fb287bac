// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/model/typing.hpp"

#include <algorithm>

namespace korva::exercises {

Typing::Typing(std::string model, std::vector<std::size_t> line_starts, bool corrections)
    : model_(std::move(model)), line_starts_(std::move(line_starts)), corrections_(corrections) {
    // The searches in type, at_line_break and line_of need line_starts_ sorted and starting at 0.
    // An empty list becomes {0}, so line_of finds a line even for an empty model.
    if (line_starts_.empty() || line_starts_.front() != 0) line_starts_.insert(line_starts_.begin(), 0);
}

bool Typing::type(char ch, long long now_ms) {
    if (finished()) return false;
    bool first = !started_;
    if (!started_) {
        started_ = true;
        first_ms_ = now_ms;
    }
    last_ms_ = now_ms;
    char want = model_[typed_.size()];
    bool right = ch == want;
    // On the very first key previous_key_ms_ is still 0 and this difference means nothing, which
    // is why `first` keeps it out of the times below.
    long long took = now_ms - previous_key_ms_;
    // A line's first key waits for the line to be read: it is not timed.
    const bool line_start = std::binary_search(line_starts_.begin(), line_starts_.end(), typed_.size());
    if (!first && !line_start && right && took >= 0 && took <= key_time_cap_ms) {
        KeyTime& kt = times_[want];
        ++kt.count;
        kt.total_ms += took;
    }
    // Set after wrong and untimed keys too, so the next interval runs from the key really struck
    // before it.
    previous_key_ms_ = now_ms;
    ++keystrokes_;
    KeyTally& t = tally_[want];
    ++t.typed;
    if (!right) {
        ++errors_;
        ++t.missed;
        ++confusions_[{want, ch}];
    }
    // A wrong character takes its place as well: the position advances either way, and correct_at
    // compares the two strings later.
    typed_.push_back(ch);
    return right;
}

bool Typing::backspace() {
    if (!corrections_ || typed_.empty() || stopped_) return false;
    typed_.pop_back();
    ++corrections_made_;
    return true;
}

bool Typing::at_line_break() const {
    if (finished() || model_[typed_.size()] != ' ') return false;
    return std::binary_search(line_starts_.begin(), line_starts_.end(), typed_.size() + 1);
}

std::size_t Typing::line_of(std::size_t pos) const {
    auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), pos);
    return static_cast<std::size_t>(after - line_starts_.begin()) - 1;
}

Counts Typing::counts() const {
    return {keystrokes_, errors_, started_ ? last_ms_ - first_ms_ : 0, corrections_made_};
}

Counts Typing::counts_at(long long now_ms) const {
    long long elapsed = elapsed_at(now_ms);
    if (time_limit_ms_ > 0) elapsed = std::min(elapsed, time_limit_ms_);
    return {keystrokes_, errors_, stopped_ ? last_ms_ - first_ms_ : elapsed, corrections_made_};
}

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// The blank at `at` groups the digits of one number ("61 450"): a digit
// before it, and three digits and then no digit after it.
bool inside_number(const std::string& text, std::size_t at) {
    // In "61 450" the blank is at 2 and the size is 6, so 2 + 3 is the last index and the three
    // digits can be read.
    if (at == 0 || at + 3 >= text.size() || !digit(text[at - 1])) return false;
    for (std::size_t i = at + 1; i <= at + 3; ++i)
        if (!digit(text[i])) return false;
    return at + 4 == text.size() || !digit(text[at + 4]);
}

}  // namespace

std::vector<std::string> wrap(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        if (text.size() - start <= width) {
            lines.push_back(text.substr(start));
            break;
        }
        // The last blank that lets the line, blank included, fit the width,
        // and does not split a number's groups of digits.
        std::size_t cut = text.rfind(' ', start + width - 1);
        while (cut != std::string::npos && cut > start && inside_number(text, cut)) cut = text.rfind(' ', cut - 1);
        if (cut != std::string::npos && cut <= start) cut = text.rfind(' ', start + width - 1);
        // With no blank to use, the line takes exactly `width` characters.
        if (cut == std::string::npos || cut < start) cut = start + width - 1;
        lines.push_back(text.substr(start, cut + 1 - start));
        start = cut + 1;
    }
    return lines;
}

Typing typing_of_lines(const std::vector<std::string>& lines, bool corrections) {
    std::string model;
    std::vector<std::size_t> starts;
    for (const auto& line : lines) {
        // The start is noted before the line is appended, and nothing is put between lines: "ab "
        // and "cd" give "ab cd" with starts 0 and 3.
        starts.push_back(model.size());
        model += line;
    }
    return Typing(std::move(model), std::move(starts), corrections);
}

}  // namespace korva::exercises
