// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/terminal/frame_writer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/base/cp437.hpp"

namespace korva {

namespace {

// DOS colour numbers have blue in bit 0 and red in bit 2; the terminal's the reverse.
int ansi_colour(int dos) {
    int base = ((dos & 1) << 2) | (dos & 2) | ((dos & 4) >> 2);
    return base | (dos & 8);
}

// The digits of a number of an escape sequence (0 to 999).
std::size_t digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : 3; }

void put_decimal(std::string& out, int n) {
    char text[12];
    char* end = std::to_chars(text, text + sizeof text, n).ptr;
    out.append(text, end);
}

// The parameters of one combined SGR sequence, in fixed room (at most seven).
struct SgrParams {
    std::array<int, 8> items{};
    std::size_t n = 0;
    void push_back(int p) { items[n++] = p; }
    // ESC [ p ; p ... m
    std::size_t size() const {
        std::size_t s = 3 + (n > 0 ? n - 1 : 0);
        for (std::size_t i = 0; i < n; ++i) s += digits(items[i]);
        return s;
    }
    void append_to(std::string& out) const {
        out += "\x1b[";
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0) out += ';';
            put_decimal(out, items[i]);
        }
        out += 'm';
    }
};

}  // namespace

FrameWriter::FrameWriter(terminfo::Caps caps, GlyphTable glyphs, bool utf8)
    : caps_(std::move(caps)), glyphs_(std::move(glyphs)), utf8_(utf8) {
    colours_ = caps_.colors >= 16 ? Colours::sixteen : caps_.colors >= 8 ? Colours::eight : Colours::none;
    // Each pair of colours' look and each glyph's key, once.
    for (std::size_t i = 0; i < looks_.size(); ++i)
        looks_[i] = look_of(static_cast<int>(i >> 3), static_cast<int>(i & 7));
    for (std::size_t code = 0; code < glyphs_.size(); ++code) {
        const Glyph& g = glyphs_[code];
        if (g.bytes.size() > 3) {
            glyph_keys_[code] = long_glyph | static_cast<std::uint32_t>(code);
            continue;
        }
        std::uint32_t key = (g.acs ? std::uint32_t{1} << 30 : 0) | static_cast<std::uint32_t>(g.bytes.size()) << 24;
        for (std::size_t i = 0; i < g.bytes.size(); ++i)
            key |= std::uint32_t{static_cast<unsigned char>(g.bytes[i])} << (16 - 8 * i);
        glyph_keys_[code] = key;
    }
    const std::string* fills[fill_kinds] = {&caps_.setaf, &caps_.setab, &caps_.cud, &caps_.cuu,
                                            &caps_.vpa,   &caps_.cuf,   &caps_.cub, &caps_.hpa};
    for (int kind = 0; kind < fill_kinds; ++kind) {
        const std::string& cap = *fills[kind];
        for (int add : {0, 1}) {
            std::string_view form = add == 0 ? "\x1b[%p1%d" : "\x1b[%i%p1%d";
            if (cap.size() == form.size() + 1 && cap.starts_with(form) && cap.back() != '%')
                plain_fills_[static_cast<std::size_t>(kind)] = PlainFill{cap.back(), add};
        }
    }
}

void FrameWriter::take(std::string& out) {
    out += caps_.smcup + caps_.enacs;
    acs_on_ = utf8_ || !caps_.enacs.empty() ? std::optional<bool>(false) : std::nullopt;
    drawn_valid_ = false;
    sgr_.reset();
    row_ = col_ = 0;
    cursor_shown_.reset();
}

void FrameWriter::give_back(std::string& out, bool leave_screen, const Screen& screen, bool place) {
    const terminfo::Caps& c = caps_;
    out += c.sgr0;
    if (acs_on_ != false && c.sgr0.find(c.rmacs) == std::string::npos) out += c.rmacs;
    if ((!leave_screen || c.rmcup.empty()) && place && !too_small_) {
        int row = std::clamp(screen.cursor_row, 1, screen_rows);
        int col = std::clamp(screen.cursor_col, 1, screen_cols);
        put_move(out, move_to(row, col));
        row_ = row;
        col_ = col;
    }
    out += c.cnorm;
    if (leave_screen) out += c.rmcup;
    sgr_.reset();
    forget_charset();
    cursor_shown_ = true;
}

