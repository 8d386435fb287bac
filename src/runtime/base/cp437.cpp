// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/base/cp437.hpp"

namespace korva {

namespace {
// Reverse map built once from the glyph table, so the two directions agree.
struct ReverseMap {
    std::array<int, 0x2600> low{};  // code points below U+2600 (covers the whole table)
    ReverseMap() {
        low.fill(-1);
        for (int c = 0; c < 0x80; ++c) low[c] = c;
        for (int code = 1; code < 256; ++code) {
            if (code >= 0x20 && code < 0x7F) continue;
            std::size_t i = 0;
            char32_t cp = utf8_next(cp437_glyphs[code], i);
            if (cp < low.size() && low[cp] < 0) low[cp] = code;
        }
        low[0xA0] = 255;
    }
    int find(char32_t cp) const {
        if (cp < low.size()) return low[cp];
        return cp437_from_codepoint(cp);
    }
};
const ReverseMap& reverse_map() {
    static const ReverseMap map;
    return map;
}
}  // namespace

std::string utf8_to_cp437(std::string_view utf8, char missing) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        int code = reverse_map().find(utf8_next(utf8, i));
        if (code >= 0)
            out.push_back(static_cast<char>(code));
        else if (missing != 0)
            out.push_back(missing);
    }
    return out;
}

std::string cp437_to_utf8(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80 && c >= 0x20)
            out.push_back(static_cast<char>(c));
        else
            out.append(glyph_of(c));
    }
    return out;
}

}  // namespace korva
