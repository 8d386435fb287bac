// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/terminal/charset.hpp"

#include <langinfo.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>

#include "runtime/base/cp437.hpp"

namespace korva {

namespace {

// The VT100 line-drawing letter that draws a code page 437 glyph, 0 for none.
// Double lines are drawn single.
char acs_letter(int code) {
    switch (code) {
    case 196: case 205: return 'q';
    case 179: case 186: return 'x';
    case 218: case 201: case 213: case 214: return 'l';
    case 191: case 187: case 184: case 183: return 'k';
    case 192: case 200: case 212: case 211: return 'm';
    case 217: case 188: case 190: case 189: return 'j';
    case 195: case 204: case 198: case 199: return 't';
    case 180: case 185: case 181: case 182: return 'u';
    case 193: case 202: case 207: case 208: return 'v';
    case 194: case 203: case 209: case 210: return 'w';
    case 197: case 206: case 216: case 215: return 'n';
    // All three shade densities fold into the one checkerboard letter, so they look alike when
    // drawn from this set.
    case 176: case 177: case 178: return 'a';
    case 4: return '`';
    case 7: case 249: case 250: return '~';
    case 248: return 'f';
    case 241: return 'g';
    case 243: return 'y';
    case 242: return 'z';
    case 227: return '{';
    case 156: return '}';
    default: return 0;
    }
}

// A plain ASCII stand-in for each code page 437 code, for what neither the
// character set nor the line-drawing set can show.
constexpr std::string_view ascii_stand_in =
    " ooV***o#o#mfdd*"   // 0-15
    "><|!PS-|^v><L-^v"   // 16-31
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAA"   // 128-143
    "EaAooouuyOUcLYPf"   // 144-159
    "aiounNao?--%%!<>"   // 160-175
    "###|++++++|+++++"   // 176-191
    "+++++++++++++=++"   // 192-207
    "+++++++++++#####"   // 208-223
    "aBGpSsutFOOd8fen"   // 224-239
    "=+><||/~o..vn2# ";  // 240-255
static_assert(ascii_stand_in.size() == 256);

bool is_blank_code(int code) { return code == 0 || code == 32 || code == 255; }

}  // namespace

AcsMap line_drawing_of(std::string_view acsc) {
    AcsMap acs{};
    // The string is read as pairs, letter then terminal byte. An odd last character is ignored,
    // and a repeated letter keeps its last byte.
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
        if (acsc[i] >= '`' && acsc[i] <= '~') acs[static_cast<unsigned char>(acsc[i])] = acsc[i + 1];
    return acs;
}

GlyphTable utf8_glyphs() {
    GlyphTable glyphs{};
    for (int code = 0; code < 256; ++code)
        glyphs[code] = is_blank_code(code) ? Glyph{" ", false, true}
                                           : Glyph{std::string(cp437_glyphs[code]), false, false};
    return glyphs;
}

// Tries the set's own byte first, then line drawing, then ASCII. Code 205 (double horizontal line)
// with no byte in the set becomes the terminal's byte for 'q' with acs set, or '=' when acs has no
// 'q'.
GlyphTable eight_bit_glyphs(const std::function<unsigned char(char32_t)>& byte_of, const AcsMap& acs) {
    GlyphTable glyphs{};
    for (int code = 0; code < 256; ++code) {
        Glyph& g = glyphs[code];
        std::size_t at = 0;
        char32_t cp = utf8_next(cp437_glyphs[code], at);
        // Tested before the code point, so codes 0 and 255 go out as plain spaces too.
        if (is_blank_code(code)) {
            g = {" ", false, true};
        } else if (cp < 0x80) {
            g = {std::string(1, static_cast<char>(cp)), false, false};
        } else if (unsigned char b = byte_of(cp); b != 0) {
            g = {std::string(1, static_cast<char>(b)), false, false};
        } else if (char letter = acs_letter(code); letter != 0 && acs[static_cast<unsigned char>(letter)] != 0) {
            g = {std::string(1, acs[static_cast<unsigned char>(letter)]), true, false};
        } else {
            g = {std::string(1, ascii_stand_in[code]), false, false};
        }
    }
    return glyphs;
}

bool set_up_locale() {
    std::setlocale(LC_ALL, "");
    // Must follow the LC_ALL call, which sets the numeric category as well.
    std::setlocale(LC_NUMERIC, "C");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0))
        return true;
    // A null locale argument only queries. If LC_ALL could not be set, the startup "C" locale is
    // still in force and counts as UTF-8.
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    return ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0;
}

// Uses the current locale, so set_up_locale() has to run first.
unsigned char locale_byte(char32_t cp) {
    char mb[MB_LEN_MAX];
    std::mbstate_t state{};
    std::size_t n = std::wcrtomb(mb, static_cast<wchar_t>(cp), &state);
    // Also catches failure, which wcrtomb reports as the largest size_t.
    if (n != 1) return 0;
    auto b = static_cast<unsigned char>(mb[0]);
    // Control codes, including 0x80-0x9F, are refused because a terminal may act on them instead
    // of drawing them.
    return (b >= 0x20 && b < 0x7F) || b >= 0xA0 ? b : 0;
}

HighByteTable locale_keys() {
    HighByteTable high{};
    for (int b = 0x80; b < 0x100; ++b) {
        char byte = static_cast<char>(b);
        wchar_t wc = 0;
        std::mbstate_t state{};
        // A fresh state for each byte keeps an invalid or incomplete one from affecting the next;
        // its entry stays 0.
        if (std::mbrtowc(&wc, &byte, 1, &state) != 1) continue;
        int code = cp437_from_codepoint(static_cast<char32_t>(wc));
        // In Latin-1, byte 0xE9 (é) stores 130 at index 0x69.
        if (code >= 0x80) high[b - 0x80] = static_cast<unsigned char>(code);
    }
    return high;
}

}  // namespace korva
