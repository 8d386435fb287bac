// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// One key as the console hands it to the screens: no key, a character (one
// code page 437 byte) or a named key, known by its DOS scan code (the arrows,
// Home, End, PgUp, PgDn, Ins, Del, the F-keys with Shift, Ctrl or Alt,
// Shift-Tab, Ctrl-@, Alt with a letter or digit). Enter, Esc, Backspace and
// Tab are the characters 13, 27, 8 and 9, as DOS gives them. Two bytes,
// copied and compared as a value; text() is its DOS key text, kept for the
// menus, which compare texts.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/console/key_texts.hpp"

namespace korva {

class Key {
public:
    constexpr Key() = default;
    static constexpr Key character(char ch) { return Key{Kind::character, static_cast<unsigned char>(ch)}; }
    static constexpr Key named(int scan_code) { return Key{Kind::named, static_cast<unsigned char>(scan_code)}; }
    // F1-F10.
    static constexpr Key f(int n) { return named(key::scan::f1 - 1 + n); }
    // Shift-F1-F10.
    static constexpr Key shift_f(int n) { return named(key::scan::shift_f1 - 1 + n); }
    // The key of a DOS key text: empty, one character, or character 0 and a
    // scan code. Any other text is no key.
    static constexpr Key from_text(std::string_view text) {
        if (text.size() == 1) return character(text[0]);
        if (text.size() == 2 && text[0] == key::extended_prefix) return named(static_cast<unsigned char>(text[1]));
        return {};
    }

    constexpr bool empty() const { return kind_ == Kind::none; }
    constexpr bool is_character() const { return kind_ == Kind::character; }
    constexpr bool is_named() const { return kind_ == Kind::named; }
    // Whether this is the character `ch`.
    constexpr bool is(char ch) const { return *this == character(ch); }
    // The character's code, or the named key's scan code; 0 for no key.
    constexpr unsigned char code() const { return code_; }
    // The character the key types into a text: a character from the blank
    // up, DEL left out; 0 for a control character, a named key or no key.
    constexpr char typed() const {
        return is_character() && code_ >= 32 && code_ != 127 ? static_cast<char>(code_) : '\0';
    }
    // The DOS key text: "" for no key, the character, or character 0
    // followed by the scan code.
    std::string text() const {
        switch (kind_) {
            case Kind::character: return std::string(1, static_cast<char>(code_));
            case Kind::named: return key::extended(code_);
            case Kind::none: break;
        }
        return {};
    }

    constexpr bool operator==(const Key&) const = default;

    static const Key enter, esc, backspace, tab;
    static const Key up, down, left, right, home, end, page_up, page_down, insert, del;

private:
    enum class Kind : unsigned char { none, character, named };
    constexpr Key(Kind kind, unsigned char code) : kind_(kind), code_(code) {}
    Kind kind_ = Kind::none;
    unsigned char code_ = 0;
};

inline constexpr Key Key::enter = Key::character('\r');
inline constexpr Key Key::esc = Key::character('\x1b');
inline constexpr Key Key::backspace = Key::character('\b');
inline constexpr Key Key::tab = Key::character('\t');
inline constexpr Key Key::up = Key::named(key::scan::up);
inline constexpr Key Key::down = Key::named(key::scan::down);
inline constexpr Key Key::left = Key::named(key::scan::left);
inline constexpr Key Key::right = Key::named(key::scan::right);
inline constexpr Key Key::home = Key::named(key::scan::home);
inline constexpr Key Key::end = Key::named(key::scan::end);
inline constexpr Key Key::page_up = Key::named(key::scan::page_up);
inline constexpr Key Key::page_down = Key::named(key::scan::page_down);
inline constexpr Key Key::insert = Key::named(key::scan::insert);
inline constexpr Key Key::del = Key::named(key::scan::del);

static_assert(sizeof(Key) == 2 && std::is_trivially_copyable_v<Key>, "a key is copied as two bytes");

}  // namespace korva
