// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/terminal/charset.hpp"
#include "runtime/terminal/frame_writer.hpp"
#include "runtime/terminal/terminfo.hpp"
#include "support/terminfo_caps.hpp"

namespace korva {
namespace {

terminfo::Caps caps(const char* term) {
    std::optional<terminfo::Caps> c = terminfo::caps_of(term);
    EXPECT_TRUE(c.has_value()) << term;
    return c.value_or(terminfo::Caps{});
}

unsigned char latin1(char32_t cp) {
    return cp < 0x100 && (cp < 0x80 || cp >= 0xA0) ? static_cast<unsigned char>(cp) : 0;
}

// A writer that has drawn `first` in an 80 x 25 window; its output so far is dropped.
struct Drawn {
    FrameWriter writer;
    Screen screen;
    Drawn(terminfo::Caps c, GlyphTable glyphs, bool utf8, const Screen& first = Screen{})
        : writer(std::move(c), std::move(glyphs), utf8), screen(first) {
        std::string out;
        writer.take(out);
        writer.resized(screen_rows, screen_cols, screen, out, false);
    }
    explicit Drawn(const char* term, const Screen& first = Screen{}) : Drawn(caps(term), utf8_glyphs(), true, first) {}
    // The bytes that change the cells given.
    std::string change(std::initializer_list<std::pair<std::pair<int, int>, Cell>> cells) {
        for (const auto& [at, cell] : cells) screen.at(at.first, at.second) = cell;
        std::string out;
        writer.update(screen, out);
        return out;
    }
};

TEST(FrameWriter, SgrChangesOnlyWhatDiffersAndTheCursorIsTracked) {
    Drawn d("xterm-256color");
    // From the plain 7 on 0 the first cell sets both colours; the next ones
    // only what changes; a neighbour needs no move at all.
    EXPECT_EQ(d.change({{{5, 10}, Cell{'x', 14, 1}}}), "\x1b[5;10H\x1b[93;44mx");
    EXPECT_EQ(d.change({{{5, 11}, Cell{'y', 14, 1}}}), "y");
    EXPECT_EQ(d.change({{{5, 12}, Cell{'z', 14 + 16, 1}}}), "\x1b[5mz");
    EXPECT_EQ(d.change({{{5, 13}, Cell{'w', 7, 0}}}), "\x1b[0;37;40mw");  // a reset is shorter than undoing blink
    // Back over one unchanged cell: written again (one byte) instead of a move.
    EXPECT_EQ(d.change({{{5, 15}, Cell{'v', 7, 0}}}), " v");
    // A row below, the column kept: a line feed.
    EXPECT_EQ(d.change({{{6, 16}, Cell{'u', 7, 0}}}), "\nu");
    EXPECT_EQ(d.change({}), "");
}

TEST(FrameWriter, BrightColoursOnAnEightColourTerminalAreBold) {
    Drawn d("xterm");
    EXPECT_EQ(d.change({{{1, 1}, Cell{'a', 12, 1}}}), "\x1b[1;31;44ma");  // light red: bold red
    EXPECT_EQ(d.change({{{1, 2}, Cell{'b', 4, 1}}}), "\x1b[22mb");           // red: bold off
    EXPECT_EQ(d.change({{{1, 3}, Cell{'c', 15, 0}}}), "\x1b[1;37;40mc");     // white: bold light grey
    Drawn sixteen("xterm-256color");
    EXPECT_EQ(sixteen.change({{{1, 1}, Cell{'a', 12, 1}}}), "\x1b[91;44ma");
}

// The moves of the common form are filled by the writer itself; the same
// capabilities in another form (here with padding, which terminfo drops) go
// through terminfo. Either way the same bytes, for moves of every kind.
TEST(FrameWriter, MovesFilledByTheWriterAreThoseTerminfoFills) {
    terminfo::Caps plain = caps("xterm-256color");
    terminfo::Caps padded = plain;
    for (std::string* cap : {&padded.cud, &padded.cuu, &padded.cuf, &padded.cub, &padded.hpa, &padded.vpa}) {
        ASSERT_FALSE(cap->empty());
        *cap += "$<2>";
    }
    Drawn a(plain, utf8_glyphs(), true);
    Drawn b(padded, utf8_glyphs(), true);
    // Down, up, right and left by several cells, and to far rows and columns.
    const std::pair<int, int> places[] = {{1, 40}, {9, 40}, {9, 3}, {2, 3}, {2, 77}, {20, 12}, {5, 12},
                                          {5, 60}, {24, 1}, {13, 79}, {13, 2}, {25, 41}, {3, 41}};
    int n = 0;
    for (auto [row, col] : places) {
        Cell c{static_cast<unsigned char>('a' + n++ % 26), 7, 1};
        std::string sent = a.change({{{row, col}, c}});
        EXPECT_EQ(b.change({{{row, col}, c}}), sent) << row << "," << col;
        EXPECT_NE(sent.find(c.ch), std::string::npos) << sent;
    }
}

// Two codes that are sent as the same bytes look the same: a change from one
// to the other sends nothing, for short glyphs and for long ones alike.
TEST(FrameWriter, CodesOfTheSameBytesNeedNoUpdate) {
    GlyphTable glyphs = utf8_glyphs();
    glyphs[1].bytes = glyphs[2].bytes = "\xF0\x9F\x98\x80";  // four bytes each
    glyphs[3].bytes = "\xF0\x9F\x98\x81";
    glyphs[4].bytes = glyphs[5].bytes = "*";
    Screen first{};
    first.at(4, 4) = Cell{1, 7, 0};
    first.at(4, 6) = Cell{4, 7, 0};
    Drawn d(caps("xterm-256color"), glyphs, true, first);
    EXPECT_EQ(d.change({{{4, 4}, Cell{2, 7, 0}}, {{4, 6}, Cell{5, 7, 0}}}), "");
    // (The cursor stands after column 6: back three cells, then the blank between written again.)
    EXPECT_EQ(d.change({{{4, 4}, Cell{3, 7, 0}}}), "\b\b\b\xF0\x9F\x98\x81");
    EXPECT_EQ(d.change({{{4, 6}, Cell{5, 7, 1}}}), " \x1b[44m*");  // the same glyph in another colour
}

TEST(FrameWriter, TheCursorIsShownAtItsPlaceOrHidden) {
    Drawn d("xterm-256color");
    d.screen.cursor_visible = true;
    d.screen.cursor_row = 3;
    d.screen.cursor_col = 81;  // past the end of the row: shown on the last column
    std::string out;
    d.writer.update(d.screen, out);
    EXPECT_EQ(out, "\x1b[3;80H\x1b[?12l\x1b[?25h");
    out.clear();
    d.writer.update(d.screen, out);
    EXPECT_EQ(out, "");
    d.screen.cursor_visible = false;
    out.clear();
    d.writer.update(d.screen, out);
    EXPECT_EQ(out, "\x1b[?25l");
}

TEST(FrameWriter, RepeatsOnlyAPlainAsciiCharacterAndNeverToTheNextToLastColumn) {
    struct Case {
        const char* term;
        unsigned char ch;
        int from, to;       // the run on row 2
        const char* bytes;  // what it is sent as
    };
    // (The cursor stands at the top-left: a line feed and a move right reach row 2.)
    const Case cases[] = {
        {"xterm-256color", ' ', 11, 30, "\n\x1b[10C\x1b[44m \x1b[19b"},
        {"xterm-256color", '=', 11, 30, "\n\x1b[10C\x1b[44m=\x1b[19b"},
        {"xterm-256color", '=', 61, 79, "\n\x1b[60C\x1b[44m=\x1b[17b="},  // stops one short of column 79
        {"xterm-256color", '=', 61, 80, "\n\x1b[60C\x1b[44m=\x1b[19b"},   // to the last column is fine
        {"xterm-256color", 0xC4, 11, 14, "\n\x1b[10C\x1b[44m────"},       // line drawing: written out
        {"screen", '=', 11, 30, "\x1b[2;11H\x1b[44m===================="},  // no rep; no bce: the cursor is elsewhere
    };
    for (const Case& c : cases) {
        Drawn d(c.term);
        for (int col = c.from; col <= c.to; ++col) d.screen.at(2, col) = Cell{c.ch, 7, 1};
        std::string out;
        d.writer.update(d.screen, out);
        EXPECT_EQ(out, c.bytes) << c.term << " code " << int(c.ch) << " columns " << c.from << "-" << c.to;
    }
    // Inside GNU screen, which drops every REP, none is sent.
    terminfo::Caps inside = caps("xterm-256color");
    terminfo::adjust_for_multiplexer(inside, false, true);
    Drawn d(inside, utf8_glyphs(), true);
    for (int col = 11; col <= 30; ++col) d.screen.at(2, col) = Cell{' ', 7, 1};
    std::string out;
    d.writer.update(d.screen, out);
    EXPECT_EQ(out.find('b'), std::string::npos) << out;
}

TEST(FrameWriter, InsideAMultiplexerAClearDoesNotStandForColouredCells) {
    Screen blue{};
    for (Cell& c : blue.cells) c = Cell{' ', 7, 1};
    std::string sgr0 = caps("xterm-256color").sgr0;
    for (auto [tmux, gnu_screen] : {std::pair{true, false}, std::pair{false, true}}) {
        terminfo::Caps c = caps("xterm-256color");
        terminfo::adjust_for_multiplexer(c, tmux, gnu_screen);
        FrameWriter writer(c, utf8_glyphs(), true);
        std::string out;
        writer.resized(screen_rows, screen_cols, blue, out, false);
        // Cleared in the terminal's own colours, then every blue cell written.
        std::size_t clear = out.find(c.clear);
        ASSERT_NE(clear, std::string::npos);
        EXPECT_EQ(out.substr(clear - sgr0.size(), sgr0.size()), sgr0);
        EXPECT_NE(out.find("44m", clear), std::string::npos);
        EXPECT_EQ(out.find("44m"), out.find("44m", clear));
    }
    // Outside, a terminal with bce is cleared in blue and no blank is written.
    FrameWriter writer(caps("xterm-256color"), utf8_glyphs(), true);
    std::string out;
    writer.resized(screen_rows, screen_cols, blue, out, false);
    EXPECT_EQ(out, "\x1b[?25l\x1b[0;37;44m\x1b[H\x1b[2J");
}

TEST(FrameWriter, AfterAResizeEveryCellIsSentAgain) {
    Screen s{};
    s.at(2, 61) = Cell{' ', 7, 1};
    Drawn d("xterm-256color", s);
    std::string out;
    d.writer.resized(20, 60, d.screen, out, true);
    EXPECT_NE(out.find("Ampl"), std::string::npos);
    EXPECT_TRUE(d.writer.too_small());
    out.clear();
    d.writer.update(d.screen, out);
    EXPECT_EQ(out, "") << "nothing is drawn while the window is too small";
    d.writer.resized(25, 80, d.screen, out, true);
    // The blanks the clear already made are written too: the whole screen.
    int blanks = 0;
    for (char ch : out) blanks += ch == ' ';
    EXPECT_GE(blanks, 2);
    EXPECT_NE(out.find("\x1b[44m"), std::string::npos);
    EXPECT_NE(out.find("b"), std::string::npos) << "the rows of blanks go out as repeats";
}

TEST(FrameWriter, TheLineDrawingSetIsSwitchedOnAndOffAndAfterAReset) {
    terminfo::Caps c = caps("vt220");
    GlyphTable glyphs = eight_bit_glyphs(latin1, line_drawing_of(c.acsc));
    Drawn d(c, glyphs, false);
    // a, then line drawing, then a Latin-1 letter.
    EXPECT_EQ(d.change({{{1, 1}, Cell{'a', 7, 0}}, {{1, 2}, Cell{0xC4, 7, 0}}, {{1, 3}, Cell{0xA4, 7, 0}}}),
              "\x1b[Ha\x1b(0q\x1b(B\xF1");
    // A blank needs no switch back.
    EXPECT_EQ(d.change({{{2, 1}, Cell{0xC4, 7, 0}}, {{2, 2}, Cell{' ', 7, 0}}, {{2, 3}, Cell{0xB3, 7, 0}}}),
              "\n\r\x1b(0q x");
    // A terminal spoken to through its own attribute strings: its sgr0 also
    // leaves the line-drawing set, which is then chosen again.
    terminfo::Caps plain = c;
    plain.ansi_sgr = false;
    Drawn p(plain, glyphs, false);
    EXPECT_EQ(p.change({{{1, 1}, Cell{0xC4, 15, 0}}, {{1, 2}, Cell{0xC4, 7, 0}}}),
              "\x1b[H\x1b[1m\x1b(0q\x1b[m\x1b(B\x1b(0q");
}

TEST(FrameWriter, AfterTheLastColumnOnlyWhatTheTerminalMakesCertainIsUsed) {
    // xterm holds the cursor on the last column (xenl): the row is certain,
    // so a carriage return and a line feed reach the next row.
    Drawn held("xterm-256color");
    EXPECT_EQ(held.change({{{3, 80}, Cell{'x', 7, 0}}, {{4, 1}, Cell{'y', 7, 0}}}), "\x1b[3;80Hx\n\ry");
    // A terminal that wraps at once (am, no xenl): nothing is certain, an absolute move.
    Drawn wraps("ansi");
    std::string out = wraps.change({{{3, 80}, Cell{'x', 7, 0}}, {{4, 1}, Cell{'y', 7, 0}}});
    EXPECT_EQ(out.substr(out.find('x')), "x\x1b[4Hy");
    // In a window wider than 80 columns nothing wraps: the cursor moves on.
    FrameWriter wide(caps("xterm-256color"), utf8_glyphs(), true);
    Screen s{};
    out.clear();
    wide.resized(30, 100, s, out, false);
    s.at(3, 80) = Cell{'x', 7, 0};
    out.clear();
    wide.update(s, out);
    s.at(3, 80) = Cell{'x', 7, 0};
    s.at(4, 1) = Cell{'y', 7, 0};
    out.clear();
    wide.update(s, out);
    EXPECT_EQ(out, "\n\ry") << "from column 81 of row 3";
}

TEST(FrameWriter, TheCornerOfATerminalThatWrapsAtOnceIsWrittenByInsertion) {
    Drawn d("ansi");  // am without xenl, and ich; the first frame left the cursor in the corner
    EXPECT_EQ(d.change({{{25, 80}, Cell{'Z', 7, 0}}}), "\x1b[DZ\x1b[D\x1b[1@ ");
    // A terminal that wraps later writes it directly.
    Drawn x("xterm-256color");
    EXPECT_EQ(x.change({{{25, 80}, Cell{'Z', 7, 0}}}), "\x1b[25;80HZ");
}

TEST(FrameWriterLooks, WithoutColoursTheDrillMarksAndTheChosenTitleEachHaveALookOfTheirOwn) {
    FrameWriter writer(caps("vt220"), utf8_glyphs(), true);
    ASSERT_EQ(writer.colours(), FrameWriter::Colours::none);
    struct Mark {
        const char* what;
        Cell cell;
        Attrs look;
    };
    const Mark marks[] = {
        {"a correct key (15 on 1)", Cell{'a', 15, 1}, Attrs{-1, -1, true, false, false, false}},
        {"a wrong key (15 on 4)", Cell{'a', 15, 4}, Attrs{-1, -1, true, false, true, true}},
        {"the lit next key (15 on 2)", Cell{'a', 15, 2}, Attrs{-1, -1, true, false, false, true}},
        {"the chosen title (0 on 15)", Cell{'F', 0, 15}, Attrs{-1, -1, false, false, true, false}},
    };
    for (const Mark& m : marks) EXPECT_EQ(writer.attrs_of(m.cell), m.look) << m.what;
    for (const Mark& a : marks)
        for (const Mark& b : marks)
            if (&a != &b) {
                EXPECT_NE(writer.attrs_of(a.cell), writer.attrs_of(b.cell)) << a.what << " / " << b.what;
            }
    // The other titles (14 on 1, the letter 11 on 1) and a key cap (0 on 7).
    EXPECT_EQ(writer.attrs_of(Cell{'F', 14, 1}), (Attrs{-1, -1, true, false, false, false}));
    EXPECT_EQ(writer.attrs_of(Cell{' ', 0, 7}), (Attrs{-1, -1, false, false, true, false}));
    // Blinking prompts blink.
    EXPECT_TRUE(writer.attrs_of(Cell{'P', 31, 1}).blink);
    // What the terminal cannot show is left out.
    terminfo::Caps bare = caps("vt220");
    bare.smul.clear();
    FrameWriter without(bare, utf8_glyphs(), true);
    EXPECT_EQ(without.attrs_of(Cell{'a', 15, 4}), (Attrs{-1, -1, true, false, true, false}));
}

TEST(Charset, LineDrawingAndStandInsForAnEightBitSet) {
    AcsMap xterm = line_drawing_of(caps("xterm-256color").acsc);
    AcsMap linux_console = line_drawing_of(caps("linux").acsc);
    EXPECT_EQ(xterm['q'], 'q');
    // The arrows and the block some entries add are not taken.
    for (char letter : {'+', ',', '-', '.', '0'}) EXPECT_EQ(linux_console[static_cast<unsigned char>(letter)], 0);
    GlyphTable glyphs = eight_bit_glyphs(latin1, linux_console);
    struct Case {
        int code;
        Glyph glyph;
    };
    const Case cases[] = {
        {164, {"\xF1", false, false}},  // ñ: the set has it
        {196, {"q", true, false}},      // ─
        {205, {"q", true, false}},      // ═ drawn single
        {177, {"a", true, false}},      // ▒
        {219, {"#", false, false}},     // █: a stand-in, though the entry offers one
        {26, {">", false, false}},      // →
        {24, {"^", false, false}},      // ↑
        {0, {" ", false, true}},
        {255, {" ", false, true}},
        {'A', {"A", false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(glyphs[c.code], c.glyph) << "code " << c.code;
    EXPECT_EQ(utf8_glyphs()[196].bytes, "─");
}

}  // namespace
}  // namespace korva
