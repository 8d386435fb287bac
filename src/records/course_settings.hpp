// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The exercise modules' own course settings, kept in "CURSO.CFG" on the
// disk beside the front end's settings: a short text file of "clave=valor"
// lines (code page 437, CR LF; LF alone, blanks around either side and any
// case are read too). Lines starting with ';' or '#', blank lines and keys
// this program does not know are passed over, and a rewrite keeps them as
// they are. A missing file, a missing key or a value that is neither of the
// known ones means the default.
//
//   pasar_sin_superar=si|no   whether S on the results of a lesson not
//                             passed may move on to the next (after asking);
//                             "no" keeps the student on it until it passes
//   teclado=es|latam          the keyboard the students type on: Spain's
//                             or the Latin American one (drawing, hints and
//                             the lessons' forms)
//   textos=es|america         the texts of levels 2 and 3 and the
//                             examination: Spain's or the Americas' set;
//                             without the key, the keyboard's (latam:
//                             the Americas', es: Spain's)
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/keyboard_layout.hpp"
#include "records/locations.hpp"
#include "records/text_set.hpp"
#include "runtime/disk/files.hpp"

namespace korva {

inline constexpr std::string_view course_settings_file = "CURSO.CFG";
// A few short lines: anything larger is not this file.
inline constexpr std::size_t course_settings_read_cap = 64 * Files::KiB;

inline constexpr std::string_view move_on_key = "pasar_sin_superar";
inline constexpr std::string_view keyboard_key = "teclado";
inline constexpr std::string_view text_set_key = "textos";

struct CourseSettings {
    bool move_on_unpassed = true;
    KeyboardLayout keyboard = KeyboardLayout::es;
    std::optional<TextSet> texts;  // as the file names them; nothing: the keyboard's
    bool operator==(const CourseSettings&) const = default;
};

CourseSettings parse_course_settings(std::string_view bytes);
// The texts the students type: the ones the settings name, else those of
// their keyboard (the Americas' on the Latin American one).
TextSet text_set_in_force(const CourseSettings& settings);
// The known keys whose line (the first of each key, the one that counts)
// holds a value none of theirs, as "clave=valor" with the value as written:
// the modules take the default there.
std::vector<std::string> unknown_settings(std::string_view bytes);
// The settings on the disk; the defaults when the file is missing.
CourseSettings read_course_settings(Files& files, Location location);

// The value `value` takes for `key`: "si" or "no" for pasar_sin_superar
// (also "sí", any case), "es" or "latam" for teclado, "es" or "america" for
// textos (any case); nothing for an unknown key or value.
std::optional<std::string> setting_value(std::string_view key, std::string_view value);
// The key as the file writes it (lower case, without blanks) when it is one
// of the known ones; nothing for any other.
std::optional<std::string_view> setting_key(std::string_view key);
// `bytes` with `key` set to `value`: its first line rewritten in place (every
// other byte kept), or a line added at the end.
std::string with_setting(std::string_view bytes, std::string_view key, std::string_view value);
// Sets `key` to `value` in the file, read again under its lock and replaced
// whole; a missing file is made.
void write_course_setting(Files& files, std::string_view key, std::string_view value, Location location);

}  // namespace korva
