// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The frame writer's bytes replayed in libvterm, an emulator written by
// others: for many random pairs of screens (cells, colours, blinks, cursor
// states, resizes) and several terminal descriptions, the emulator must show
// exactly the screen the writer was given.
#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/terminal/charset.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/terminal/frame_writer.hpp"
#include "runtime/terminal/terminfo.hpp"
#include "support/terminfo_caps.hpp"

namespace korva {
namespace {

// What libvterm shows.
class Emulator {
public:
    Emulator(int rows, int cols, bool utf8) : vt_(vterm_new(rows, cols)) {
        vterm_set_utf8(vt_, utf8 ? 1 : 0);
        screen_ = vterm_obtain_screen(vt_);
        callbacks_.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
            if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->cursor_visible_ = value->boolean;
            return 1;
        };
        callbacks_.sb_pushline = [](int, const VTermScreenCell*, void* user) {
            ++static_cast<Emulator*>(user)->scrolled_;
            return 1;
        };
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
    }
    ~Emulator() { vterm_free(vt_); }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void feed(const std::string& bytes) {
        vterm_input_write(vt_, bytes.data(), bytes.size());
        char sink[256];
        while (vterm_output_read(vt_, sink, sizeof sink) > 0) {
        }
    }
    // A smaller window may push lines into the scroll-back: that is not the writer's.
    void resize(int rows, int cols) {
        int kept = scrolled_;
        vterm_set_size(vt_, rows, cols);
        scrolled_ = kept;
    }
    VTermScreenCell cell(int row, int col) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
        return c;
    }
    std::pair<int, int> cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return {pos.row + 1, pos.col + 1};
    }
    bool cursor_visible() const { return cursor_visible_; }
    int scrolled() const { return scrolled_; }
    std::string row_text(int row, int cols) const {
        std::string text;
        for (int col = 1; col <= cols; ++col) {
            uint32_t ch = cell(row, col).chars[0];
            text += ch == 0 ? ' ' : ch < 0x80 ? static_cast<char>(ch) : '?';
        }
        return text;
    }

private:
    VTerm* vt_;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    bool cursor_visible_ = true;
    int scrolled_ = 0;
};

// The DEC special graphics set, as libvterm shows the letters ` to ~ (y and z
// as the slanted ⩽ ⩾ where a VT100 has ≤ ≥).
char32_t dec_graphic(unsigned char letter) {
    static constexpr char32_t table[] = {
        U'◆', U'▒', U'␉', U'␌', U'␍', U'␊', U'°', U'±', U'␤', U'␋', U'┘', U'┐', U'┌', U'└', U'┼', U'⎺',
        U'⎻', U'─', U'⎼', U'⎽', U'├', U'┤', U'┴', U'┬', U'│', U'⩽', U'⩾', U'π', U'≠', U'£', U'·'};
    return letter >= '`' && letter <= '~' ? table[letter - '`'] : letter;
}

// The character a glyph stands for on the terminal.
char32_t shown_as(const Glyph& g, bool utf8) {
    if (g.blank) return U' ';
    if (g.acs) return dec_graphic(static_cast<unsigned char>(g.bytes[0]));
    if (utf8) {
        std::size_t at = 0;
        return utf8_next(g.bytes, at);
    }
    return static_cast<unsigned char>(g.bytes[0]);
}

int ansi(int dos) { return ((dos & 1) << 2) | (dos & 2) | ((dos & 4) >> 2) | (dos & 8); }

// The look a cell must have: the DOS colours in the terminal's numbers
// (bright colours as bold on an 8-colour terminal); without colours, the
// writer's own mapping, which FrameWriterLooks checks.
Attrs expected_look(const FrameWriter& writer, const Cell& c) {
    Attrs a;
    switch (writer.colours()) {
    case FrameWriter::Colours::sixteen:
        a.fg = ansi(c.fg & 15);
        a.bg = ansi(c.bg & 7);
        break;
    case FrameWriter::Colours::eight:
        a.fg = ansi(c.fg & 7);
        a.bg = ansi(c.bg & 7);
        a.bold = (c.fg & 8) != 0;
        break;
    case FrameWriter::Colours::none:
        a = writer.attrs_of(c);
        break;
    }
    a.blink = (c.fg & 16) != 0;
    return a;
}

