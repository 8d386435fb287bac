// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/model/review.hpp"

#include <algorithm>
#include <numeric>
#include <set>

#include "exercises/content/words.hpp"
#include "runtime/base/cp437.hpp"

namespace korva::exercises {

namespace {

// A piece of a line and the words of the list it is made from.
struct Piece {
    std::string text;
    std::vector<std::string_view> words;
};
using Pieces = std::vector<Piece>;

constexpr char cp(std::string_view s) { return s[0]; }

// Capital and small letters of code page 437 that have both forms. There is
// no capital Á Í Ó Ú in code page 437, so words starting with á í ó ú are
// never given a capital.
constexpr std::pair<char, char> case_pairs[] = {
    {cp("Ñ"_cp), cp("ñ"_cp)}, {cp("É"_cp), cp("é"_cp)}, {cp("Ü"_cp), cp("ü"_cp)}, {cp("Ç"_cp), cp("ç"_cp)},
};

char lower_of(char ch) {
    if (ch >= 'A' && ch <= 'Z') return static_cast<char>(ch - 'A' + 'a');
    for (auto [upper, lower] : case_pairs)
        if (ch == upper) return lower;
    return '\0';
}

char upper_of(char ch) {
    if (ch >= 'a' && ch <= 'z') return static_cast<char>(ch - 'a' + 'A');
    for (auto [upper, lower] : case_pairs)
        if (ch == lower) return upper;
    return '\0';
}

bool is_small_letter(char ch) { return upper_of(ch) != '\0' || "áíóú"_cp.find(ch) != std::string_view::npos; }

bool within(std::string_view text, std::string_view taught) {
    return text.find_first_not_of(taught) == std::string_view::npos;
}

// Abbreviations a small letter may follow (the only full stops inside a line).
constexpr std::string_view abbreviations[] = {
    "etc."_cp, "pág."_cp, "núm."_cp, "tel."_cp, "aprox."_cp,
    "máx."_cp, "mín."_cp, "izq."_cp, "dcha."_cp, "avda."_cp,
};

// Signs written around a word, and signs written after one.
constexpr std::pair<std::string_view, std::string_view> around[] = {
    {"¿"_cp, "?"}, {"¡"_cp, "!"}, {"(", ")"}, {"\"", "\""}, {"[", "]"}, {"{", "}"},
};
constexpr std::string_view after_word = ",;:";
// Signs that join two words: "norte-sur", "ida/vuelta", "mi_carta".
constexpr std::string_view joining = "-/_@\\|+*=#<>&$";

// The pieces that drill `key` within `taught`, from `words` (each piece made
// from one word, or two for a joining sign, so that no word is used twice).
Pieces pieces_for(char key, std::string_view taught, const std::vector<std::string_view>& words, std::size_t width) {
    Pieces out;
    auto add = [&](std::string text, std::vector<std::string_view> from) {
        if (text.size() <= width && within(text, taught)) out.push_back({std::move(text), std::move(from)});
    };
    std::string_view digits = "0123456789";
    if (is_small_letter(key)) {
        for (std::string_view w : words)
            if (w.find(key) != std::string_view::npos) add(std::string(w), {w});
    } else if (char small = lower_of(key)) {
        for (std::string_view w : words)
            if (w.front() == small) add(std::string(1, key) + std::string(w.substr(1)), {w});
    } else if (digits.find(key) != std::string_view::npos) {
        // Numbers of two or three digits holding the digit, each before a
        // plural noun: "15 casas", "515 kilos".
        std::string taught_digits;
        for (char d : digits)
            if (taught.find(d) != std::string_view::npos && d != key) taught_digits += d;
        if (taught_digits.empty()) taught_digits = std::string(1, key);
        auto nouns = counted_nouns();
        for (std::size_t i = 0; i < nouns.size(); ++i) {
            char other = taught_digits[i % taught_digits.size()];
            std::string number = i % 3 == 0 ? std::string{key, other} : i % 3 == 1 ? std::string{other, key}
                                                                                    : std::string{key, other, key};
            if (number.front() == '0') number.insert(number.begin(), other == '0' ? key : other);
            add(number + " " + std::string(nouns[i]), {nouns[i]});
        }
    } else if (key == cp("º"_cp) || key == cp("ª"_cp)) {
        // The ordinal agrees with its noun: 1.º before a masculine one, 1.ª
        // before a feminine one.
        auto nouns = ordinal_nouns(key == cp("ª"_cp));
        for (std::size_t i = 0; i < nouns.size(); ++i)
            add(std::to_string(1 + i % 9) + "." + key + " " + std::string(nouns[i]), {nouns[i]});
    } else if (key == '%') {
        for (int i = 0; i < 19; ++i) add("el " + std::to_string(5 * (1 + i)) + " %", {});
    } else if (key == '.') {
        for (std::string_view a : abbreviations) add(std::string(a), {});
    } else if (after_word.find(key) != std::string_view::npos) {
        for (std::string_view w : words) add(std::string(w) + key, {w});
    } else if (joining.find(key) != std::string_view::npos) {
        for (std::size_t i = 0; i + 1 < words.size(); i += 2)
            add(std::string(words[i]) + key + std::string(words[i + 1]), {words[i], words[i + 1]});
    } else {
        for (auto [open, close] : around)
            if (key == open[0] || key == close[0])
                for (std::string_view w : words) add(std::string(open) + std::string(w) + std::string(close), {w});
    }
    if (out.empty())  // no word to go with it: the key alone, in groups (the first line has more)
        for (int i = 0; i < 3; ++i) add(std::string(3, key), {});
    return out;
}

// The first line: each key three times, then each beside the next.
std::string groups_line(std::string_view keys, std::size_t width) {
    std::vector<std::string> groups;
    for (char k : keys) groups.push_back(std::string(3, k));
    if (keys.size() > 1)
        for (std::size_t i = 0; i < keys.size(); ++i) {
            char next = keys[(i + 1) % keys.size()];
            groups.push_back(std::string{keys[i], next, keys[i], next});
        }
    std::string line;
    for (std::size_t round = 0; round < 3; ++round)
        for (const std::string& g : groups) {
            if (line.size() + 1 + g.size() > width) return line;
            if (!line.empty()) line += ' ';
            line += g;
        }
    return line;
}

// Puts pieces into lines of at most `width`, a blank between pieces, up to
// `wanted` lines.
struct LineFiller {
    std::size_t width;
    std::size_t wanted;
    std::vector<std::string> lines;
    bool fresh_line = true;

