// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The key texts the decoder delivers, named once for the decoder, the Key
// read from them (key.hpp), the menus and the tests. An ordinary key is its
// one code page 437 character; an extended key is the prefix character 0
// followed by the key's DOS scan code. Menus reduce an extended key to its scan-code character, so
// the letters H, P, K and M stand for Up, Down, Left and Right there.
#pragma once

#include <string>
#include <string_view>

namespace korva::key {

inline constexpr char extended_prefix = '\0';

// DOS scan codes of the keys the system knows by name.
namespace scan {
inline constexpr int ctrl_at = 3;
inline constexpr int shift_tab = 15;
inline constexpr int f1 = 59;         // F1-F10: 59-68
inline constexpr int shift_f1 = 84;   // Shift-F1-F10: 84-93
inline constexpr int ctrl_f1 = 94;    // Ctrl-F1-F10: 94-103
inline constexpr int alt_f1 = 104;    // Alt-F1-F10: 104-113
inline constexpr int f11 = 133;
inline constexpr int f12 = 134;
inline constexpr int home = 71;
inline constexpr int up = 72;
inline constexpr int page_up = 73;
inline constexpr int left = 75;
inline constexpr int right = 77;
inline constexpr int end = 79;
inline constexpr int down = 80;
inline constexpr int page_down = 81;
inline constexpr int insert = 82;
inline constexpr int del = 83;
}  // namespace scan

// The scan-code characters of the arrows, as menus see them.
inline constexpr char up_letter = static_cast<char>(scan::up);        // 'H'
inline constexpr char down_letter = static_cast<char>(scan::down);    // 'P'
inline constexpr char left_letter = static_cast<char>(scan::left);    // 'K'
inline constexpr char right_letter = static_cast<char>(scan::right);  // 'M'

inline std::string extended(int scan_code) { return std::string{extended_prefix, static_cast<char>(scan_code)}; }
inline bool is_extended(std::string_view key) { return key.size() == 2 && key[0] == extended_prefix; }

inline const std::string enter = "\r";
inline const std::string esc = "\x1b";
inline const std::string backspace = "\b";
// What F1 delivers once the system has given it this replacement text.
inline const std::string f1_text = "@";

inline const std::string up = extended(scan::up);
inline const std::string down = extended(scan::down);
inline const std::string left = extended(scan::left);
inline const std::string right = extended(scan::right);
inline const std::string home = extended(scan::home);
inline const std::string end = extended(scan::end);
inline const std::string f1 = extended(scan::f1);
inline std::string f(int n) { return extended(scan::f1 - 1 + n); }              // F1-F10

}  // namespace korva::key