void FrameWriter::resized(int rows, int cols, const Screen& screen, std::string& out, bool every_cell) {
    rows_ = std::max(rows, 1);
    cols_ = std::max(cols, 1);
    too_small_ = rows_ < screen_rows || cols_ < screen_cols;
    wanted_ = screen;
    drawn_valid_ = false;
    sgr_.reset();
    row_ = col_ = 0;
    cursor_shown_.reset();
    if (too_small_) {
        show_enlarge_message(out);
        return;
    }
    repaint_all(screen, out, every_cell);
}

void FrameWriter::update(const Screen& screen, std::string& out) {
    if (too_small_) return;
    wanted_ = screen;
    if (!drawn_valid_) {
        repaint_all(screen, out, false);
        return;
    }
    // Rows that differ at all; only when there are enough of them to hold
    // more than half the screen are their cells counted.
    std::uint32_t rows = 0;
    for (int row = 1; row <= screen_rows; ++row)
        if (!row_unchanged(row)) rows |= std::uint32_t{1} << (row - 1);
    if (std::popcount(rows) * screen_cols > screen_rows * screen_cols / 2 &&
        changed_cells() > screen_rows * screen_cols / 2)
        repaint_all(screen, out, false);
    else
        paint(out, false, rows);
}

// ---- looks --------------------------------------------------------------

// `fg`: the console's foreground with its blink bit (0-31); `bg`: 0-7.
Attrs FrameWriter::look_of(int fg_and_blink, int bg) const {
    Attrs a;
    int fg = fg_and_blink & 15;
    switch (colours_) {
    case Colours::sixteen:
        a.fg = ansi_colour(fg);
        a.bg = ansi_colour(bg);
        break;
    case Colours::eight:
        a.fg = ansi_colour(fg & 7);
        a.bg = ansi_colour(bg);
        a.bold = (fg & 8) != 0;
        break;
    case Colours::none:
        a.bold = (fg & 8) != 0;
        switch (bg) {
        case 0: case 1: break;
        case 2: a.underline = true; break;
        case 4: case 5: a.reverse = a.underline = true; break;
        default: a.reverse = true; break;
        }
        break;
    }
    a.blink = (fg_and_blink & 16) != 0;
    if (caps_.bold.empty()) a.bold = false;
    if (caps_.blink.empty()) a.blink = false;
    if (caps_.rev.empty()) a.reverse = false;
    if (caps_.smul.empty()) a.underline = false;
    return a;
}

int FrameWriter::changed_cells() const {
    int n = 0;
    for (int row = 1; row <= screen_rows; ++row) {
        if (row_unchanged(row)) continue;
        for (int col = next_difference(row, 1); col <= screen_cols; col = next_difference(row, col + 1))
            if (!same_look(drawn_.at(row, col), wanted_.at(row, col))) ++n;
    }
    return n;
}

// Eight bytes at a time: a key's update changes a few cells of a few rows.
int FrameWriter::next_difference(int row, int col) const {
    if (col > screen_cols) return screen_cols + 1;
    const auto* shown = reinterpret_cast<const unsigned char*>(&drawn_.at(row, 1));
    const auto* wanted = reinterpret_cast<const unsigned char*>(&wanted_.at(row, 1));
    constexpr std::size_t end = sizeof(Cell) * screen_cols;
    std::size_t at = sizeof(Cell) * static_cast<std::size_t>(col - 1);
    for (; at + 8 <= end; at += 8) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, shown + at, 8);
        std::memcpy(&b, wanted + at, 8);
        if (a == b) continue;
        std::uint64_t differ = a ^ b;
        at += static_cast<std::size_t>(std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                                   : std::countl_zero(differ)) /
              8;
        return static_cast<int>(at / sizeof(Cell)) + 1;
    }
    for (; at < end; ++at)
        if (shown[at] != wanted[at]) return static_cast<int>(at / sizeof(Cell)) + 1;
    return screen_cols + 1;
}

