// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Typing one value into a dotted field of a form, in place on one row: a
// blinking ">" left of the field, a blinking input mark at the next typing
// position, Backspace, and Enter or Esc to end.
#pragma once

#include <string>

#include "ui/state.hpp"

namespace korva {

struct FieldSpec {
    int row = 1;
    int column = 2;          // first position; the marker stands one column left
    int length = 1;          // most characters that can be typed
    std::string initial_text;   // shown when editing starts: the value and dots
    std::string current_value;  // returned for an empty entry when keep_on_empty is set
    bool keep_on_empty = false;
};

struct FieldResult {
    std::string text;  // empty when escaped
    bool escaped = false;
};

// The input mark, code page 437 character 22.
inline constexpr char input_mark = '\x16';

// Runs until Enter or Esc. Refused keys beep and change nothing: the arrows
// and other extended keys, Backspace with nothing typed, a character beyond
// `length`, and a comma, a double quote or a code below 32, which the record
// files' field reading would split or cut.
FieldResult edit_field(State& st, const FieldSpec& field);

// What a field shows for `value` before editing: the value (cut to the field)
// followed by dots up to `length` positions.
std::string field_text(std::string_view value, int length);

}  // namespace korva