Attrs look_of(const VTermScreenCell& c) {
    Attrs a;
    a.fg = VTERM_COLOR_IS_DEFAULT_FG(&c.fg) || !VTERM_COLOR_IS_INDEXED(&c.fg) ? -1 : c.fg.indexed.idx;
    a.bg = VTERM_COLOR_IS_DEFAULT_BG(&c.bg) || !VTERM_COLOR_IS_INDEXED(&c.bg) ? -1 : c.bg.indexed.idx;
    a.bold = c.attrs.bold;
    a.blink = c.attrs.blink;
    a.reverse = c.attrs.reverse;
    a.underline = c.attrs.underline != 0;
    return a;
}

std::string describe(const Attrs& a) {
    std::ostringstream s;
    s << "fg " << a.fg << " bg " << a.bg << (a.bold ? " bold" : "") << (a.blink ? " blink" : "")
      << (a.reverse ? " reverse" : "") << (a.underline ? " underline" : "");
    return s.str();
}

// The cells (and the cursor) where the emulator differs from `wanted`; empty when it shows it.
std::vector<std::string> differences(const Emulator& emu, const FrameWriter& writer, const Screen& wanted,
                                     bool utf8) {
    std::vector<std::string> out;
    for (int row = 1; row <= screen_rows; ++row) {
        for (int col = 1; col <= screen_cols; ++col) {
            const Cell& want = wanted.at(row, col);
            VTermScreenCell got = emu.cell(row, col);
            char32_t ch = shown_as(writer.glyphs()[want.ch], utf8);
            char32_t got_ch = got.chars[0] == 0 ? U' ' : got.chars[0];
            Attrs want_look = expected_look(writer, want);
            Attrs got_look = look_of(got);
            if (ch != got_ch || want_look != got_look) {
                std::ostringstream s;
                s << "row " << row << " col " << col << ": wanted U+" << std::hex << static_cast<uint32_t>(ch)
                  << " (code " << std::dec << int(want.ch) << ") " << describe(want_look) << ", shows U+"
                  << std::hex << static_cast<uint32_t>(got_ch) << std::dec << " " << describe(got_look);
                out.push_back(s.str());
                if (out.size() >= 8) return out;
            }
        }
    }
    if (wanted.cursor_visible) {
        std::pair<int, int> at{wanted.cursor_row, std::min(wanted.cursor_col, screen_cols)};
        if (!emu.cursor_visible() || emu.cursor() != at)
            out.push_back("cursor: wanted shown at " + std::to_string(at.first) + "," + std::to_string(at.second) +
                          ", is " + (emu.cursor_visible() ? "shown" : "hidden") + " at " +
                          std::to_string(emu.cursor().first) + "," + std::to_string(emu.cursor().second));
    } else if (emu.cursor_visible() && !writer.caps().civis.empty()) {  // some terminals cannot hide it
        out.push_back("cursor: wanted hidden, is shown");
    }
    return out;
}

// Random screens that look like the program's: windows of one colour,
// frames of line drawing, text, runs of one character (some to the last
// columns), blinking cells, any code at all, and the cursor anywhere.
class ScreenMaker {
public:
    explicit ScreenMaker(unsigned seed) : rng_(seed) {}

