// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// What a lesson counts per character, as TECLAS.INF and HISTORIA.INF keep it:
// how often it was to be typed and missed, how long its right keys took, and
// which key was typed instead of which.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace korva::exercises {

// How often a character was to be typed, and how often another key came instead.
struct KeyTally {
    int typed = 0;
    int missed = 0;
    bool operator==(const KeyTally&) const = default;
};

// How long the right keys of a character took: their number and total time.
struct KeyTime {
    int count = 0;
    long long total_ms = 0;
    bool operator==(const KeyTime&) const = default;
};
// A wait longer than this before a key is a pause, not the key's time.
inline constexpr long long key_time_cap_ms = 3000;

// Which key came instead of which: (the character to be typed, the one
// typed) and how often.
using Confusions = std::map<std::pair<char, char>, int>;

// Up to `count` pairs, the most frequent first (then by the codes).
std::vector<std::pair<std::pair<char, char>, int>> most_frequent(const Confusions& confusions, std::size_t count);

// "ñ → l 6 veces" (code page 437; the blank as "espacio").
std::string confusion_text(std::pair<char, char> pair, int times);

}  // namespace korva::exercises