bool FrameWriter::row_unchanged(int row) const {
    static_assert(sizeof(Cell) == 3, "cells compared as bytes");
    return std::memcmp(&drawn_.at(row, 1), &wanted_.at(row, 1), sizeof(Cell) * screen_cols) == 0;
}

const std::string& FrameWriter::filled(Fill kind, int n) const {
    const std::string* caps[fill_kinds] = {&caps_.setaf, &caps_.setab, &caps_.cud, &caps_.cuu,
                                           &caps_.vpa,   &caps_.cuf,   &caps_.cub, &caps_.hpa};
    if (n < 0 || n >= fill_numbers) return unkept_fill_ = terminfo::fill(*caps[kind], n);
    std::optional<std::string>& kept = fills_[kind][static_cast<std::size_t>(n)];
    if (!kept) {
        const PlainFill& plain = plain_fills_[kind];
        if (plain.final != 0) {
            kept.emplace("\x1b[");
            put_decimal(*kept, n + plain.add);
            *kept += plain.final;
        } else {
            kept = terminfo::fill(*caps[kind], n);
        }
    }
    return *kept;
}

std::size_t FrameWriter::sgr(std::string* out, const std::optional<Attrs>& from, const Attrs& to,
                             bool* reset) const {
    const terminfo::Caps& c = caps_;
    if (reset != nullptr) *reset = false;
    if (from && *from == to) return 0;
    if (!c.ansi_sgr) {
        bool turns_off = !from || (from->bold && !to.bold) || (from->blink && !to.blink) ||
                         (from->reverse && !to.reverse) || (from->underline && !to.underline) ||
                         (from->fg >= 0 && to.fg < 0) || (from->bg >= 0 && to.bg < 0);
        Attrs base = turns_off ? Attrs{} : *from;
        std::string text = turns_off ? c.sgr0 : std::string{};
        if (reset != nullptr) *reset = turns_off;
        if (to.bold && !base.bold) text += c.bold;
        if (to.underline && !base.underline) text += c.smul;
        if (to.blink && !base.blink) text += c.blink;
        if (to.reverse && !base.reverse) text += c.rev;
        if (to.fg >= 0 && to.fg != base.fg) text += filled(setaf, to.fg);
        if (to.bg >= 0 && to.bg != base.bg) text += filled(setab, to.bg);
        if (out != nullptr) *out += text;
        return text.size();
    }
    auto fg_code = [](int fg) { return fg < 0 ? 39 : fg < 8 ? 30 + fg : 90 + fg - 8; };
    auto bg_code = [](int bg) { return bg < 0 ? 49 : bg < 8 ? 40 + bg : 100 + bg - 8; };
    // The whole state after a reset; "ESC [ m" alone when that is all.
    SgrParams whole;
    whole.push_back(0);
    if (to.bold) whole.push_back(1);
    if (to.underline) whole.push_back(4);
    if (to.blink) whole.push_back(5);
    if (to.reverse) whole.push_back(7);
    if (to.fg >= 0) whole.push_back(fg_code(to.fg));
    if (to.bg >= 0) whole.push_back(bg_code(to.bg));
    if (whole.n == 1) whole.n = 0;
    const SgrParams* chosen = &whole;
    SgrParams changes;
    if (from) {
        if (to.bold != from->bold) changes.push_back(to.bold ? 1 : 22);
        if (to.underline != from->underline) changes.push_back(to.underline ? 4 : 24);
        if (to.blink != from->blink) changes.push_back(to.blink ? 5 : 25);
        if (to.reverse != from->reverse) changes.push_back(to.reverse ? 7 : 27);
        if (to.fg != from->fg) changes.push_back(fg_code(to.fg));
        if (to.bg != from->bg) changes.push_back(bg_code(to.bg));
        if (changes.size() <= whole.size()) chosen = &changes;
    }
    if (out != nullptr) chosen->append_to(*out);
    return chosen->size();
}

// ---- the character set --------------------------------------------------

// After bytes that may have changed it: the character set is not known. A
// UTF-8 terminal is never sent out of its own.
void FrameWriter::forget_charset() { acs_on_ = utf8_ ? std::optional<bool>(false) : std::nullopt; }

// After sgr0: many entries leave the line-drawing set with it.
void FrameWriter::after_reset() {
    forget_charset();
    if (!caps_.rmacs.empty() && caps_.sgr0.find(caps_.rmacs) != std::string::npos) acs_on_ = false;
}

