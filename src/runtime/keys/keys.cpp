// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/keys/keys.hpp"

#include <array>
#include <utility>

#include "runtime/base/cp437.hpp"
#include "runtime/console/key_texts.hpp"

namespace korva {

namespace {

constexpr char esc = '\x1b';

using key::extended;
namespace scan = key::scan;

// ---- the table ------------------------------------------------------------

struct Sequence {
    std::string_view bytes;
    int scan;           // > 0: the extended key with this scan code
    char text = '\0';   // otherwise this character
};

// The forms terminals send without a modifier: xterm and its kin (CSI and
// SS3 cursor keys, VT220 editing keys, F1-F10), rxvt's Shift-F1-F10, the
// Linux console's F1-F5 and the keypad in application mode.
constexpr Sequence standard_sequences[] = {
    {"\x1b[A", scan::up},        {"\x1b[B", scan::down},       {"\x1b[C", scan::right},
    {"\x1b[D", scan::left},      {"\x1b[H", scan::home},       {"\x1b[F", scan::end},
    {"\x1bOA", scan::up},        {"\x1bOB", scan::down},       {"\x1bOC", scan::right},
    {"\x1bOD", scan::left},      {"\x1bOH", scan::home},       {"\x1bOF", scan::end},
    {"\x1b[1~", scan::home},     {"\x1b[7~", scan::home},      {"\x1b[4~", scan::end},
    {"\x1b[8~", scan::end},      {"\x1b[2~", scan::insert},    {"\x1b[3~", scan::del},
    {"\x1b[5~", scan::page_up},  {"\x1b[6~", scan::page_down}, {"\x1b[Z", scan::shift_tab},
    {"\x1bOP", scan::f1},        {"\x1bOQ", scan::f1 + 1},     {"\x1bOR", scan::f1 + 2},
    {"\x1bOS", scan::f1 + 3},    {"\x1b[P", scan::f1},         {"\x1b[Q", scan::f1 + 1},
    {"\x1b[R", scan::f1 + 2},    {"\x1b[S", scan::f1 + 3},     {"\x1b[11~", scan::f1},
    {"\x1b[12~", scan::f1 + 1},  {"\x1b[13~", scan::f1 + 2},   {"\x1b[14~", scan::f1 + 3},
    {"\x1b[15~", scan::f1 + 4},  {"\x1b[17~", scan::f1 + 5},   {"\x1b[18~", scan::f1 + 6},
    {"\x1b[19~", scan::f1 + 7},  {"\x1b[20~", scan::f1 + 8},   {"\x1b[21~", scan::f1 + 9},
    {"\x1b[[A", scan::f1},       {"\x1b[[B", scan::f1 + 1},    {"\x1b[[C", scan::f1 + 2},
    {"\x1b[[D", scan::f1 + 3},   {"\x1b[[E", scan::f1 + 4},
    {"\x1b[23~", scan::shift_f1},     {"\x1b[24~", scan::shift_f1 + 1}, {"\x1b[25~", scan::shift_f1 + 2},
    {"\x1b[26~", scan::shift_f1 + 3}, {"\x1b[28~", scan::shift_f1 + 4}, {"\x1b[29~", scan::shift_f1 + 5},
    {"\x1b[31~", scan::shift_f1 + 6}, {"\x1b[32~", scan::shift_f1 + 7}, {"\x1b[33~", scan::shift_f1 + 8},
    {"\x1b[34~", scan::shift_f1 + 9},
    {"\x1bOM", 0, '\r'}, {"\x1bOX", 0, '='}, {"\x1bOj", 0, '*'}, {"\x1bOk", 0, '+'}, {"\x1bOl", 0, ','},
    {"\x1bOm", 0, '-'},  {"\x1bOn", 0, '.'}, {"\x1bOo", 0, '/'}, {"\x1bOp", 0, '0'}, {"\x1bOq", 0, '1'},
    {"\x1bOr", 0, '2'},  {"\x1bOs", 0, '3'}, {"\x1bOt", 0, '4'}, {"\x1bOu", 0, '5'}, {"\x1bOv", 0, '6'},
    {"\x1bOw", 0, '7'},  {"\x1bOx", 0, '8'}, {"\x1bOy", 0, '9'},
};

// The keys of the progressive keyboard protocol ("ESC [ code ; mods u") that
// are not characters: the keypad's own numbers.
struct ProtocolKey {
    int code;
    int scan;
    char text = '\0';
};
constexpr ProtocolKey protocol_keys[] = {
    {27, 0, '\x1b'},  {13, 0, '\r'},   {127, 0, '\b'},   {8, 0, '\b'},
    {57399, 0, '0'},  {57400, 0, '1'}, {57401, 0, '2'},  {57402, 0, '3'}, {57403, 0, '4'},
    {57404, 0, '5'},  {57405, 0, '6'}, {57406, 0, '7'},  {57407, 0, '8'}, {57408, 0, '9'},
    {57409, 0, '.'},  {57410, 0, '/'}, {57411, 0, '*'},  {57412, 0, '-'}, {57413, 0, '+'},
    {57414, 0, '\r'}, {57415, 0, '='}, {57416, 0, ','},
    {57417, scan::left},    {57418, scan::right},     {57419, scan::up},   {57420, scan::down},
    {57421, scan::page_up}, {57422, scan::page_down}, {57423, scan::home}, {57424, scan::end},
    {57425, scan::insert},  {57426, scan::del},
};

std::string text_of(int scan_code, char text) {
    return scan_code > 0 ? extended(scan_code) : std::string(1, text);
}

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

// A modifier on a key found in the table: the function keys have a DOS
// number for each; every other key stays itself.
std::string with_mods(std::string key, Mods m) {
    if (!key::is_extended(key)) return key;
    int code = static_cast<unsigned char>(key[1]);
    if (code >= scan::f1 && code < scan::f1 + 10) return function_key(code - scan::f1 + 1, m);
    if (code >= scan::shift_f1 && code < scan::shift_f1 + 10 && (m.alt || m.ctrl)) {
        m.shift = true;
        return function_key(code - scan::shift_f1 + 1, m);
    }
    return key;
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

// Ctrl with a character key, as a terminal without the protocol sends it.
std::string ctrl_key(int code) {
    if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 'a' + 1));
    if (code >= 'A' && code <= 'Z') return std::string(1, static_cast<char>(code - 'A' + 1));
    switch (code) {
    case ' ': case '@': case '2': return extended(scan::ctrl_at);
    case '[': case '3': return key::esc;
    case '\\': case '4': return std::string(1, '\x1c');
    case ']': case '5': return std::string(1, '\x1d');
    case '^': case '6': return std::string(1, '\x1e');
    case '_': case '-': case '7': return std::string(1, '\x1f');
    case '?': case '8': return key::backspace;
    default: return {};
    }
}

// A key of the progressive keyboard protocol.
std::string protocol_key(int code, int mods_param) {
    Mods m = mods_from_param(mods_param);
    for (const auto& k : protocol_keys)
        if (k.code == code) return text_of(k.scan, k.text);
    if (code == 9) return m.shift ? extended(scan::shift_tab) : std::string("\t");
    if (code >= 0x20 && code < 0x7F) {
        if (m.ctrl && m.alt) return {};
        if (m.ctrl) return ctrl_key(code);
        if (m.alt) return alt_key(static_cast<unsigned char>(code));
        char ch = static_cast<char>(code);
        if (m.shift && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        return std::string(1, ch);
    }
    if (code >= 0x80 && !m.ctrl && !m.alt) {
        int cp = cp437_from_codepoint(static_cast<char32_t>(code));
        if (cp >= 0x80) return std::string(1, static_cast<char>(cp));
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
            if (v < 10000000) v = v * 10 + (c - '0');
        }
    }
    return values;
}

// ---- cutting sequences out -----------------------------------------------

// One decoding step at the front of the held bytes.
struct Step {
    bool complete;      // false: more bytes are needed to decide
    std::size_t used;   // bytes consumed
    std::string key;    // empty: the bytes were swallowed
};

// const, not constexpr: clang cannot make a std::string of libstdc++ 12 at compile time.
const Step need_more{false, 0, {}};

// What the decoder needs while it cuts and reads a sequence.
struct Context {
    const KeyTable& table;
    const HighByteTable* high;  // the 8-bit table, or null for UTF-8
    TerminalReplies& replies;
    bool& in_paste;
    bool split_escape_pairs;
    OverlongSequence& overlong;
};

// The length of the CSI sequence at the front of s ("ESC [" ...): 0 when more
// bytes are needed; a sequence broken off by a byte that cannot continue it
// ends before that byte (`broken`). One whose parameter and intermediate
// bytes reach max_escape_length is broken off too, before the byte that ends
// them, whatever that byte is; when they run to the end of s, `tail` says
// where the sequence stands, so that its further bytes are dropped as they
// come. Either way the keys do not depend on how the bytes were cut.
std::size_t csi_length(std::string_view s, bool& broken, OverlongSequence* tail = nullptr) {
    broken = false;
    if (s.size() < 3) return 0;
    if (s[2] == '[') return s.size() < 4 ? 0 : 4;  // Linux console F1-F5: ESC [ [ A..E
    std::size_t i = 2;
    while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
    OverlongSequence at = OverlongSequence::csi_parameters;
    // rxvt ends shifted editing keys with "$", otherwise an intermediate byte.
    if (i >= s.size() || s[i] != '$') {
        if (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) at = OverlongSequence::csi_intermediates;
        while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
    }
    if (i >= max_escape_length) {
        broken = true;
        if (i == s.size() && tail != nullptr) *tail = at;
        return i;
    }
    if (i == s.size()) return 0;
    char f = s[i];
    if ((f < 0x40 || f > 0x7E) && f != '$') {
        broken = true;
        return i;
    }
    return i + 1;
}

// The length of the SS3 sequence at the front of s ("ESC O", digits, a final
// byte); one whose digits reach max_escape_length is broken off as a CSI
// sequence is.
std::size_t ss3_length(std::string_view s, bool& broken, OverlongSequence* tail = nullptr) {
    broken = false;
    std::size_t i = 2;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i >= max_escape_length) {
        broken = true;
        if (i == s.size() && tail != nullptr) *tail = OverlongSequence::ss3_digits;
        return i;
    }
    if (i == s.size()) return 0;
    if (s[i] < 0x40 || s[i] > 0x7E) {
        broken = true;
        return i;
    }
    return i + 1;
}

