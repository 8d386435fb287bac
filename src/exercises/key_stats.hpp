// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Per-key counts of every lesson typed on this disk, kept in "TECLAS.INF":
// for each character, how often it was to be typed and how often another key
// came instead. They feed the "Repaso" lesson of the keys missed most.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/typing.hpp"
#include "runtime/files.hpp"

namespace korva::exercises {

inline constexpr std::string_view key_stats_file = "TECLAS.INF";
// Three short lines for each of at most 255 characters.
inline constexpr std::size_t key_stats_read_cap = 1 * Files::MiB;

using KeyStats = std::map<char, KeyTally>;

// The file: one record per character, three number items (its code page 437
// code, typed, missed), each ending in CR LF. A record with a code outside
// 1-255 is skipped; a record cut short is error 62.
KeyStats parse_key_stats(std::string_view bytes, int location);
// The counts on the disk; a missing file is an empty table.
KeyStats read_key_stats(Files& files, int location);
void write_key_stats(Files& files, const KeyStats& stats, int location);
void add_tally(KeyStats& into, const std::map<char, KeyTally>& lesson);

// Up to `count` characters missed most, by the share of misses (then by the
// number of misses, then by code); the blank is left out.
std::vector<char> most_missed(const KeyStats& stats, std::size_t count);

// Drill lines for those characters: groups of each one, then words of
// `words` that hold them. Each line at most `width` characters.
std::vector<std::string> review_lines(const std::vector<char>& keys, const std::vector<std::string>& words,
                                      std::size_t width);

}  // namespace korva::exercises
