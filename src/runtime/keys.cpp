// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/keys.hpp"

#include <array>
#include <utility>

#include "runtime/cp437.hpp"
#include "runtime/key_texts.hpp"

namespace korva {

namespace {

constexpr char esc = '\x1b';

using key::extended;
namespace scan = key::scan;

// Modifiers as xterm encodes them: parameter value 1 + (shift | alt << 1 | ctrl << 2).
struct Mods {
    bool shift = false, alt = false, ctrl = false;
};

Mods mods_from_param(int value) {
    int bits = value > 1 ? value - 1 : 0;
    return Mods{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// F1-F10 as DOS numbers them: plain 59-68, Shift 84-93, Ctrl 94-103, Alt 104-113.
std::string function_key(int n, Mods m) {
    if (m.alt) return extended(scan::alt_f1 - 1 + n);
    if (m.ctrl) return extended(scan::ctrl_f1 - 1 + n);
    if (m.shift) return extended(scan::shift_f1 - 1 + n);
    return extended(scan::f1 - 1 + n);
}

// Alt with a letter or digit row key gives the scan code of that key.
std::string alt_key(unsigned char ch) {
    static constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static constexpr int row_start[] = {16, 30, 44};
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<unsigned char>(ch - 'A' + 'a');
    for (int r = 0; r < 3; ++r) {
        auto at = rows[r].find(static_cast<char>(ch));
        if (at != std::string_view::npos) return extended(row_start[r] + static_cast<int>(at));
    }
    if (ch >= '1' && ch <= '9') return extended(120 + (ch - '1'));
    if (ch == '0') return extended(129);
    if (ch == '-') return extended(130);
    if (ch == '=') return extended(131);
    return {};
}

// One decoding step at the front of the held bytes.
struct Step {
    bool complete;      // false: more bytes are needed to decide
    std::size_t used;   // bytes consumed
    std::string key;    // empty: the bytes were swallowed
};

constexpr Step need_more{false, 0, {}};

// Letter finals shared by CSI and SS3: cursor keys and F1-F4.
std::string letter_key(char final_byte, Mods m) {
    switch (final_byte) {
    case 'A': return extended(scan::up);
    case 'B': return extended(scan::down);
    case 'C': return extended(scan::right);
    case 'D': return extended(scan::left);
    case 'H': return extended(scan::home);
    case 'F': return extended(scan::end);
    case 'P': return function_key(1, m);
    case 'Q': return function_key(2, m);
    case 'R': return function_key(3, m);
    case 'S': return function_key(4, m);
    default: return {};
    }
}

// "ESC [ n ~" keys (and rxvt's "$" "^" "@" variants that carry the modifier in the final).
std::string tilde_key(int n, Mods m) {
    switch (n) {
    case 1: case 7: return extended(scan::home);
    case 4: case 8: return extended(scan::end);
    case 2: return extended(scan::insert);
    case 3: return extended(scan::del);
    case 5: return extended(scan::page_up);
    case 6: return extended(scan::page_down);
    default: break;
    }
    if (n >= 11 && n <= 15) return function_key(n - 10, m);
    if (n >= 17 && n <= 21) return function_key(n - 11, m);
    // rxvt sends the shifted function keys as their own numbers.
    static constexpr std::array<int, 10> rxvt_shifted = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
    for (std::size_t k = 0; k < rxvt_shifted.size(); ++k) {
        if (rxvt_shifted[k] == n) {
            m.shift = true;
            return function_key(static_cast<int>(k) + 1, m);
        }
    }
    return {};
}

// The numeric fields of a parameter string "1;5" (sub-parameters after ':' ignored).
std::array<int, 2> first_params(std::string_view params) {
    std::array<int, 2> values{-1, -1};
    std::size_t field = 0;
    bool in_sub = false;
    for (char c : params) {
        if (c == ';') {
            if (++field >= values.size()) break;
            in_sub = false;
        } else if (c == ':') {
            in_sub = true;
        } else if (c >= '0' && c <= '9' && !in_sub) {
            int& v = values[field];
            if (v < 0) v = 0;
            if (v < 10000) v = v * 10 + (c - '0');
        }
    }
    return values;
}

// s starts with "ESC [".
Step csi(std::string_view s) {
    if (s.size() < 3) return need_more;
    if (s[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
        if (s.size() < 4) return need_more;
        char f = s[3];
        return {true, 4, f >= 'A' && f <= 'E' ? function_key(f - 'A' + 1, {}) : std::string{}};
    }
    std::size_t i = 2;
    while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
    std::size_t params_end = i;
    // rxvt ends shifted editing keys with "$", otherwise an intermediate byte.
    if (i >= s.size() || s[i] != '$')
        while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
    if (i == s.size()) return i >= max_escape_length ? Step{true, i, {}} : need_more;
    char f = s[i];
    if ((f < 0x40 || f > 0x7E) && f != '$') return {true, i, {}};  // broken off: swallow it, the byte starts afresh
    Step done{true, i + 1, {}};
    std::string_view params = s.substr(2, params_end - 2);
    if (params_end != i) return done;  // intermediate bytes: no key of ours
    if (!params.empty() && (params[0] < '0' || params[0] > ';')) return done;  // private replies
    auto [first, modifier] = first_params(params);
    Mods m = mods_from_param(modifier);
    switch (f) {
    case '~': done.key = tilde_key(first, m); break;
    case '$': m.shift = true; done.key = tilde_key(first, m); break;
    case '^': m.ctrl = true; done.key = tilde_key(first, m); break;
    case '@': m.ctrl = m.shift = true; done.key = tilde_key(first, m); break;
    case 'Z': done.key = extended(scan::shift_tab); break;
    default: done.key = letter_key(f, m); break;
    }
    return done;
}

// s starts with "ESC O": one final byte, optionally after a modifier digit.
Step ss3(std::string_view s) {
    std::size_t i = 2;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == s.size()) return i >= max_escape_length ? Step{true, i, {}} : need_more;
    char f = s[i];
    if (f < 0x40 || f > 0x7E) return {true, i, {}};
    Step done{true, i + 1, {}};
    Mods m = mods_from_param(i > 2 ? first_params(s.substr(2, i - 2))[0] : 1);
    if (f == 'M') {
        done.key = key::enter;  // keypad Enter
    } else if (f >= 'j' && f <= 'y') {
        // Keypad in application mode: * + , - . / 0-9
        static constexpr std::string_view keypad = "*+,-./0123456789";
        done.key = std::string(1, keypad[static_cast<std::size_t>(f - 'j')]);
    } else if (f == 'X') {
        done.key = "=";
    } else {
        done.key = letter_key(f, m);
    }
    return done;
}

// Length of the UTF-8 sequence a lead byte starts, 0 when it cannot start one.
std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// s starts with a byte of 0x80 or more. The character becomes its code page 437
// code; one without a code, or a malformed byte, gives no key.
Step utf8_char(std::string_view s) {
    std::size_t len = utf8_length(static_cast<unsigned char>(s[0]));
    if (len == 0) return {true, 1, {}};
    for (std::size_t k = 1; k < len; ++k) {
        if (k >= s.size()) return need_more;
        if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return {true, 1, {}};
    }
    std::size_t at = 0;
    char32_t cp = utf8_next(s.substr(0, len), at);
    if (cp < 0x80) return {true, len, {}};  // overlong form
    return {true, len, utf8_to_cp437(s.substr(0, len), 0)};
}

// s starts with a byte of 128 or more from an 8-bit terminal: one character.
Step high_byte(std::string_view s, const HighByteTable& high) {
    unsigned char code = high[static_cast<unsigned char>(s[0]) - 0x80];
    return {true, 1, code != 0 ? std::string(1, static_cast<char>(code)) : std::string{}};
}

// s starts with ESC. `high` is the 8-bit table, or null for UTF-8.
Step escape(std::string_view s, const HighByteTable* high) {
    if (s.size() < 2) return need_more;
    auto next = static_cast<unsigned char>(s[1]);
    if (next == '[') return csi(s);
    if (next == 'O') return ss3(s);
    if (next == static_cast<unsigned char>(esc)) return {true, 1, std::string(1, esc)};
    if (next >= 0x20 && next < 0x7F) return {true, 2, alt_key(next)};  // Alt (Meta) + key
    if (next >= 0x80) {
        if (high != nullptr) return {true, 2, {}};  // Alt + a letter beyond ASCII: swallowed
        Step ch = utf8_char(s.substr(1));
        if (!ch.complete) return need_more;
        return {true, 1 + ch.used, {}};  // Alt + a letter beyond ASCII: swallowed
    }
    return {true, 2, {}};  // Alt + a control key
}

Step plain(std::string_view s, const HighByteTable* high) {
    auto b = static_cast<unsigned char>(s[0]);
    switch (b) {
    case 0: return {true, 1, extended(scan::ctrl_at)};
    case 8: case 127: return {true, 1, key::backspace};
    case 10: case 13: return {true, 1, key::enter};
    default: break;
    }
    if (b == static_cast<unsigned char>(esc)) return escape(s, high);
    if (b >= 0x80) return high != nullptr ? high_byte(s, *high) : utf8_char(s);
    return {true, 1, std::string(1, static_cast<char>(b))};
}

}  // namespace

void KeyDecoder::decode(std::vector<std::string>& out, bool at_end) {
    std::string_view s = held_;
    std::size_t pos = 0;
    while (pos < s.size()) {
        Step step = plain(s.substr(pos), eight_bit_ ? &high_ : nullptr);
        if (!step.complete) {
            if (!at_end) break;
            // Time is up for the unfinished tail: a lone Esc is the key itself,
            // "ESC O" is Alt-O typed, everything else is dropped.
            std::string_view rest = s.substr(pos);
            if (rest == key::esc) out.push_back(key::esc);
            else if (rest == "\x1bO") out.push_back(alt_key('O'));
            pos = s.size();
            break;
        }
        if (!step.key.empty()) out.push_back(std::move(step.key));
        pos += step.used;
    }
    held_.erase(0, pos);
}

std::vector<std::string> KeyDecoder::feed(std::string_view bytes) {
    std::vector<std::string> out;
    held_.append(bytes);
    decode(out, false);
    return out;
}

std::vector<std::string> KeyDecoder::flush() {
    std::vector<std::string> out;
    decode(out, true);
    return out;
}

void KeyInput::add(std::vector<std::string> keys) {
    if (dropping_) {
        dropped_ += static_cast<int>(keys.size());
        return;
    }
    for (auto& key : keys) keys_.push_back(std::move(key));
}

void KeyInput::received(std::string_view bytes, Clock::time_point when) {
    if (bytes.empty()) return;
    last_bytes_ = when;
    add(decoder_.feed(bytes));
}

int KeyInput::wait_ms(Clock::time_point now) const {
    if (!decoder_.pending()) return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(last_bytes_ + escape_wait - now).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

void KeyInput::time_out(Clock::time_point now, const std::function<bool()>& read_waiting) {
    if (!decoder_.pending() || now - last_bytes_ < escape_wait) return;
    if (read_waiting()) return;  // the rest was there already: decoded with it
    add(decoder_.flush());
}

std::string KeyInput::take() {
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void KeyInput::clear() {
    keys_.clear();
    decoder_.reset();
    dropped_ = 0;
}

int KeyInput::take_dropped() { return std::exchange(dropped_, 0); }

}  // namespace korva