void FrameWriter::set_acs(std::string& out, bool on) {
    if (acs_on_ == on) return;
    out += on ? caps_.smacs : caps_.rmacs;
    acs_on_ = on;
}

// ---- the cursor ---------------------------------------------------------

std::string FrameWriter::cup(int row, int col) const {
    if (!caps_.ansi_cup) return terminfo::fill(caps_.cup, row - 1, col - 1);
    std::string out = "\x1b[";
    if (row != 1 || col != 1) put_decimal(out, row);
    if (col != 1) {
        out += ';';
        put_decimal(out, col);
    }
    return out + "H";
}

std::size_t FrameWriter::cup_size(int row, int col) const {
    if (caps_.ansi_cup) {
        if (row == 1 && col == 1) return 3;
        return 3 + digits(row) + (col == 1 ? 0 : 1 + digits(col));
    }
    if (cups_.empty()) cups_.resize(screen_rows * screen_cols);
    std::optional<std::string>& kept = cups_[static_cast<std::size_t>((row - 1) * screen_cols + (col - 1))];
    if (!kept) kept = cup(row, col);
    return kept->size();
}

void FrameWriter::put_cup(std::string& out, int row, int col) const {
    if (!caps_.ansi_cup) {
        cup_size(row, col);
        out += *cups_[static_cast<std::size_t>((row - 1) * screen_cols + (col - 1))];
        return;
    }
    out += "\x1b[";
    if (row != 1 || col != 1) put_decimal(out, row);
    if (col != 1) {
        out += ';';
        put_decimal(out, col);
    }
    out += 'H';
}

void FrameWriter::Step::append_to(std::string& out) const {
    out += lead;
    for (int i = 0; i < times; ++i) out += unit;
}

std::size_t FrameWriter::size_of(const Move& m) const {
    return m.absolute ? cup_size(m.row, m.col) : m.vertical.size() + m.horizontal.size();
}

void FrameWriter::put_move(std::string& out, const Move& m) const {
    if (m.absolute) {
        put_cup(out, m.row, m.col);
    } else {
        m.vertical.append_to(out);
        m.horizontal.append_to(out);
    }
}

// An absolute position, or a vertical move (line feed, up, down, to a row)
// followed by a horizontal one (carriage return, left, right, to a column),
// whichever is shortest. The numbers filled in stay below fill_numbers (at
// most a screen's width), so the views of the kept fills hold.
FrameWriter::Move FrameWriter::move_to(int row, int col) const {
    const terminfo::Caps& c = caps_;
    Move best;
    best.row = row;
    best.col = col;
    if (row_ == 0) return best;
    // The candidates of each part, in fixed room.
    struct Parts {
        std::array<Step, 8> items;
        std::size_t n = 0;
        void add(std::string_view lead, std::string_view unit, int times) { items[n++] = Step{lead, unit, times}; }
    };
    // Vertical part: the column stays.
    Parts vertical;
    int dy = row - row_;
    if (dy == 0) {
        vertical.add({}, {}, 0);
    } else if (dy > 0) {
        // A line feed moves down without scrolling: the target row is at most row 25 of the window.
        if (!c.cud1.empty() && dy <= 3) vertical.add({}, c.cud1, dy);
        if (!c.cud.empty()) vertical.add({}, filled(cud, dy), 1);
    } else {
        if (!c.cuu1.empty() && -dy <= 3) vertical.add({}, c.cuu1, -dy);
        if (!c.cuu.empty()) vertical.add({}, filled(cuu, -dy), 1);
    }
    if (dy != 0 && !c.vpa.empty()) vertical.add({}, filled(vpa, row - 1), 1);
    // Horizontal part.
    Parts horizontal;
    auto right = [&](std::string_view lead, int n) {
        if (!c.cuf1.empty() && n <= 2) horizontal.add(lead, c.cuf1, n);
        if (!c.cuf.empty()) horizontal.add(lead, filled(cuf, n), 1);
    };
    if (col_ != 0 && col == col_) horizontal.add({}, {}, 0);
    if (col_ != 0 && col > col_) right({}, col - col_);
    if (col_ != 0 && col < col_) {
        if (!c.cub1.empty() && col_ - col <= 4) horizontal.add({}, c.cub1, col_ - col);
        if (!c.cub.empty()) horizontal.add({}, filled(cub, col_ - col), 1);
    }
    if (!c.cr.empty()) {
        if (col == 1) horizontal.add({}, c.cr, 1);
        else right(c.cr, col - 1);
    }
    if (!c.hpa.empty()) horizontal.add({}, filled(hpa, col - 1), 1);
    std::size_t best_size = cup_size(row, col);
    for (std::size_t i = 0; i < vertical.n; ++i)
        for (std::size_t j = 0; j < horizontal.n; ++j) {
            const Step& v = vertical.items[i];
            const Step& h = horizontal.items[j];
            std::size_t size = v.size() + h.size();
            if ((h.size() != 0 || col_ != 0) && size < best_size) {
                best_size = size;
                best.absolute = false;
                best.vertical = v;
                best.horizontal = h;
            }
        }
    return best;
}