    Screen next(const Screen& from) {
        Screen s = from;
        int edits = pick(1, 12);
        for (int i = 0; i < edits; ++i) {
            switch (pick(0, 6)) {
            case 0: window(s); break;
            case 1: frame(s); break;
            case 2: run(s); break;
            case 3: scatter(s); break;
            case 4: text(s); break;
            case 5: corner(s); break;
            default: break;
            }
        }
        if (pick(0, 9) == 0) s = Screen{};
        s.cursor_visible = pick(0, 2) == 0;
        s.cursor_row = pick(1, screen_rows);
        s.cursor_col = pick(1, screen_cols + 1);
        return s;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    Cell random_look(unsigned char ch) {
        auto fg = static_cast<std::uint8_t>(pick(0, 15) + (pick(0, 5) == 0 ? 16 : 0));
        return Cell{ch, fg, static_cast<std::uint8_t>(pick(0, 7))};
    }
    void window(Screen& s) {
        int top = pick(1, screen_rows), left = pick(1, screen_cols);
        int bottom = pick(top, screen_rows), right = pick(left, screen_cols);
        Cell c = random_look(pick(0, 3) == 0 ? 0xB0 + pick(0, 2) : ' ');
        for (int r = top; r <= bottom; ++r)
            for (int col = left; col <= right; ++col) s.at(r, col) = c;
    }
    void frame(Screen& s) {
        int top = pick(1, screen_rows - 1), left = pick(1, screen_cols - 1);
        int bottom = pick(top + 1, screen_rows), right = pick(left + 1, screen_cols);
        bool dbl = pick(0, 1) == 1;
        Cell c = random_look(dbl ? 0xCD : 0xC4);
        for (int col = left; col <= right; ++col) {
            c.ch = dbl ? 0xCD : 0xC4;
            s.at(top, col) = c;
            s.at(bottom, col) = c;
        }
        for (int r = top; r <= bottom; ++r) {
            c.ch = dbl ? 0xBA : 0xB3;
            s.at(r, left) = c;
            s.at(r, right) = c;
        }
        s.at(top, left).ch = dbl ? 0xC9 : 0xDA;
        s.at(top, right).ch = dbl ? 0xBB : 0xBF;
        s.at(bottom, left).ch = dbl ? 0xC8 : 0xC0;
        s.at(bottom, right).ch = dbl ? 0xBC : 0xD9;
    }
    void run(Screen& s) {
        static constexpr unsigned char chars[] = {' ', '-', '=', 'x', 0xC4, 0xCD, 0xDB, 0xB1, 0xFA};
        int row = pick(1, screen_rows);
        int end = pick(0, 2) == 0 ? screen_cols - pick(0, 2) : pick(1, screen_cols);
        int start = pick(1, end);
        Cell c = random_look(chars[pick(0, sizeof chars - 1)]);
        for (int col = start; col <= end; ++col) s.at(row, col) = c;
    }
    void scatter(Screen& s) {
        for (int i = pick(1, 30); i > 0; --i)
            s.at(pick(1, screen_rows), pick(1, screen_cols)) = random_look(static_cast<unsigned char>(pick(0, 255)));
    }
    void text(Screen& s) {
        static const std::string words = "Ficheros Tabla Niveles Configuraci\xA2n Pulse INTRO \xA4 \xA0 a-z 0-9 ";
        int row = pick(1, screen_rows), col = pick(1, screen_cols);
        Cell c = random_look(' ');
        for (int n = pick(1, 60); n > 0 && col <= screen_cols; --n, ++col) {
            c.ch = static_cast<unsigned char>(words[static_cast<std::size_t>(pick(0, int(words.size()) - 1))]);
            s.at(row, col) = c;
        }
    }
    void corner(Screen& s) {
        s.at(screen_rows, screen_cols) = random_look(static_cast<unsigned char>(pick(0, 255)));
        s.at(screen_rows, screen_cols - 1) = random_look(static_cast<unsigned char>(pick(0, 255)));
    }

    std::mt19937 rng_;
};

struct Description {
    const char* name;     // shown in failures
    const char* term;     // terminfo entry
    bool utf8 = true;     // else an 8-bit set (its ASCII half only: see below)
    bool no_bce = false;  // the entry with bce taken away
    bool in_gnu_screen = false;
    bool terminfo_attributes = false;  // attributes through the entry's own strings, not combined SGR
};

terminfo::Caps caps_for(const Description& d) {
    std::optional<terminfo::Caps> caps = terminfo::caps_of(d.term);
    if (!caps) return {};
    if (d.no_bce) caps->bce = false;
    terminfo::adjust_for_multiplexer(*caps, d.in_gnu_screen, d.in_gnu_screen);
    if (d.terminfo_attributes) caps->ansi_sgr = false;
    return *caps;
}

// libvterm takes the upper half of an 8-bit set (GR) as ASCII (0xF1 shows as
// "q"), so an 8-bit terminal is replayed with a set of the ASCII half only:
// what it then checks is the switching to the line-drawing set and back.
GlyphTable glyphs_for(const Description& d, const terminfo::Caps& caps) {
    if (d.utf8) return utf8_glyphs();
    return eight_bit_glyphs([](char32_t cp) -> unsigned char { return cp < 0x80 ? static_cast<unsigned char>(cp) : 0; },
                            line_drawing_of(caps.acsc));
}

class FrameReplay : public ::testing::TestWithParam<Description> {};

TEST_P(FrameReplay, TheEmulatorShowsEveryScreenTheWriterWasGiven) {
    const Description& d = GetParam();
    terminfo::Caps caps = caps_for(d);
    ASSERT_FALSE(caps.cup.empty()) << d.term << ": no terminfo entry";
    FrameWriter writer(caps, glyphs_for(d, caps), d.utf8);
    Emulator emu(screen_rows, screen_cols, d.utf8);
    ScreenMaker maker(20261220);
    std::mt19937 sizes(7);
    std::string out;
    writer.take(out);
    Screen screen{};
    writer.resized(screen_rows, screen_cols, screen, out, false);
    emu.feed(out);
    int rows = screen_rows, cols = screen_cols;
    for (int round = 1; round <= 400; ++round) {
        screen = maker.next(screen);
        out.clear();
        int choice = std::uniform_int_distribution<int>(0, 19)(sizes);
        if (choice == 0 && (rows != 20 || cols != 60)) {
            // Smaller than 80 x 25: the request to enlarge the window shows.
            rows = 20;
            cols = 60;
            emu.resize(rows, cols);
            writer.resized(rows, cols, screen, out, true);
            emu.feed(out);
            std::string middle = emu.row_text(10, cols);
            EXPECT_NE(middle.find("Ampl"), std::string::npos) << d.name << " round " << round << ": " << middle;
            writer.update(maker.next(screen), out);  // nothing is drawn meanwhile
            continue;
        }
        if (choice <= 2 || rows != screen_rows || cols != screen_cols) {
            // Back to 80 x 25, or a larger window: everything is sent again.
            bool larger = choice == 2;
            rows = larger ? 30 : screen_rows;
            cols = larger ? 100 : screen_cols;
            emu.resize(rows, cols);
            writer.resized(rows, cols, screen, out, true);
        } else {
            writer.update(screen, out);
        }
        emu.feed(out);
        std::vector<std::string> wrong = differences(emu, writer, screen, d.utf8);
        ASSERT_TRUE(wrong.empty()) << d.name << " round " << round << " (" << rows << "x" << cols << "):\n  "
                                   << ::testing::PrintToString(wrong);
        ASSERT_EQ(emu.scrolled(), 0) << d.name << " round " << round << ": the screen scrolled";
        // Beyond the screen the window keeps the terminal's own background.
        int coloured = 0;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                if (r <= screen_rows && c <= screen_cols) continue;
                VTermScreenCell cell = emu.cell(r, c);
                coloured += !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
            }
        ASSERT_EQ(coloured, 0) << d.name << " round " << round << " (" << rows << "x" << cols
                               << "): cells outside the screen are coloured";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, FrameReplay,
    ::testing::Values(Description{"xterm_256color", "xterm-256color"}, Description{"xterm", "xterm"},
                      Description{"screen", "screen"}, Description{"tmux_256color", "tmux-256color"},
                      Description{"linux", "linux"}, Description{"vt220", "vt220"},
                      Description{"xterm_256color_without_bce", "xterm-256color", true, true},
                      Description{"xterm_256color_inside_gnu_screen", "xterm-256color", true, false, true},
                      Description{"ansi_auto_margins_without_xenl", "ansi"},
                      Description{"xterm_256color_8bit", "xterm-256color", false},
                      Description{"vt220_8bit", "vt220", false}, Description{"screen_8bit", "screen", false},
                      Description{"linux_8bit", "linux", false},
                      Description{"vt220_8bit_terminfo_attributes", "vt220", false, false, false, true},
                      Description{"xterm_terminfo_attributes", "xterm", true, false, false, true}),
    [](const ::testing::TestParamInfo<Description>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva
