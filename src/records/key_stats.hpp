// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Per-key counts of every lesson typed on this disk, kept in "TECLAS.INF":
// for each character, how often it was to be typed and how often another key
// came instead. They feed "Estadísticas", the class report and a fresh key
// history.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "records/key_counts.hpp"
#include "runtime/disk/files.hpp"

namespace korva::exercises {

inline constexpr std::string_view key_stats_file = "TECLAS.INF";
// Three short lines for each of at most 255 characters.
inline constexpr std::size_t key_stats_read_cap = 1 * Files::MiB;

using KeyStats = std::map<char, KeyTally>;

// The largest count kept: seven digits, which the number items write
// exactly; counting stops there.
inline constexpr int max_key_count = 9'999'999;

// The file: one record per character, three number items (its code page 437
// code, typed, missed), each ending in CR LF. A record with a code outside
// 1-255, or a count that is not a whole number from 0 to max_key_count (or
// more missed than typed), is skipped; a record cut short is error 62.
KeyStats parse_key_stats(std::string_view bytes, Location location);
// What can be read of the file, and whether anything in it could not be
// (a record cut short, a record skipped as above): such a file is damaged.
struct KeyStatsRead {
    KeyStats stats;
    bool damaged = false;
};
KeyStatsRead inspect_key_stats(std::string_view bytes);
// The counts on the disk that can be read; a missing file is an empty table.
KeyStats read_key_stats(Files& files, Location location);
// The file's bytes for `stats`.
std::string key_stats_bytes(const KeyStats& stats);
// Adds a lesson's counts; a count stops at max_key_count.
void add_tally(KeyStats& into, const std::map<char, KeyTally>& lesson);
// Adds a lesson's counts to the file, read again under its lock: a damaged
// file is first kept aside whole (beside it, as NAME.Rnn) and counting starts
// afresh.
void update_key_stats(Files& files, const std::map<char, KeyTally>& lesson, Location location);
// The same on file 1 already open for a change of the file (loaded): the new
// file written, left for the caller to commit. Returns the counts before the
// lesson (none after a damaged file).
KeyStats write_updated_key_stats(Files& files, const std::map<char, KeyTally>& lesson, Location location);
// The largest the file can grow by with a lesson's counts.
std::uint64_t key_stats_room(const std::map<char, KeyTally>& lesson);

// Up to `count` characters missed most, by the share of misses (then by the
// number of misses, then by code); the blank is left out.
std::vector<char> most_missed(const KeyStats& stats, std::size_t count);

}  // namespace korva::exercises