    bool done() const { return lines.size() == wanted && lines.back().size() + 4 > width; }
    // False when the piece would need a line past the last one.
    bool add(const std::string& piece) {
        if (fresh_line || lines.back().size() + 1 + piece.size() > width) {
            if (lines.size() == wanted) return false;
            lines.push_back(piece);
            fresh_line = false;
            return true;
        }
        lines.back() += ' ';
        lines.back() += piece;
        return true;
    }
};

}  // namespace

ReviewPlan plan_review(const KeyHistory& history, std::string_view taught_in, std::size_t width, int round) {
    ReviewPlan plan;
    std::string taught(taught_in);
    if (taught.find(' ') == std::string::npos) taught += ' ';
    width = std::max<std::size_t>(width, 20);
    plan.keys = weak_keys(history, taught, review_weak_keys);

    std::vector<std::string_view> words;
    for (std::string_view w : words_within(taught))
        if (w.size() >= 3 && w.size() <= width) words.push_back(w);
    if (words.empty())
        for (std::string_view w : words_within(taught))
            if (w.size() <= width) words.push_back(w);
    // A start that moves with each review, and a stride through the list that
    // mixes the words of different lessons.
    const std::size_t n = words.size();
    std::vector<std::string_view> order;
    if (n > 0) {
        std::size_t stride = n > 7 ? 7 : 1;
        while (std::gcd(stride, n) != 1) ++stride;
        std::size_t start = (static_cast<std::size_t>(std::max(round, 0)) * 37) % n;
        for (std::size_t i = 0; i < n; ++i) order.push_back(words[(start + i * stride) % n]);
    }

    LineFiller filler{width, review_line_count, {}};
    if (!plan.keys.empty()) {
        std::string first = groups_line(plan.keys, width);
        while (first.size() < 20) first += " " + std::string(3, plan.keys[0]);
        filler.add(first);
        filler.fresh_line = true;  // the words start on a line of their own
    }
    std::set<std::string_view> used;
    auto fresh = [&](const Piece& p) {
        return std::none_of(p.words.begin(), p.words.end(), [&](std::string_view w) { return used.count(w) > 0; });
    };
    std::string last;  // the piece placed last: none follows itself
    auto place = [&](const Piece& p) {
        if (p.text == last && order.size() > 1) return false;
        if (!filler.add(p.text)) return false;
        used.insert(p.words.begin(), p.words.end());
        last = p.text;
        return true;
    };
    // The weak keys in turn, each from its own list; then the words not used
    // yet; once they run out (a short list), the list again.
    std::vector<Pieces> lists;
    for (char k : plan.keys) lists.push_back(pieces_for(k, taught, order, width));
    // The confusion most often made with two taught keys, drilled first in
    // each turn: words holding both, then one of each side by side.
    for (const auto& [pair, times] : most_frequent(history.confusions, kept_confusions)) {
        const auto [wanted, typed] = pair;
        if (wanted == ' ' || typed == ' ' || taught.find(wanted) == std::string::npos ||
            taught.find(typed) == std::string::npos)
            continue;
        Pieces both;
        for (std::string_view w : order)
            if (w.find(wanted) != std::string_view::npos && w.find(typed) != std::string_view::npos)
                both.push_back({std::string(w), {w}});
        Pieces one = pieces_for(wanted, taught, order, width), other = pieces_for(typed, taught, order, width);
        for (std::size_t i = 0; i < one.size() && i < other.size(); ++i) {
            std::string side_by_side = one[i].text + " " + other[i].text;
            if (side_by_side.size() > width || one[i].words == other[i].words) continue;
            std::vector<std::string_view> from = one[i].words;
            from.insert(from.end(), other[i].words.begin(), other[i].words.end());
            both.push_back({std::move(side_by_side), std::move(from)});
        }
        if (both.empty()) continue;
        plan.pair = std::string{wanted, typed};
        lists.insert(lists.begin(), std::move(both));
        break;
    }
    std::vector<std::size_t> next(lists.size(), 0);
    for (bool any = true; any && !filler.done();) {
        any = false;
        for (std::size_t k = 0; k < lists.size() && !filler.done(); ++k) {
            while (next[k] < lists[k].size() && !fresh(lists[k][next[k]])) ++next[k];
            if (next[k] >= lists[k].size()) continue;
            place(lists[k][next[k]++]);  // one that does not fit any more is passed over
            any = true;
        }
    }
    for (std::string_view w : order) {
        if (filler.done()) break;
        if (!used.count(w)) place({std::string(w), {w}});
    }
    // (Backwards, so that the words come back in another order.) A word that
    // no longer fits is no reason to repeat one, unless the line is short.
    bool all_used = std::all_of(order.begin(), order.end(), [&](std::string_view w) { return used.count(w) > 0; });
    bool short_line = !filler.lines.empty() && filler.lines.back().size() < 20;
    const std::size_t most = 4 * order.size() + 64;
    for (std::size_t i = 0; (all_used || short_line) && !filler.done() && !order.empty() && i < most; ++i)
        place({std::string(order[order.size() - 1 - i % order.size()]), {}});
    plan.lines = std::move(filler.lines);
    return plan;
}

}  // namespace korva::exercises
