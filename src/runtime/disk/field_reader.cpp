// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/disk/field_reader.hpp"

#include <algorithm>

#include "runtime/base/error.hpp"
#include "runtime/base/number.hpp"

namespace korva {

std::string item_text(const std::string& value) {
    bool splits = value.find_first_of(",\r\n") != std::string::npos;
    if (splits && value.find('"') == std::string::npos) return '"' + value + '"';
    return value;
}

namespace {
constexpr char ctrl_z = 26;
constexpr std::size_t field_limit = 255;
}  // namespace

std::string FieldReader::read_rest() {
    std::string rest(data_.substr(std::min(pos_, data_.size())));
    pos_ = data_.size();
    return rest;
}

bool FieldReader::ends_here(std::size_t at) const { return at >= data_.size() || data_[at] == ctrl_z; }

std::string FieldReader::take_until(std::string_view stops) {
    // The end mark stops every field; at most `field_limit` characters.
    const std::size_t end = std::min(data_.size(), pos_ + field_limit);
    std::size_t at = pos_;
    while (at < end && data_[at] != ctrl_z && stops.find(data_[at]) == std::string_view::npos) ++at;
    std::string field(data_.substr(pos_, at - pos_));
    pos_ = at;
    return field;
}

void FieldReader::skip_blanks() {
    while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
}

void FieldReader::consume_separator() {
    if (ends_here(pos_)) return;
    char c = data_[pos_];
    if (c == ',' || c == '\n') {
        ++pos_;
    } else if (c == '\r') {
        ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    }
}

std::string FieldReader::read_text_field(Location location) {
    skip_blanks();
    if (ends_here(pos_)) raise_error(err::read_past_end, location);
    std::string field;
    if (data_[pos_] == '"') {
        // A quoted field may hold commas and line ends; it runs to the closing quote.
        ++pos_;
        field = take_until("\"");
        if (pos_ < data_.size() && data_[pos_] == '"') {
            ++pos_;
            skip_blanks();
            consume_separator();
        }
        return field;
    }
    field = take_until(",\r\n");
    // A field cut at the limit keeps the rest for the next read; a separator
    // right after it still belongs to it.
    consume_separator();
    return field;
}

float FieldReader::read_number_field(Location location) {
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\r' || data_[pos_] == '\n')) ++pos_;
    if (ends_here(pos_)) raise_error(err::read_past_end, location);
    std::string field = take_until(" ,\r\n");
    skip_blanks();
    consume_separator();
    return value_of(field);
}

std::string FieldReader::read_line(Location location) {
    if (ends_here(pos_)) raise_error(err::read_past_end, location);
    std::string line = take_until("\r");
    if (pos_ < data_.size() && data_[pos_] == '\r') {
        ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    }
    return line;
}

}  // namespace korva
