// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The recent history of the exercises, kept in "HISTORIA.INF" beside
// "TECLAS.INF": for each character, its counts in the last lessons in which it
// was typed (newest first), so that the review can weigh recent misses above
// old ones; and how often each speed text and examination was finished, so
// that a repeated one gets another text.
//
// The file, code page 437 text with CR LF line ends, items as the other
// files write them:
//   "HISTORIA 1"                      the format and its version (a text item)
//   slots                             how many lessons each character keeps (8)
//   keys                              how many characters follow
//   keys x { code, slots x (typed, missed) }   number items, newest lesson first
//   texts                             how many named counts follow
//   texts x { name (text item), times finished (number item) }
// Version 2 ("HISTORIA 2", written once there are times) adds after the
// texts the time of the right keys of the whole course, the thinking pauses
// over key_time_cap_ms left out as in a lesson's own measure:
//   timed                             how many characters follow
//   timed x { code, keys timed, their total in milliseconds }
// A sum that would pass 9,999,999 ms is halved with its count (the mean
// stays). Version 3 ("HISTORIA 3", written once a key has been typed
// instead of another) adds after the times the course's most frequent
// confusions, at most kept_confusions of them, the most frequent first:
//   pairs                             how many follow
//   pairs x { code to be typed, code typed, times }
// Versions 1 and 2 read as before, with no times or confusions yet.
// A file that does not read back this way (another version, a count out of
// range, cut short) is not used: the history starts afresh, as it does when
// the file is missing. TECLAS.INF is not changed by any of this.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "records/key_counts.hpp"
#include "records/key_stats.hpp"
#include "runtime/disk/files.hpp"

namespace korva::exercises {

inline constexpr const char* key_history_file = "HISTORIA.INF";
inline constexpr std::size_t history_slots = 8;

using KeySlots = std::array<KeyTally, history_slots>;  // newest lesson first

struct KeyHistory {
    std::map<char, KeySlots> keys;
    std::map<std::string, int> finished;  // speed texts and examinations, by lesson name
    std::map<char, KeyTime> times;        // the whole course's right keys
    Confusions confusions;                // the whole course's most frequent
    bool operator==(const KeyHistory&) const = default;
};

// A file far larger than any real one (255 keys of 8 slots, and the names).
inline constexpr std::size_t key_history_read_cap = 1 * Files::MiB;

// The history in `bytes`; an empty one when they do not hold a sound file.
KeyHistory parse_key_history(std::string_view bytes);
// The history in `bytes`, or nothing when they do not hold a sound file (an
// empty sound file is an empty history).
std::optional<KeyHistory> inspect_key_history(std::string_view bytes);
// Whether `bytes` (not empty) fail to hold a sound file.
bool key_history_damaged(std::string_view bytes);
std::string key_history_bytes(const KeyHistory& history);

// The history on the disk. A missing or unsound file gives, as a fresh
// start, the totals of TECLAS.INF (when there are any) as each character's
// one old lesson, so that an old disk's review still knows its weak keys.
KeyHistory read_key_history(Files& files, Location read_location, Location stats_location);
// `history` as read_key_history gives it: itself, or when it is empty the
// totals of TECLAS.INF.
KeyHistory history_or_totals(KeyHistory history, Files& files, Location stats_location);
// The same with the totals given.
KeyHistory history_or_totals(KeyHistory history, const KeyStats& totals);

// A finished lesson: each character typed in it moves its older lessons one
// slot back (the oldest drops out) and takes `lesson` as the newest; the
// lesson's name is counted as finished once more; its key times are added to
// the course's.
void add_lesson(KeyHistory& history, const std::map<char, KeyTally>& lesson, std::string_view name,
                const std::map<char, KeyTime>& times = {}, const Confusions& confusions = {});

// The course's confusions kept: the most frequent pairs (a lesson's pairs
// are added to them, then the least frequent beyond this many dropped).
inline constexpr std::size_t kept_confusions = 16;

// How many times the lesson `name` was finished (0 when never).
int times_finished(const KeyHistory& history, std::string_view name);

// A character becomes a candidate for the review once its slots together
// hold this many keystrokes; fewer say nothing about it.
inline constexpr int min_samples = 12;
// Each slot counts this much less than the one before it.
inline constexpr double slot_decay = 0.7;

struct KeyWeakness {
    int samples = 0;    // keystrokes in all slots
    double rate = 0;    // misses per keystroke, each slot weighted by slot_decay^age
};
KeyWeakness weakness_of(const KeySlots& slots);

// A key is slow when its mean time (the whole course's, from the key times)
// passes the mean of the taught keys' by more than slow_ratio; it then
// weighs as slowness_weight x (its ratio - 1) more misses per keystroke, so
// that a slow key stays in the review until it is quick. Its time counts
// from min_samples timed keys.
inline constexpr double slow_ratio = 1.25;
inline constexpr double slowness_weight = 0.1;
double slowness_of(const KeyHistory& history, char ch, std::string_view taught);

// Up to `count` characters of `taught` that have at least min_samples
// keystrokes and some misses or slowness, the highest weighted rate plus
// slowness first (then the most samples, then by code). The blank is never
// one.
std::string weak_keys(const KeyHistory& history, std::string_view taught, std::size_t count);

}  // namespace korva::exercises