// The key of a whole CSI sequence.
std::string csi_key(std::string_view seq, const Context& cx) {
    if (seq == paste_start) {
        cx.in_paste = true;
        return {};
    }
    if (std::string key = cx.table.find(seq); !key.empty()) return key;
    if (seq.size() == 4 && seq[2] == '[') return {};
    char f = seq.back();
    std::string_view params = seq.substr(2, seq.size() - 3);
    if (!params.empty() && params[0] == '?') {  // answers to our queries
        if (f == 'u') cx.replies.keyboard_protocol = true;
        if (f == 'c') cx.replies.device_attributes = true;
        return {};
    }
    if (!params.empty() && (params[0] < '0' || params[0] > ';')) return {};  // other private answers
    for (char c : params)
        if (c < 0x30 || c > 0x3F) return {};  // intermediate bytes: no key of ours
    auto [first, modifier] = first_params(params);
    if (f == 'u') return first >= 0 ? protocol_key(first, modifier) : std::string{};
    std::string number = first >= 0 ? std::to_string(first) : std::string{};
    Mods m = mods_from_param(modifier);
    switch (f) {
    case '~': return with_mods(cx.table.find("\x1b[" + number + "~"), m);
    case '$': m.shift = true; return with_mods(cx.table.find("\x1b[" + number + "~"), m);
    case '^': m.ctrl = true; return with_mods(cx.table.find("\x1b[" + number + "~"), m);
    case '@': m.ctrl = m.shift = true; return with_mods(cx.table.find("\x1b[" + number + "~"), m);
    default: return with_mods(cx.table.find(std::string("\x1b[") + f), m);
    }
}