// The cursor after a character written on its column.
void FrameWriter::advance_cursor() {
    ++col_;
    if (col_ > screen_cols && cols_ <= screen_cols) {
        // On the last column of the window the terminal holds the cursor
        // there until the next character: only the row is certain, and
        // without that hold (no xenl) not even the row.
        if (caps_.xenl) col_ = 0;
        else if (caps_.am) row_ = col_ = 0;
        else col_ = screen_cols;
    }
}

// Brings the cursor to `row`/`col` by the cheaper of moving it and writing
// again the unchanged cells on the way there.
void FrameWriter::reach(std::string& out, int row, int col) {
    if (row_ == row && col_ == col) return;
    Move move = move_to(row, col);
    if (row_ == row && col_ != 0 && col_ < col && col - col_ <= 8 && sgr_) {
        Attrs target = attrs_of(wanted_.at(row, col));
        const Glyph& target_glyph = glyphs_[wanted_.at(row, col).ch];
        auto acs_cost = [&](std::optional<bool> state, bool on) {
            return state == on ? 0 : (on ? caps_.smacs : caps_.rmacs).size();
        };
        std::size_t moving = size_of(move) + sgr(nullptr, sgr_, target) +
                             (target_glyph.blank ? 0 : acs_cost(acs_on_, target_glyph.acs));
        std::size_t writing = 0;
        std::optional<Attrs> state = sgr_;
        std::optional<bool> acs = acs_on_;
        for (int k = col_; k < col; ++k) {
            const Cell& cell = wanted_.at(row, k);
            const Glyph& g = glyphs_[cell.ch];
            Attrs a = attrs_of(cell);
            bool reset = false;
            writing += sgr(nullptr, state, a, &reset);
            if (reset) acs = utf8_ || (!caps_.rmacs.empty() && caps_.sgr0.find(caps_.rmacs) != std::string::npos)
                                 ? std::optional<bool>(false)
                                 : std::nullopt;
            state = a;
            if (!g.blank) {
                writing += acs_cost(acs, g.acs);
                acs = g.acs;
            }
            writing += g.bytes.size();
        }
        writing += sgr(nullptr, state, target) + (target_glyph.blank ? 0 : acs_cost(acs, target_glyph.acs));
        if (writing < moving) {
            for (int k = col_; k < col; ++k) put_cell(out, row, k);
            return;
        }
    }
    put_move(out, move);
    row_ = row;
    col_ = col;
}

void FrameWriter::place_cursor(std::string& out) {
    if (wanted_.cursor_visible) {
        // Column 81 ("past the end of the row") shows on the last column.
        int row = std::clamp(wanted_.cursor_row, 1, screen_rows);
        int col = std::clamp(wanted_.cursor_col, 1, screen_cols);
        if (row_ != row || col_ != col) {
            put_move(out, move_to(row, col));
            row_ = row;
            col_ = col;
        }
        if (cursor_shown_ != true) out += caps_.cnorm;
        cursor_shown_ = true;
    }
}

// ---- cells --------------------------------------------------------------

