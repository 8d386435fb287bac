// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The frame writer: turns the console's screen into the bytes that make a
// terminal show it, from what the terminal's terminfo entry says, how each
// code page 437 code is sent, and what the terminal shows now. It sends only
// the cells that differ, with the terminal's cursor, SGR state and character
// set tracked, so an update costs about the least bytes the terminal's state
// allows. No I/O: the caller writes the bytes and tells it the window's size.
// The 80 x 25 screen stands at the top-left of the window; a smaller window
// gets a short request to enlarge it instead.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/terminal/charset.hpp"
#include "runtime/console/console.hpp"
#include "runtime/terminal/terminfo.hpp"

namespace korva {

// What one SGR state sets, in the terminal's colour numbers (-1: its default).
struct Attrs {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
    bool operator==(const Attrs&) const = default;
};

class FrameWriter {
public:
    enum class Colours { none, eight, sixteen };

    // `utf8`: the glyphs are UTF-8 (the terminal is never switched to its
    // alternate character set).
    FrameWriter(terminfo::Caps caps, GlyphTable glyphs, bool utf8);

    const terminfo::Caps& caps() const { return caps_; }
    const GlyphTable& glyphs() const { return glyphs_; }
    Colours colours() const { return colours_; }

    // The bytes that take the terminal for the program (alternate screen,
    // character sets); what it shows is then unknown until resized().
    void take(std::string& out);
    // The window is `rows` x `cols` now (also the first time) and its content
    // unknown: it is cleared and `screen` sent (every cell when
    // `every_cell`, as after a change of size), or the request to enlarge the
    // window when it is smaller than 80 x 25.
    void resized(int rows, int cols, const Screen& screen, std::string& out, bool every_cell);
    // Makes the terminal show `screen`: the cells that differ from what it
    // shows, then the cursor; a change of most of the screen starts from a
    // cleared one. Nothing while the window is too small.
    void update(const Screen& screen, std::string& out);
    void bell(std::string& out) const { out += caps_.bel; }
    // The bytes that leave the program's modes: normal attributes and
    // character set, the cursor shown, and the normal screen
    // (`leave_screen`); without an alternate screen, or when the screen stays,
    // the cursor is put where `screen`'s stands (when `place_cursor`).
    void give_back(std::string& out, bool leave_screen, const Screen& screen, bool place_cursor);
    bool too_small() const { return too_small_; }
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // The look a cell is given on this terminal. Without colours the
    // console's colours become attributes: a bright foreground is bold; on a
    // black or blue background the cell is plain; on green (the lit key)
    // underlined; on red or magenta (a wrong key, a missed one) reversed and
    // underlined; on any other (the highlight of a chosen entry) reversed.
    Attrs attrs_of(const Cell& cell) const { return looks_[look_index(cell)]; }
    // What the writer takes the terminal to show, when it knows.
    const Screen* shown() const { return drawn_valid_ ? &drawn_ : nullptr; }

private:
    // A part of a cursor move: `lead` once, then `unit` `times` times
    // (views of the terminal's strings or of the kept fills).
    struct Step {
        std::string_view lead, unit;
        int times = 0;
        std::size_t size() const { return lead.size() + unit.size() * static_cast<std::size_t>(times); }
        void append_to(std::string& out) const;
    };
    // A cursor move: to the absolute position, or a vertical step and then a
    // horizontal one. Worked out without building its bytes, so that a move
    // weighed against writing cells again costs nothing when not taken.
    struct Move {
        bool absolute = true;
        int row = 1, col = 1;
        Step vertical, horizontal;
    };

