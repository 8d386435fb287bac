// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The character set the terminal is spoken to in, and how each code page 437
// code is sent in it: UTF-8; or an 8-bit set (the locale's) with the
// characters it has, the line drawing from the terminal's alternate character
// set (double lines drawn single) and a plain ASCII stand-in for the rest.
// The C/POSIX locale counts as UTF-8, since terminals today almost always pair
// it with UTF-8.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/keys/keys.hpp"

namespace korva {

// How one code page 437 code is sent.
struct Glyph {
    std::string bytes;
    bool acs = false;    // a letter of the alternate (line-drawing) character set
    bool blank = false;  // a space, the same in either character set
    bool operator==(const Glyph&) const = default;
};
using GlyphTable = std::array<Glyph, 256>;

// The terminal's byte for each VT100 line-drawing letter (index: the letter);
// 0 where it has none.
using AcsMap = std::array<char, 128>;

// The line drawing of a terminfo `acsc` string: only the VT100's own set (the
// letters ` to ~); the arrows and the block that some entries add (+ , - . 0)
// come out as those plain characters on many terminals that claim them.
AcsMap line_drawing_of(std::string_view acsc);

// The glyphs of a UTF-8 terminal.
GlyphTable utf8_glyphs();
// The glyphs of an 8-bit terminal: `byte_of` gives the set's one byte for a
// code point (0: the set has none); `acs` the line drawing it can switch to.
GlyphTable eight_bit_glyphs(const std::function<unsigned char(char32_t)>& byte_of, const AcsMap& acs);

// Sets the user's locale (numbers keep the C format: the program prints and
// reads them with a decimal point). True when the terminal is taken to speak
// UTF-8: a UTF-8 locale, or the plain C/POSIX locale.
bool set_up_locale();
// The locale's one byte for a code point, or 0 when its character set has none.
unsigned char locale_byte(char32_t cp);
// The code page 437 code each byte 128-255 of the locale's character set stands for.
HighByteTable locale_keys();

}  // namespace korva