// Writes the wanted cell at the cursor, which stands on it.
void FrameWriter::put_cell(std::string& out, int row, int col) {
    const Cell& cell = wanted_.at(row, col);
    const Glyph& g = glyphs_[cell.ch];
    Attrs a = attrs_of(cell);
    bool reset = false;
    sgr(&out, sgr_, a, &reset);
    if (reset) after_reset();
    sgr_ = a;
    if (!g.blank) set_acs(out, g.acs);
    out += g.bytes;
    drawn_.at(row, col) = cell;
    advance_cursor();
}

// After the cell at `row`/`col` has been written: the cells that follow it
// on the row with the same look and also to be sent go out as one repeat of
// it, when the terminal can and that is shorter. Returns how many. Only a
// plain ASCII character is repeated alike by every terminal that has REP
// (several drop it after any other), and a repeat never ends on the
// next-to-last column, where libvterm takes the following character to the
// next row.
int FrameWriter::repeat_cells(std::string& out, int row, int col, bool all) {
    if (!caps_.ansi_rep) return 0;
    const Cell& first = wanted_.at(row, col);
    const Glyph& glyph = glyphs_[first.ch];
    if (glyph.acs || glyph.bytes.size() != 1 || static_cast<unsigned char>(glyph.bytes[0]) >= 0x80) return 0;
    bool corner_row = row == screen_rows && corner_is_risky();
    int n = 0;
    while (col + n < screen_cols) {
        int c = col + n + 1;
        const Cell& next = wanted_.at(row, c);
        if (!same_look(next, first) || (!all && same_look(drawn_.at(row, c), next))) break;
        if (corner_row && c == screen_cols) break;
        ++n;
    }
    if (col + n == screen_cols - 1) --n;
    if (n <= 0 || 3 + digits(n) >= static_cast<std::size_t>(n)) return 0;
    out += "\x1b[";
    put_decimal(out, n);
    out += 'b';
    for (int k = 1; k <= n; ++k) drawn_.at(row, col + k) = wanted_.at(row, col + k);
    // The cursor stands after the last one, as if each had been written.
    col_ = col + n;
    advance_cursor();
    return n;
}

// Writing the bottom-right cell of an exactly 80 x 25 window scrolls it on a
// terminal that wraps at once.
bool FrameWriter::corner_is_risky() const {
    return caps_.am && !caps_.xenl && rows_ == screen_rows && cols_ == screen_cols;
}

bool FrameWriter::can_insert() const {
    return !caps_.ich1.empty() || !caps_.ich.empty() || (!caps_.smir.empty() && !caps_.rmir.empty());
}

// The bottom-right cell where writing it would scroll: it is written on the
// column before and pushed into the corner by inserting the cell that
// belongs there in front of it.
void FrameWriter::put_corner(std::string& out) {
    constexpr int row = screen_rows;
    constexpr int col = screen_cols - 1;
    reach(out, row, col);
    Cell before = wanted_.at(row, col);
    wanted_.at(row, col) = wanted_.at(row, screen_cols);
    put_cell(out, row, col);
    wanted_.at(row, col) = before;
    drawn_.at(row, screen_cols) = wanted_.at(row, screen_cols);
    reach(out, row, col);
    bool mode = caps_.ich1.empty() && caps_.ich.empty();
    if (mode) out += caps_.smir;
    else out += !caps_.ich1.empty() ? caps_.ich1 : terminfo::fill(caps_.ich, 1);
    put_cell(out, row, col);
    if (mode) out += caps_.rmir;
}

// Sends the cells that differ from what the terminal shows (all of them when
// `all`) in the rows `rows` names, then the cursor. A hidden cursor is hidden
// first, so it does not flicker along.
void FrameWriter::paint(std::string& out, bool all, std::uint32_t rows) {
    if (!wanted_.cursor_visible && cursor_shown_ != false) {
        out += caps_.civis;
        cursor_shown_ = false;
    }
    bool risky = corner_is_risky();
    for (int row = 1; row <= screen_rows; ++row) {
        if (!all && ((rows >> (row - 1) & 1) == 0 || row_unchanged(row))) continue;
        // Only the cells whose bytes differ can need sending (all of them when `all`).
        for (int col = all ? 1 : next_difference(row, 1); col <= screen_cols;
             col = all ? col + 1 : next_difference(row, col + 1)) {
            if (!all && same_look(drawn_.at(row, col), wanted_.at(row, col))) continue;
            if (risky && row == screen_rows && col == screen_cols) continue;
            reach(out, row, col);
            put_cell(out, row, col);
            col += repeat_cells(out, row, col, all);
        }
    }
    if (risky && (all || !same_look(drawn_.at(screen_rows, screen_cols), wanted_.at(screen_rows, screen_cols)))) {
        if (can_insert()) put_corner(out);
    }
    drawn_valid_ = true;
    place_cursor(out);
}