std::string ss3_key(std::string_view seq, const Context& cx) {
    if (std::string key = cx.table.find(seq); !key.empty()) return key;
    if (seq.size() <= 3) return {};
    Mods m = mods_from_param(first_params(seq.substr(2, seq.size() - 3))[0]);
    return with_mods(cx.table.find(std::string("\x1bO") + seq.back()), m);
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

Step character(std::string_view s, const Context& cx) {
    return cx.high != nullptr ? high_byte(s, *cx.high) : utf8_char(s);
}

// s starts with ESC.
Step escape(std::string_view s, const Context& cx) {
    if (s.size() < 2) return need_more;
    auto next = static_cast<unsigned char>(s[1]);
    if (next == '[' || next == 'O') {
        bool broken = false;
        std::size_t len = next == '[' ? csi_length(s, broken, &cx.overlong) : ss3_length(s, broken, &cx.overlong);
        if (len == 0) return need_more;
        // Broken off: swallowed, and the byte that broke it starts afresh.
        if (broken) return {true, len, {}};
        std::string_view seq = s.substr(0, len);
        return {true, len, next == '[' ? csi_key(seq, cx) : ss3_key(seq, cx)};
    }
    if (next == static_cast<unsigned char>(esc)) return {true, 1, key::esc};
    if (next >= 0x20 && next < 0x7F) {
        if (cx.split_escape_pairs) return {true, 1, key::esc};
        // A terminal's own two-byte key (VT52 style), else Alt (Meta) + key.
        if (std::string key = cx.table.find(s.substr(0, 2)); !key.empty()) return {true, 2, key};
        return {true, 2, alt_key(next)};
    }
    if (next >= 0x80) {
        if (cx.high != nullptr) return {true, 2, {}};  // Alt + a letter beyond ASCII: swallowed
        Step ch = utf8_char(s.substr(1));
        if (!ch.complete) return need_more;
        return {true, 1 + ch.used, {}};  // Alt + a letter beyond ASCII: swallowed
    }
    return {true, 2, {}};  // Alt + a control key
}

Step plain(std::string_view s, const Context& cx) {
    auto b = static_cast<unsigned char>(s[0]);
    switch (b) {
    case 0: return {true, 1, extended(scan::ctrl_at)};
    case 8: case 127: return {true, 1, key::backspace};
    case 10: case 13: return {true, 1, key::enter};
    default: break;
    }
    if (b == static_cast<unsigned char>(esc)) return escape(s, cx);
    if (b >= 0x80) return character(s, cx);
    return {true, 1, std::string(1, static_cast<char>(b))};
}

// Inside a paste: characters, line ends as Enter (CR LF as one) and Tab; the
// end mark closes it; Esc and other control bytes are dropped, so that
// nothing pasted can act as a key that is not typed text.
Step pasted(std::string_view s, const Context& cx) {
    auto b = static_cast<unsigned char>(s[0]);
    if (b == static_cast<unsigned char>(esc)) {
        if (s.substr(0, paste_end.size()) == paste_end) {
            cx.in_paste = false;
            return {true, paste_end.size(), {}};
        }
        if (s.size() < paste_end.size() && paste_end.substr(0, s.size()) == s) return need_more;
        return {true, 1, {}};
    }
    if (b == '\r') {
        if (s.size() >= 2 && s[1] == '\n') return {true, 2, key::enter};
        if (s.size() == 1) return need_more;  // a line feed may follow
        return {true, 1, key::enter};
    }
    if (b == '\n') return {true, 1, key::enter};
    if (b == '\t') return {true, 1, "\t"};
    if (b < 0x20 || b == 0x7F) return {true, 1, {}};
    if (b >= 0x80) return character(s, cx);
    return {true, 1, std::string(1, static_cast<char>(b))};
}

// Whether byte b goes on with the overlong sequence (moving on to its
// intermediate bytes when it starts them).
bool continues(OverlongSequence& at, unsigned char b) {
    switch (at) {
    case OverlongSequence::csi_parameters:
        if (b >= 0x30 && b <= 0x3F) return true;
        if (b >= 0x20 && b <= 0x2F && b != '$') {
            at = OverlongSequence::csi_intermediates;
            return true;
        }
        return false;
    case OverlongSequence::csi_intermediates: return b >= 0x20 && b <= 0x2F;
    case OverlongSequence::ss3_digits: return b >= '0' && b <= '9';
    case OverlongSequence::none: break;
    }
    return false;
}

}  // namespace