    void repaint_all(const Screen& screen, std::string& out, bool every_cell);
    void show_enlarge_message(std::string& out);
    // Sends the cells that differ (all of them when `all`) in the rows whose
    // bit (row 1: bit 0) is set in `rows`, then the cursor.
    static constexpr std::uint32_t every_row = (std::uint32_t{1} << screen_rows) - 1;
    void paint(std::string& out, bool all, std::uint32_t rows = every_row);
    void put_cell(std::string& out, int row, int col);
    void put_corner(std::string& out);
    void advance_cursor();
    int repeat_cells(std::string& out, int row, int col, bool all);
    void reach(std::string& out, int row, int col);
    void place_cursor(std::string& out);
    void set_acs(std::string& out, bool on);
    void forget_charset();
    void after_reset();
    // The shortest way from where the cursor stands to `row`/`col` (on the screen).
    Move move_to(int row, int col) const;
    std::size_t size_of(const Move& m) const;
    void put_move(std::string& out, const Move& m) const;
    // The shortest SGR change from `from` (empty: not known) to `to`, added
    // to `out` when given; returns its size. `reset`: set when the change
    // starts with sgr0, which may also leave the alternate character set.
    std::size_t sgr(std::string* out, const std::optional<Attrs>& from, const Attrs& to, bool* reset = nullptr) const;
    std::string cup(int row, int col) const;
    // The absolute position of a cell of the screen, kept after its first use
    // when the terminal's cup is not the ANSI one.
    std::size_t cup_size(int row, int col) const;
    void put_cup(std::string& out, int row, int col) const;
    // Cells look the same when the same bytes are sent in the same state
    // (the codes that all show as a blank count as one). Every attribute
    // counts, even on a blank, so the terminal holds the console's colours
    // exactly.
    static std::size_t look_index(const Cell& c) {
        return static_cast<std::size_t>(((c.fg & 31) << 3) | (c.bg & 7));
    }
    bool same_look(const Cell& a, const Cell& b) const {
        return a == b || (same_glyph(a.ch, b.ch) && looks_[look_index(a)] == looks_[look_index(b)]);
    }
    // Whether two codes are sent as the same bytes in the same character set.
    bool same_glyph(unsigned char a, unsigned char b) const {
        std::uint32_t ka = glyph_keys_[a];
        std::uint32_t kb = glyph_keys_[b];
        if (ka == kb) return true;
        return (ka & kb & long_glyph) != 0 && glyphs_[a].acs == glyphs_[b].acs && glyphs_[a].bytes == glyphs_[b].bytes;
    }
    Attrs look_of(int fg_and_blink, int bg) const;
    int changed_cells() const;
    bool corner_is_risky() const;
    bool can_insert() const;
    // A terminfo string with one number filled in, kept after its first use:
    // a key's update asks for the same few moves again and again.
    enum Fill { setaf, setab, cud, cuu, vpa, cuf, cub, hpa, fill_kinds };
    static constexpr int fill_numbers = 128;
    const std::string& filled(Fill kind, int n) const;
    // A capability of the common form "ESC [ %p1%d X" (or with %i, the
    // number plus one), filled without terminfo: `final` is X (0: another form).
    struct PlainFill {
        char final = 0;
        int add = 0;
    };
    std::array<PlainFill, fill_kinds> plain_fills_{};
    // Whether every cell of `row` is byte for byte what the terminal shows.
    bool row_unchanged(int row) const;
    // The first column of `row` from `col` on whose cell differs in a byte
    // from what the terminal shows; screen_cols + 1 when none does.
    int next_difference(int row, int col) const;

    terminfo::Caps caps_;
    // filled() so far, by kind and number (a number not there yet: nullopt).
    mutable std::array<std::array<std::optional<std::string>, fill_numbers>, fill_kinds> fills_;
    mutable std::string unkept_fill_;  // a number past the table's
    // cup() of each cell of the screen so far, when it is not the ANSI one
    // (made on the first such move).
    mutable std::vector<std::optional<std::string>> cups_;
    GlyphTable glyphs_;
    bool utf8_;
    Colours colours_ = Colours::none;
    std::array<Attrs, 256> looks_{};  // by look_index()
    // By code: a glyph of up to three bytes as its bytes, their number and
    // its character set in one number; a longer one as long_glyph and its code.
    static constexpr std::uint32_t long_glyph = std::uint32_t{1} << 31;
    std::array<std::uint32_t, 256> glyph_keys_{};

    Screen wanted_{};  // the screen being sent
    Screen drawn_{};   // what the terminal shows now, valid when drawn_valid_
    bool drawn_valid_ = false;
    // The terminal's state as our own output left it: cursor (row 0: not
    // known; column 0: only the row known, after writing the last column),
    // SGR state, alternate character set and cursor visibility (each empty:
    // not known).
    int row_ = 0;
    int col_ = 0;
    std::optional<Attrs> sgr_;
    std::optional<bool> acs_on_;
    std::optional<bool> cursor_shown_;

    int rows_ = screen_rows;
    int cols_ = screen_cols;
    bool too_small_ = false;
};

}  // namespace korva
