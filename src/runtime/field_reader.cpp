/*
 * Splits text held in memory into fields, numbers and lines, with each read moving one shared
 * position forward. Fields end at a comma or a line end. Except when the whole rest is taken, a
 * Ctrl-Z byte counts as the end of the data, and a read that starts there raises read_past_end. A
 * field or line stops at 255 characters and leaves the remainder for the next read.
 */
#include "runtime/field_reader.hpp"

#include <algorithm>

#include "runtime/error.hpp"
#include "runtime/number.hpp"

namespace korva {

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
        // CR LF counts as one separator; an LF left behind would make the next text read return an
        // empty field.
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    }
}

std::string FieldReader::read_text_field(int location) {
    skip_blanks();
    if (ends_here(pos_)) raise_error(err::read_past_end, location);
    std::string field;
    if (data_[pos_] == '"') {
        // A quoted field may hold commas and line ends; it runs to the closing quote.
        ++pos_;
        while (!ends_here(pos_) && data_[pos_] != '"' && field.size() < field_limit) field += data_[pos_++];
        // When the limit or the end of the data comes before a closing quote, no separator is
        // taken and the next read goes on from this byte.
        if (pos_ < data_.size() && data_[pos_] == '"') {
            ++pos_;
            skip_blanks();
            consume_separator();
        }
        return field;
    }
    while (!ends_here(pos_) && field.size() < field_limit) {
        char c = data_[pos_];
        if (c == ',' || c == '\r' || c == '\n') break;
        field += c;
        ++pos_;
    }
    // A field cut at the limit keeps the rest for the next read; a separator
    // right after it still belongs to it.
    consume_separator();
    return field;
}

float FieldReader::read_number_field(int location) {
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\r' || data_[pos_] == '\n')) ++pos_;
    if (ends_here(pos_)) raise_error(err::read_past_end, location);
    std::string field;
    while (!ends_here(pos_) && field.size() < field_limit) {
        char c = data_[pos_];
        // A blank ends a number but not an unquoted text field: "12 34" takes two reads here, one
        // there.
        if (c == ' ' || c == ',' || c == '\r' || c == '\n') break;
        field += c;
        ++pos_;
    }
    skip_blanks();
    consume_separator();
    return value_of(field);
}

// Only CR ends a line, so a lone LF stays in the result.
std::string FieldReader::read_line(int location) {
    if (ends_here(pos_)) raise_error(err::read_past_end, location);
    std::string line;
    while (!ends_here(pos_) && data_[pos_] != '\r' && line.size() < field_limit) line += data_[pos_++];
    if (pos_ < data_.size() && data_[pos_] == '\r') {
        ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    }
    return line;
}

}  // namespace korva