// ---- KeyTable -------------------------------------------------------------

KeyTable KeyTable::standard() {
    KeyTable table;
    for (const auto& s : standard_sequences) table.keys_[std::string(s.bytes)] = text_of(s.scan, s.text);
    return table;
}

bool KeyTable::merge(std::string_view bytes, std::string key) {
    if (bytes.size() < 2 || bytes.size() > max_escape_length || bytes[0] != esc || key.empty()) return false;
    // It must be cut out whole by the decoder's own syntax.
    bool broken = false;
    std::size_t len = 0;
    if (bytes[1] == '[') len = csi_length(bytes, broken);
    else if (bytes[1] == 'O') len = ss3_length(bytes, broken);
    else if (auto next = static_cast<unsigned char>(bytes[1]); next >= 0x20 && next < 0x7F) len = 2;
    if (broken || len != bytes.size() || bytes == paste_start || bytes == paste_end) return false;
    keys_[std::string(bytes)] = std::move(key);
    return true;
}

std::string KeyTable::find(std::string_view bytes) const {
    auto it = keys_.find(bytes);
    return it != keys_.end() ? it->second : std::string{};
}

std::vector<TerminfoKey> terminfo_key_names() {
    std::vector<TerminfoKey> names = {
        {"kcuu1", key::up},         {"kcud1", key::down},           {"kcub1", key::left},
        {"kcuf1", key::right},      {"khome", key::home},           {"kend", key::end},
        {"kich1", extended(scan::insert)}, {"kdch1", extended(scan::del)}, {"kpp", extended(scan::page_up)},
        {"knp", extended(scan::page_down)}, {"kcbt", extended(scan::shift_tab)}, {"kent", key::enter},
        {"kf11", extended(scan::f11)}, {"kf12", extended(scan::f12)},
    };
    static constexpr const char* f_names[] = {"kf1", "kf2", "kf3", "kf4", "kf5", "kf6", "kf7", "kf8", "kf9", "kf10"};
    for (int n = 1; n <= 10; ++n) names.push_back({f_names[n - 1], key::f(n)});
    return names;
}

