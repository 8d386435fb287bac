// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Code page 437: the one table from which both directions of conversion come.
// Texts inside the program are code page 437 bytes; UTF-8 exists only at the
// terminal's edge and in source literals, which `_cp` converts at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korva {

// The glyph of every code 0-255, as UTF-8 (code 0 shows as a blank).
inline constexpr std::array<std::string_view, 256> cp437_glyphs = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "{", "|", "}", "~", "⌂",
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", " "};

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i.
// A malformed byte yields 0xFFFD and advances by one.
constexpr char32_t utf8_next(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += len;
    return cp;
}

// The code page 437 code of a code point, or -1 when it has none. Printable
// ASCII and control codes map to themselves; the rest is found in the table.
constexpr int cp437_from_codepoint(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp == 0xA0) return 255;
    for (int code = 1; code < 256; ++code) {
        if (code >= 0x20 && code < 0x7F) continue;
        std::size_t i = 0;
        if (utf8_next(cp437_glyphs[code], i) == cp) return code;
    }
    return -1;
}

// UTF-8 glyph of a code page 437 code, for the terminal.
constexpr std::string_view glyph_of(unsigned char code) { return cp437_glyphs[code]; }

// Run-time conversion for text arriving from outside (file names, typed text):
// characters without a code page 437 code become `missing` (0 drops them).
std::string utf8_to_cp437(std::string_view utf8, char missing = '?');
std::string cp437_to_utf8(std::string_view text);

namespace detail {
template <std::size_t N>
struct Utf8Literal {
    char data[N]{};
    constexpr Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) data[i] = s[i];
    }
};

template <std::size_t N>
struct Cp437Text {
    char data[N]{};
    std::size_t size = 0;
};

template <Utf8Literal L>
consteval auto convert_literal() {
    constexpr std::size_t n = sizeof(L.data);
    Cp437Text<n> out;
    std::string_view in(L.data, n - 1);
    std::size_t i = 0;
    while (i < in.size()) {
        int code = cp437_from_codepoint(utf8_next(in, i));
        if (code < 0) throw "character has no code page 437 code";
        out.data[out.size++] = static_cast<char>(code);
    }
    return out;
}

template <Utf8Literal L>
inline constexpr auto cp437_literal = convert_literal<L>();
}  // namespace detail

// "Configuración"_cp is the code page 437 text of the literal, made by the compiler.
template <detail::Utf8Literal L>
constexpr std::string_view operator""_cp() {
    return {detail::cp437_literal<L>.data, detail::cp437_literal<L>.size};
}

}  // namespace korva