// The terminal's contents are unknown or mostly wrong: clear it in the
// commonest background of the blanks (a terminal with bce, in a window of
// the screen's size), then send what differs from that (everything when
// `every_cell`, or when the clear left the terminal's own colours).
void FrameWriter::repaint_all(const Screen& screen, std::string& out, bool every_cell) {
    wanted_ = screen;
    const terminfo::Caps& c = caps_;
    std::array<int, 8> count{};
    for (const Cell& cell : wanted_.cells)
        if (glyphs_[cell.ch].blank) ++count[cell.bg & 7];
    int bg = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    Cell blank{' ', 7, static_cast<std::uint8_t>(bg)};
    if (!wanted_.cursor_visible && cursor_shown_ != false) {
        out += c.civis;
        cursor_shown_ = false;
    }
    bool all = every_cell;
    // A clear fills the whole window: in a window larger than the screen it
    // is made in the terminal's own colours, so that nothing beyond the screen
    // takes a colour of the console's.
    const bool window_larger = rows_ > screen_rows || cols_ > screen_cols;
    if (c.clear.empty()) {
        all = true;
    } else if (c.bce && !window_larger) {
        // The clear fills with the current background.
        Attrs a = attrs_of(blank);
        bool reset = false;
        sgr(&out, sgr_, a, &reset);
        if (reset) after_reset();
        sgr_ = a;
        out += c.clear;
        drawn_.cells.fill(blank);
    } else {
        // The clear fills with the terminal's own background: every cell is sent.
        out += c.sgr0;
        sgr_ = Attrs{};
        after_reset();
        out += c.clear;
        all = true;
    }
    row_ = c.clear.empty() ? 0 : 1;
    col_ = c.clear.empty() ? 0 : 1;
    paint(out, all);
}

void FrameWriter::show_enlarge_message(std::string& out) {
    const terminfo::Caps& c = caps_;
    // The longest wording that fits the window, centred.
    static const std::vector<std::vector<std::string_view>> utf8_choices = {
        {"Amplíe la ventana a 80 × 25"}, {"Amplíe la ventana", "a 80 × 25"}, {"80 × 25"}, {"80×25"}};
    static const std::vector<std::vector<std::string_view>> cp437_choices = {
        {"Amplíe la ventana a 80 x 25"_cp}, {"Amplíe la ventana"_cp, "a 80 x 25"}, {"80 x 25"}, {"80x25"}};
    auto width_of = [this](std::string_view line) {
        if (!utf8_) return static_cast<int>(line.size());
        int n = 0;
        for (unsigned char ch : line) n += (ch & 0xC0) != 0x80;
        return n;
    };
    out += c.civis;
    cursor_shown_ = false;
    out += c.sgr0;
    out += c.clear;
    sgr_ = Attrs{};
    after_reset();
    for (const auto& lines : utf8_ ? utf8_choices : cp437_choices) {
        int width = 0;
        for (auto line : lines) width = std::max(width, width_of(line));
        int height = static_cast<int>(lines.size());
        if (width > cols_ || height > rows_) continue;
        int top = (rows_ - height) / 2;
        for (int i = 0; i < height; ++i) {
            out += cup(top + i + 1, (cols_ - width_of(lines[i])) / 2 + 1);
            if (utf8_) {
                out += lines[i];
            } else {
                for (unsigned char ch : lines[i]) {
                    const Glyph& g = glyphs_[ch];
                    if (!g.blank) set_acs(out, g.acs);
                    out += g.bytes;
                }
            }
        }
        break;
    }
    row_ = col_ = 0;
    drawn_valid_ = false;
}

}  // namespace korva