// ---- KeyDecoder -----------------------------------------------------------

void KeyDecoder::decode(std::vector<DecodedKey>& out, bool at_end) {
    std::string_view s = held_;
    std::size_t pos = 0;
    Context cx{table_, eight_bit_ ? &high_ : nullptr, replies_, in_paste_, split_escape_pairs_, overlong_};
    while (pos < s.size()) {
        bool pasting = in_paste_;
        if (!pasting && overlong_ != OverlongSequence::none) {
            if (continues(overlong_, static_cast<unsigned char>(s[pos]))) {
                ++pos;
                continue;
            }
            overlong_ = OverlongSequence::none;
        }
        Step step = pasting ? pasted(s.substr(pos), cx) : plain(s.substr(pos), cx);
        if (!step.complete) {
            if (!at_end) break;
            // Time is up for the unfinished tail: a lone Esc is the key itself,
            // "ESC O" is Alt-O typed, a CR in a paste is Enter, everything
            // else is dropped.
            std::string_view rest = s.substr(pos);
            if (pasting && rest == "\r") out.push_back({key::enter, true, std::string(rest)});
            else if (!pasting && rest == key::esc) out.push_back({key::esc, false, std::string(rest)});
            else if (!pasting && rest == "\x1bO") out.push_back({alt_key('O'), false, std::string(rest)});
            pos = s.size();
            break;
        }
        if (!step.key.empty()) out.push_back({std::move(step.key), pasting, std::string(s.substr(pos, step.used))});
        pos += step.used;
    }
    held_.erase(0, pos);
}

std::vector<DecodedKey> KeyDecoder::feed_keys(std::string_view bytes) {
    std::vector<DecodedKey> out;
    held_.append(bytes);
    decode(out, false);
    return out;
}

std::vector<DecodedKey> KeyDecoder::flush_keys() {
    std::vector<DecodedKey> out;
    decode(out, true);
    overlong_ = OverlongSequence::none;  // time is up for it too
    return out;
}

namespace {
std::vector<std::string> texts(std::vector<DecodedKey> keys) {
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (auto& k : keys) out.push_back(std::move(k.text));
    return out;
}
}  // namespace

std::vector<std::string> KeyDecoder::feed(std::string_view bytes) { return texts(feed_keys(bytes)); }

std::vector<std::string> KeyDecoder::flush() { return texts(flush_keys()); }

}  // namespace korva
