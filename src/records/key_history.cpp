// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/key_history.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/base/error.hpp"
#include "runtime/disk/field_reader.hpp"
#include "runtime/base/number.hpp"

namespace korva::exercises {

namespace {

// Version 1 holds the keys and the finished texts, version 2 adds the key times, and version 3
// adds the confusions after them.
constexpr std::string_view format_line_1 = "HISTORIA 1";
constexpr std::string_view format_line_2 = "HISTORIA 2";
constexpr std::string_view format_line = "HISTORIA 3";
// Far above anything real: a count beyond these marks a broken file.
constexpr float max_count = 1e7f;
// The largest time sum kept: seven digits, written exactly.
constexpr long long max_time_ms = 9'999'999;
constexpr float max_entries = 4096;

// A whole number item in 0..limit, or nothing.
bool whole(float v, float limit, int& out) {
    // The range test is negated so that a NaN, which fails every comparison, is refused before the
    // cast to int.
    if (!(v >= 0 && v <= limit) || v != std::floor(v)) return false;
    out = static_cast<int>(v);
    return true;
}

// A lesson name the file can hold: written as a text item, it reads back the
// same (a quoted item may hold a comma, a line end or a leading blank; the
// plain item written for it would not).
bool writable_name(std::string_view name) {
    return !name.empty() && name.size() <= 9 && name.front() != ' ' &&
           name.find_first_of(",\r\n") == std::string_view::npos;
}

// The history in `bytes`; nothing when they hold no sound file.
std::optional<KeyHistory> parse_or_throw(std::string_view bytes) {
    constexpr Location loc{0};  // a broken file is dropped, never reported
    // The reader moves on with each field, so the order of the reads is the file format. That
    // includes the reads inside the `||` chains below, which run from left to right and stop at
    // the first bad field.
    FieldReader in(bytes);
    KeyHistory h;
    int slots = 0, keys = 0, texts = 0, timed = 0;
    const std::string version = in.read_text_field(loc);
    if (version != format_line && version != format_line_2 && version != format_line_1) return {};
    // Each key is followed by one pair of numbers per slot, so a file with another slot count
    // cannot be read by the loops below.
    if (!whole(in.read_number_field(loc), 64, slots) || slots != static_cast<int>(history_slots)) return {};
    if (!whole(in.read_number_field(loc), max_entries, keys)) return {};
    for (int k = 0; k < keys; ++k) {
        int code = 0;
        if (!whole(in.read_number_field(loc), 255, code) || code == 0) return {};
        KeySlots s{};
        for (KeyTally& t : s)
            if (!whole(in.read_number_field(loc), max_count, t.typed) ||
                !whole(in.read_number_field(loc), max_count, t.missed) || t.missed > t.typed)
                return {};
        // `emplace` reports false for a code already present, so a repeated key makes the whole
        // file unsound.
        if (!h.keys.emplace(static_cast<char>(code), s).second) return {};
    }
    if (!whole(in.read_number_field(loc), max_entries, texts)) return {};
    for (int i = 0; i < texts; ++i) {
        std::string name = in.read_text_field(loc);
        int times = 0;
        if (!writable_name(name) || !whole(in.read_number_field(loc), max_count, times)) return {};
        h.finished[name] = times;
    }
    // A version 1 file ends after the texts, and its times stay empty.
    if (version != format_line_1) {
        if (!whole(in.read_number_field(loc), max_entries, timed)) return {};
        for (int k = 0; k < timed; ++k) {
            int code = 0, count = 0, total = 0;
            if (!whole(in.read_number_field(loc), 255, code) || code == 0 ||
                !whole(in.read_number_field(loc), max_count, count) ||
                !whole(in.read_number_field(loc), static_cast<float>(max_time_ms), total) ||
                (count == 0 && total > 0))
                return {};
            if (!h.times.emplace(static_cast<char>(code), KeyTime{count, total}).second) return {};
        }
    }
    if (version == format_line) {
        int pairs = 0;
        if (!whole(in.read_number_field(loc), max_entries, pairs)) return {};
        for (int i = 0; i < pairs; ++i) {
            int wanted = 0, typed = 0, times = 0;
            if (!whole(in.read_number_field(loc), 255, wanted) || wanted == 0 ||
                !whole(in.read_number_field(loc), 255, typed) || typed == 0 || typed == wanted ||
                !whole(in.read_number_field(loc), max_count, times) || times == 0)
                return {};
            if (!h.confusions.emplace(std::pair(static_cast<char>(wanted), static_cast<char>(typed)), times).second)
                return {};
        }
    }
    // Leftover fields mean that the counts do not match the contents, so the file is refused even
    // though all before it was sound.
    if (!in.at_end()) return {};
    return h;
}

}  // namespace

std::optional<KeyHistory> inspect_key_history(std::string_view bytes) {
    try {
        return parse_or_throw(bytes);
    } catch (const RunError&) {
        return std::nullopt;  // cut short
    }
}

// A damaged file and an empty one both come out as an empty history. A caller that must tell them
// apart asks `key_history_damaged`.
KeyHistory parse_key_history(std::string_view bytes) { return inspect_key_history(bytes).value_or(KeyHistory{}); }

// Empty bytes hold no version line and so parse to nothing, but they count as no history yet, not
// as damage.
bool key_history_damaged(std::string_view bytes) { return !bytes.empty() && !inspect_key_history(bytes); }

// The entries of a map by character in the order of their codes: the codes
// below 128 first (the map orders chars as signed).
template <typename T>
std::vector<std::pair<char, const T*>> by_code(const std::map<char, T>& entries) {
    // The pointers lead into `entries`, which must stay alive and unchanged while the result is
    // used. With signed chars the map runs from code 128 to 255 and then from 0 to 127; the stable
    // partition swaps the two halves and keeps the order within each.
    std::vector<std::pair<char, const T*>> out;
    for (const auto& [ch, v] : entries) out.emplace_back(ch, &v);
    std::stable_partition(out.begin(), out.end(), [](const auto& e) { return e.first >= 0; });
    return out;
}

std::string key_history_bytes(const KeyHistory& h) {
    std::string out;
    // Numbers pass through float, which is exact for whole numbers up to 16,777,216. The limits on
    // counts and time sums lie below that, so what is written reads back the same.
    auto number = [&](float v) { out += number_text(v) + "\r\n"; };
    // Without times or confusions the file stays in the version before,
    // which earlier builds read.
    const bool confused = !h.confusions.empty();
    // Confusions force the times section out even when there are no times, because a version 3
    // reader expects its count, here 0, before the pairs.
    const bool timed = confused || !h.times.empty();
    out += std::string(confused ? format_line : timed ? format_line_2 : format_line_1) + "\r\n";
    number(static_cast<float>(history_slots));
    number(static_cast<float>(h.keys.size()));
    for (const auto& [ch, slots] : by_code(h.keys)) {
        number(static_cast<float>(static_cast<unsigned char>(ch)));
        for (const KeyTally& t : *slots) {
            number(static_cast<float>(t.typed));
            number(static_cast<float>(t.missed));
        }
    }
    number(static_cast<float>(h.finished.size()));
    for (const auto& [name, times] : h.finished) {
        out += name + "\r\n";
        number(static_cast<float>(times));
    }
    if (!timed) return out;
    number(static_cast<float>(h.times.size()));
    for (const auto& [ch, kt] : by_code(h.times)) {
        number(static_cast<float>(static_cast<unsigned char>(ch)));
        number(static_cast<float>(kt->count));
        number(static_cast<float>(kt->total_ms));
    }
    if (!confused) return out;
    const auto pairs = most_frequent(h.confusions, kept_confusions);
    // The count is taken from the cut list, not from `h.confusions`, or the reader would look for
    // pairs that were not written.
    number(static_cast<float>(pairs.size()));
    for (const auto& [pair, times] : pairs) {
        number(static_cast<float>(static_cast<unsigned char>(pair.first)));
        number(static_cast<float>(static_cast<unsigned char>(pair.second)));
        number(static_cast<float>(times));
    }
    return out;
}

KeyHistory read_key_history(Files& files, Location read_location, Location stats_location) {
    KeyHistory h;
    try {
        files.open_read(key_history_file, read_location, key_history_read_cap);
        std::string bytes = files.read_rest(read_location);
        files.close_all(read_location);
        h = parse_key_history(bytes);
    } catch (const RunError& e) {
        // A missing file leaves `h` empty and goes on to the totals. Any other failure reaches the
        // caller.
        if (e.code != err::file_not_found) throw;
    }
    return history_or_totals(std::move(h), files, stats_location);
}

KeyHistory history_or_totals(KeyHistory h, Files& files, Location stats_location) {
    // The totals file is opened only when all four parts of the history are empty, so a history
    // with any content never mixes with the totals.
    if (!h.keys.empty() || !h.finished.empty() || !h.times.empty() || !h.confusions.empty()) return h;
    return history_or_totals(std::move(h), read_key_stats(files, stats_location));
}

KeyHistory history_or_totals(KeyHistory h, const KeyStats& totals) {
    if (!h.keys.empty() || !h.finished.empty() || !h.times.empty() || !h.confusions.empty()) return h;
    for (const auto& [ch, t] : totals) {
        if (t.typed <= 0) continue;
        KeySlots s{};
        // The totals carry no order in time, so they take the last slot, that of the oldest
        // lesson. The next lesson with this key pushes them out. The clamp keeps misses within the
        // typed count, as the parser demands.
        s[history_slots - 1] = {t.typed, std::clamp(t.missed, 0, t.typed)};
        h.keys[ch] = s;
    }
    return h;
}

void add_lesson(KeyHistory& h, const std::map<char, KeyTally>& lesson, std::string_view name,
                const std::map<char, KeyTime>& times, const Confusions& confusions) {
    for (const auto& [pair, n] : confusions) {
        // Pairs that the parser would refuse are left out here, since one of them would make the
        // whole saved file unsound.
        if (n <= 0 || pair.first == '\0' || pair.second == '\0' || pair.first == pair.second) continue;
        int& kept = h.confusions[pair];
        // The sum is formed as a double, so it cannot overflow an int before it is capped at
        // 10,000,000.
        kept = static_cast<int>(std::min(static_cast<double>(kept) + n, static_cast<double>(max_count)));
    }
    // The cut comes after the whole lesson is added, so old and new pairs compete on their full
    // counts.
    if (h.confusions.size() > kept_confusions) {
        Confusions top;
        for (const auto& [pair, n] : most_frequent(h.confusions, kept_confusions)) top[pair] = n;
        h.confusions = std::move(top);
    }
    for (const auto& [ch, t] : lesson) {
        if (t.typed <= 0) continue;
        KeySlots& s = h.keys[ch];
        // Every slot moves one place back and the oldest drops out: {a, b, c} becomes {a, a, b},
        // and then slot 0 takes the new lesson. The copy runs from the back because the ranges
        // overlap. A key absent from the lesson keeps its slots, so they stand for the last
        // lessons that used that key.
        std::move_backward(s.begin(), s.end() - 1, s.end());
        s[0] = {std::min(t.typed, static_cast<int>(max_count)), std::clamp(t.missed, 0, t.typed)};
    }
    if (!name.empty()) ++h.finished[std::string(name)];
    for (const auto& [ch, t] : times) {
        if (t.count <= 0 || t.total_ms < 0) continue;
        KeyTime& kt = h.times[ch];
        kt.count += t.count;
        kt.total_ms += std::min(t.total_ms, max_time_ms);
        // Halving both numbers makes room while the mean stays about the same: 4,000 keys in
        // 12,000,000 ms become 2,000 in 6,000,000, still 3,000 ms each. The count rounds up so
        // that it never reaches 0 beside a time above 0, which the parser refuses.
        while (kt.total_ms > max_time_ms || kt.count > static_cast<int>(max_count)) {
            kt.count = (kt.count + 1) / 2;
            kt.total_ms /= 2;
        }
    }
}

int times_finished(const KeyHistory& h, std::string_view name) {
    // `find` is used because indexing would add an entry for a text never finished.
    auto it = h.finished.find(std::string(name));
    return it == h.finished.end() ? 0 : it->second;
}

// The newest slot weighs 1 and each older one `slot_decay` times the one before. With d for that
// factor, 2 misses in 10 and then, one slot older, 1 in 20 give (2 + d) / (10 + 20d). `samples` is
// the plain, unweighted sum, so it tells how much evidence there is.
KeyWeakness weakness_of(const KeySlots& slots) {
    KeyWeakness w;
    double weight = 1, typed = 0, missed = 0;
    for (const KeyTally& t : slots) {
        w.samples += t.typed;
        typed += weight * t.typed;
        missed += weight * t.missed;
        weight *= slot_decay;
    }
    w.rate = typed > 0 ? missed / typed : 0;
    return w;
}

double slowness_of(const KeyHistory& h, char ch, std::string_view taught) {
    double total = 0, count = 0;
    for (const auto& [c, kt] : h.times) {
        // The average covers the taught keys without the blank, and it is weighted by key presses,
        // so a rarely typed key hardly moves it.
        if (c == ' ' || taught.find(c) == std::string_view::npos) continue;
        total += static_cast<double>(kt.total_ms);
        count += kt.count;
    }
    auto it = h.times.find(ch);
    if (it == h.times.end() || it->second.count < min_samples || !(total > 0)) return 0;
    // With an average of 400 ms, a key at 600 ms has the ratio 1.5. If that exceeds `slow_ratio`,
    // the result is half of `slowness_weight`; otherwise it is 0.
    const double ratio = static_cast<double>(it->second.total_ms) / it->second.count / (total / count);
    return ratio > slow_ratio ? slowness_weight * (ratio - 1) : 0;
}

std::string weak_keys(const KeyHistory& h, std::string_view taught, std::size_t count) {
    struct Candidate {
        char ch;
        KeyWeakness w;
        double score;
    };
    std::vector<Candidate> found;
    for (const auto& [ch, slots] : h.keys) {
        if (ch == ' ' || taught.find(ch) == std::string_view::npos) continue;
        KeyWeakness w = weakness_of(slots);
        const double slow = slowness_of(h, ch, taught);
        // A key typed without a miss still qualifies when it is slow, but one with too few samples
        // is left out whatever its rate.
        if (w.samples >= min_samples && (w.rate > 0 || slow > 0)) found.push_back({ch, w, w.rate + slow});
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        // More samples win a tie, then the lower code. No two candidates share a character, so the
        // order is fully settled and an unstable sort gives the same result each time.
        if (a.score != b.score) return a.score > b.score;
        if (a.w.samples != b.w.samples) return a.w.samples > b.w.samples;
        return static_cast<unsigned char>(a.ch) < static_cast<unsigned char>(b.ch);
    });
    std::string keys;
    for (std::size_t i = 0; i < found.size() && i < count; ++i) keys += found[i].ch;
    return keys;
}

}  // namespace korva::exercises
