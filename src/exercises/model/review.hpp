// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The "Repaso" lesson: drill lines made for this student from the keys they
// have been taught, weighted to the keys they have missed lately.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/key_history.hpp"

namespace korva::exercises {

inline constexpr std::size_t review_line_count = 8;
inline constexpr std::size_t review_weak_keys = 6;

struct ReviewPlan {
    std::string keys;  // the weak keys it drills, most missed first; empty: a general review
    std::vector<std::string> lines;
    std::string pair;  // the confusion it drills (the key to be typed, the one typed instead), or empty
};

// Lines of at most `width` characters (20 at least) that use only the
// characters of `taught` and the blank: a first line of the weak keys
// ("jjj fff jfjf fjfj"), then lines of words from the Spanish word list that
// hold them (a capital as a word's first letter, a sign beside a word: "casa,",
// "(casa)", "¿casa?", a digit in a number), the weak keys in turn; then other
// words. The course's most frequent confusion of two taught letters (ñ typed
// as l) is drilled in turn with them: words holding both, then a word of each
// side by side ("daña lado"). Without weak keys every line is words. No word comes twice unless
// the list filtered to `taught` is too small. `round` (the reviews done
// before) moves where each list is started, so that reviews differ.
ReviewPlan plan_review(const KeyHistory& history, std::string_view taught, std::size_t width, int round);

}  // namespace korva::exercises
