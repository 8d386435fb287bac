// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/key_counts.hpp"

#include <algorithm>

#include "runtime/base/cp437.hpp"

namespace korva::exercises {

// Ties are settled by the wanted character, then by the typed one, so the same counts give the
// same order every time. The codes are compared as unsigned: "ñ" (164) comes after "z" (122),
// where a signed char would put it first.
std::vector<std::pair<std::pair<char, char>, int>> most_frequent(const Confusions& confusions, std::size_t count) {
    std::vector<std::pair<std::pair<char, char>, int>> pairs(confusions.begin(), confusions.end());
    auto code = [](char c) { return static_cast<unsigned char>(c); };
    std::stable_sort(pairs.begin(), pairs.end(), [&](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        if (a.first.first != b.first.first) return code(a.first.first) < code(b.first.first);
        return code(a.first.second) < code(b.first.second);
    });
    // The cut follows the sort, so the pairs dropped are the least frequent.
    if (pairs.size() > count) pairs.resize(count);
    return pairs;
}

std::string confusion_text(std::pair<char, char> pair, int times) {
    auto name = [](char c) { return c == ' ' ? std::string("espacio") : std::string(1, c); };
    return name(pair.first) + std::string(" → "_cp) + name(pair.second) + " " + std::to_string(times) +
           (times == 1 ? " vez" : " veces");
}

}  // namespace korva::exercises
