// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The reading rules of the sequential files, over bytes already in memory:
// text fields, number fields and whole lines, as a file opened for reading
// gives them. Files reads through it; so can anything that holds a file's
// bytes (a test, an exercise module checking what it wrote).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/base/error.hpp"

namespace korva {

class FieldReader {
public:
    FieldReader() = default;
    // Reads `bytes` in place: they must outlive the reader.
    explicit FieldReader(std::string_view bytes) : data_(bytes) {}
    explicit FieldReader(std::string&&) = delete;

    // Leading blanks skipped; up to the next comma, CR or LF (a field starting
    // with a double quote runs to the closing quote); the separator is
    // consumed; at most 255 characters. Reading at the end is error 62.
    std::string read_text_field(Location location);
    // As a text field, but a blank also ends it, and line ends before the
    // number are skipped; non-numeric text gives 0.
    float read_number_field(Location location);
    // Everything up to the next CR; a LF right after it is dropped.
    std::string read_line(Location location);
    // No characters left, or a Ctrl-Z (code 26) next.
    bool at_end() const { return ends_here(pos_); }
    // Every byte from the reading position on; the position moves to the end.
    std::string read_rest();
    // The reading position: bytes read so far.
    std::size_t position() const { return pos_; }

private:
    bool ends_here(std::size_t at) const;
    void skip_blanks();
    // The characters from the reading position up to one of `stops`, the end
    // or the limit of a field; the reading position moves behind them.
    std::string take_until(std::string_view stops);
    // A comma or one line end (CR, CR LF or LF) at the reading position.
    void consume_separator();

    std::string_view data_;
    std::size_t pos_ = 0;
};

// The text item that reads back as `value`. A value read from a quoted field
// may hold a comma or a line end; written bare, it would split into two
// fields at the next read and move every field after it. Such a value is
// written quoted, so it reads back as it was. No value that can be read or
// typed holds a double quote as well.
std::string item_text(const std::string& value);

}  // namespace korva
