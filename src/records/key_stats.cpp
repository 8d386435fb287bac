// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/key_stats.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/base/error.hpp"
#include "runtime/disk/field_reader.hpp"
#include "runtime/base/number.hpp"

namespace korva::exercises {

namespace {
// A count as stored: a whole number from 0 to the largest kept.
std::optional<int> count_of(float v) {
    // Written as a negated comparison so that a NaN is refused too. The range is settled before
    // the cast below, which is therefore exact and cannot overflow.
    if (!(v >= 0) || v > static_cast<float>(max_key_count) || v != std::floor(v)) return std::nullopt;
    return static_cast<int>(v);
}

// Added as long long, so two large ints cannot overflow before the cap applies: 9,999,990 and 25
// give 9,999,999.
int capped_sum(int a, int b) { return static_cast<int>(std::min<long long>(1LL * a + b, max_key_count)); }
}  // namespace

// Reads on past a bad record and only notes the damage, so the sound records after it are still
// returned.
KeyStatsRead inspect_key_stats(std::string_view bytes) {
    KeyStatsRead read;
    FieldReader reader(bytes);
    constexpr Location unreported{0};  // a field cut short ends the reading here; its error goes no further
    while (!reader.at_end()) {
        float code = 0, typed = 0, missed = 0;
        try {
            code = reader.read_number_field(unreported);
            typed = reader.read_number_field(unreported);
            missed = reader.read_number_field(unreported);
        } catch (const RunError&) {
            read.damaged = true;  // cut short
            break;
        }
        auto t = count_of(typed), m = count_of(missed);
        if (!(code >= 1 && code <= 255) || code != std::floor(code) || !t || !m || *m > *t) {
            read.damaged = true;
            // All three fields of the record are already consumed, so the next turn starts on a
            // record boundary.
            continue;
        }
        // A later record for the same code replaces the earlier one; they are not summed.
        read.stats[static_cast<char>(static_cast<int>(code))] = {*t, *m};
    }
    return read;
}

// Unlike inspect_key_stats, lets the error of a record cut short reach the caller and skips
// unsound records without reporting them.
KeyStats parse_key_stats(std::string_view bytes, Location location) {
    KeyStats stats;
    FieldReader reader(bytes);
    while (!reader.at_end()) {
        float code = reader.read_number_field(location);
        float typed = reader.read_number_field(location);
        float missed = reader.read_number_field(location);
        auto t = count_of(typed), m = count_of(missed);
        if (!(code >= 1 && code <= 255) || !t || !m || *m > *t) continue;
        stats[static_cast<char>(static_cast<int>(code))] = {*t, *m};
    }
    return stats;
}

KeyStats read_key_stats(Files& files, Location location) {
    try {
        files.open_read(key_stats_file, location, key_stats_read_cap);
    } catch (const RunError& e) {
        // Only a missing file counts as an empty table; every other error goes on to the caller.
        if (e.code == err::file_not_found) return {};
        throw;
    }
    std::string bytes = files.read_rest(location);
    files.close_all(location);
    return inspect_key_stats(bytes).stats;
}

std::string key_stats_bytes(const KeyStats& stats) {
    std::string out;
    for (const auto& [ch, t] : stats) {
        // Through unsigned char, since a plain char may be signed: code 164 would otherwise be
        // written as -92 and refused when read back.
        out += number_text(static_cast<float>(static_cast<unsigned char>(ch))) + "\r\n";
        out += number_text(static_cast<float>(t.typed)) + "\r\n";
        out += number_text(static_cast<float>(t.missed)) + "\r\n";
    }
    return out;
}

void add_tally(KeyStats& into, const std::map<char, KeyTally>& lesson) {
    for (const auto& [ch, t] : lesson) {
        KeyTally& k = into[ch];
        k.typed = capped_sum(k.typed, std::max(0, t.typed));
        // typed is updated first because it bounds missed. A record with more missed than typed
        // would make the whole file read as damaged next time.
        k.missed = std::min(k.typed, capped_sum(k.missed, std::max(0, t.missed)));
    }
}

std::uint64_t key_stats_room(const std::map<char, KeyTally>& lesson) {
    // A record at most: " 255 " and two counts of seven digits, each with CR LF.
    return 30ULL * lesson.size();
}

void update_key_stats(Files& files, const std::map<char, KeyTally>& lesson, Location location) {
    files.open_change(key_stats_file, location, key_stats_read_cap);
    write_updated_key_stats(files, lesson, location);
    files.close_all(location);
}

// Needs `files` open for a change. The old bytes are read before start_rewrite, and the counts are
// merged in memory.
KeyStats write_updated_key_stats(Files& files, const std::map<char, KeyTally>& lesson, Location location) {
    const std::string bytes = files.read_rest(location);
    KeyStatsRead read = inspect_key_stats(bytes);
    // The copy goes through its own Files, as `files` still holds the original, and is closed
    // before the rewrite starts: an error here leaves the rewrite unstarted.
    if (read.damaged) {
        Files aside;
        open_aside(aside, key_stats_file, location);
        aside.write_bytes(bytes, location);
        aside.close_all(location);
        // The records that could be read are dropped too; they remain in the copy.
        read.stats.clear();
    }
    KeyStats before = read.stats;
    add_tally(read.stats, lesson);
    files.start_rewrite(location);
    files.write_bytes(key_stats_bytes(read.stats), location);
    return before;
}

std::vector<char> most_missed(const KeyStats& stats, std::size_t count) {
    std::vector<std::pair<char, KeyTally>> missed;
    for (const auto& entry : stats)
        if (entry.first != ' ' && entry.second.missed > 0 && entry.second.typed > 0) missed.push_back(entry);
    std::sort(missed.begin(), missed.end(), [](const auto& a, const auto& b) {
        // a.missed / a.typed > b.missed / b.typed, without division
        long long left = 1LL * a.second.missed * b.second.typed;
        // Cross products, up to about 10^14, need long long. For 3 of 10 against 2 of 5, left is
        // 15 and right 20, so the second key comes first.
        long long right = 1LL * b.second.missed * a.second.typed;
        if (left != right) return left > right;
        // With equal shares more evidence wins: 4 of 20 comes before 1 of 5.
        if (a.second.missed != b.second.missed) return a.second.missed > b.second.missed;
        return static_cast<unsigned char>(a.first) < static_cast<unsigned char>(b.first);
    });
    std::vector<char> keys;
    for (std::size_t i = 0; i < missed.size() && i < count; ++i) keys.push_back(missed[i].first);
    return keys;
}

}  // namespace korva::exercises
