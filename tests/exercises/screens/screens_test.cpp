// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "exercises/content/course.hpp"
#include "exercises/content/exam.hpp"
#include "records/key_history.hpp"
#include "records/key_stats.hpp"
#include "exercises/content/keyboard.hpp"
#include "exercises/screens/introduction.hpp"
#include "exercises/screens/keyboard_drawing.hpp"
#include "exercises/screens/lesson_menu.hpp"
#include "exercises/program/module.hpp"
#include "records/results.hpp"
#include "exercises/screens/results_screen.hpp"
#include "exercises/model/review.hpp"
#include "exercises/model/typing.hpp"
#include "exercises/screens/pieces.hpp"
#include "exercises/screens/statistics_screen.hpp"
#include "exercises/screens/typing_screens.hpp"
#include "exercises/content/words.hpp"
#include "runtime/base/text_format.hpp"
#include "records/course_settings.hpp"
#include "records/lesson_file.hpp"
#include "runtime/base/cp437.hpp"
#include "support/course_data.hpp"
#include "support/disk_files.hpp"
#include "support/harness.hpp"
#include "support/run_error.hpp"
#include "ui/primitives.hpp"

namespace korva::exercises {
namespace {

using testing::Harness;
using testing::read_file;
using testing::write_file;

// The last line names the last lesson passed, and INICIAR stands for none, so a level run on this
// disk begins at its first lesson.
constexpr const char* free_disk = "KORVA-TEX\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\nINICIAR\r\n";

std::string utf8(std::string_view cp437) { return cp437_to_utf8(cp437); }

// Nothing is put between the lines, because a line end is not a keystroke: the joined text is
// exactly what a student types.
std::string joined(std::span<const std::string_view> lines) {
    std::string all;
    for (std::string_view l : lines) all += l;
    return all;
}

// The first character goes alone, since it starts the clock. A wait after it sets the time of the
// whole lesson, as the rest are typed at once. The text must hold at least one character.
void type_text(Harness& h, const std::string& text, int seconds_after_first = 0) {
    h.backend.key(std::string(1, text[0]));
    if (seconds_after_first > 0) h.backend.idle(seconds_after_first);
    for (std::size_t i = 1; i < text.size(); ++i) h.backend.key(std::string(1, text[i]));
}

// ---- what any screen of the modules may hold ------------------------------

// Runs of cells that read as the UTF-8 bytes of a character code page 437 has
// (a source literal that missed the conversion: "├║" for "ú", "Γöé" for "│").
// Box drawing that merely happens to form a valid sequence ("═╗") decodes to
// characters outside code page 437 and is not taken for one.
std::vector<std::string> unconverted(const Screen& s) {
    // A row is taken as one string of bytes, so a sequence split between the end of a row and the
    // start of the next is not looked for.
    std::vector<std::string> found;
    for (int row = 1; row <= screen_rows; ++row) {
        std::string bytes;
        for (int col = 1; col <= screen_cols; ++col) bytes += static_cast<char>(s.at(row, col).ch);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Through unsigned char, since a plain char may be signed and would make the bytes
            // from 0x80 on negative, below every limit of the next line.
            auto lead = static_cast<unsigned char>(bytes[i]);
            // The length follows from the lead byte. Two-byte leads start at 0xC2, because 0xC0
            // and 0xC1 could only begin overlong forms, which are not valid UTF-8.
            std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
            // Bytes above 0xF4 would lead past the last Unicode character, and a sequence that
            // does not fit in the row cannot be judged.
            if (n == 0 || lead > 0xF4 || i + n > bytes.size()) continue;
            bool continuation = true;
            for (std::size_t k = 1; k < n; ++k)
                continuation &= (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
            if (!continuation) continue;
            std::size_t at = 0;
            std::string_view seq(bytes.data() + i, n);
            // The character decides. Bytes C3 BA decode to ú, which the code page has, so they are
            // reported. The corner pair CD BB decodes to U+037B, which it has not, and passes as
            // drawing.
            char32_t cp = utf8_next(seq, at);
            if (at == n && cp >= 0x80 && cp437_from_codepoint(cp) >= 0)
                found.push_back("row " + std::to_string(row) + ": " + utf8(seq));
        }
    }
    return found;
}

// Every double-line window on the screen closed: from each top-left corner
// the left side runs down to a bottom-left corner, the bottom edge to a
// bottom-right corner and the right side up to the top-right corner. Text on
// the top and bottom edges (titles) is allowed; a side crossed by text is not.
std::vector<std::string> broken_frames(const Screen& s) {
    // The double-line pieces of code page 437. A window drawn with single lines has none of these
    // corners and is not examined.
    constexpr unsigned char tl = 0xC9, tr = 0xBB, bl = 0xC8, br = 0xBC, side = 0xBA, edge = 0xCD;
    std::vector<std::string> broken;
    auto ch = [&](int r, int c) { return s.at(r, c).ch; };
    for (int row = 1; row <= screen_rows; ++row) {
        for (int col = 1; col <= screen_cols; ++col) {
            if (ch(row, col) != tl) continue;
            std::string where = "window at row " + std::to_string(row) + " col " + std::to_string(col);
            // Goes down while the left side is whole. Text written over the side ends the walk
            // early, on a cell that is not the bottom-left corner, and so the window is reported.
            int bottom = row + 1;
            while (bottom <= screen_rows && ch(bottom, col) == side) ++bottom;
            // The row is tested first: past the last row there is no cell to read.
            if (bottom > screen_rows || ch(bottom, col) != bl) {
                broken.push_back(where + ": left side");
                continue;
            }
            // The width is found along the bottom edge by looking for its corner and passing over
            // the rest, which is what lets a title stand in that edge.
            int right = col + 1;
            while (right <= screen_cols && ch(bottom, right) != br) ++right;
            if (right > screen_cols) {
                broken.push_back(where + ": no bottom-right corner");
                continue;
            }
            bool edges = ch(row, right) == tr;
            // The right side has no such freedom: between the corners each cell must be the side
            // piece, as this is where a line that is too long shows.
            for (int r = row + 1; r < bottom; ++r) edges &= ch(r, right) == side;
            // The top edge may carry a title, but must reach the corner.
            edges &= ch(row, right - 1) == edge || ch(row, right - 1) == ' ';
            if (!edges) broken.push_back(where + ": right side");
        }
    }
    return broken;
}

// One harness serves the whole test, so its screen, its count of beeps and the files on disk carry
// over from one run to the next. Tests that run a level again reset what they depend on.
struct Screens : ::testing::Test {
    Harness h;
    void SetUp() override { write_file("alumno.dat", free_disk); }
    // Runs `level` until the script ends and checks the screen it stopped on.
    void check(const std::string& what, int level) {
        SCOPED_TRACE(what);
        // The script must run out while the wanted screen waits for a key. A level that returns by
        // itself has gone past that screen, and the missing ScriptEnd makes the test fail.
        EXPECT_THROW(run_level_unguarded(h.st, level), ScriptEnd);
        std::vector<std::string> bad = unconverted(h.screen());
        for (const auto& b : bad) ADD_FAILURE() << "not code page 437: " << b;
        for (const auto& b : broken_frames(h.screen())) ADD_FAILURE() << b;
    }
    // Compares as many cells as the text has bytes, so accents must come converted to code page
    // 437.
    bool shows(int row, int col, std::string_view text) {
        return h.text(row, col, static_cast<int>(text.size())) == text;
    }
};

TEST(ScreenChecks, CatchUnconvertedTextAndCrossedFrames) {
    // The checks themselves: the faults they are for are found, box drawing is not.
    Harness h;
    h.con.move_cursor(2, 1);
    // Only the ú takes two bytes in this literal, so just one sequence is expected.
    h.con.print_text("Siguiente a la última");  // the raw UTF-8 bytes
    EXPECT_EQ(unconverted(h.screen()).size(), 1u);
    h.con.clear_screen();
    // The same signs converted, with the pair ═╗ side by side on purpose: it has the shape of a
    // UTF-8 sequence and must not be reported.
    h.con.print_text("═╗ ║ ╚═╝ última │"_cp);
    EXPECT_TRUE(unconverted(h.screen()).empty());
    draw_window(h.st, {.top = 3, .left = 3, .height = 2, .width = 10, .frame = FrameStyle::double_line});
    EXPECT_TRUE(broken_frames(h.screen()).empty());
    h.con.move_cursor(4, 5);
    // Seventeen characters from column 5 reach column 21, beyond the right side of a window that
    // starts at column 3 and is 10 wide. The left side stays whole, so there is one fault.
    h.con.print_text("one line too long");
    EXPECT_EQ(broken_frames(h.screen()).size(), 1u);
}

TEST_F(Screens, EveryScreenIsCodePage437AndStaysInsideItsFrames) {
    // Each case prepares the disk if it needs to and scripts the keys that lead to its screen. The
    // keys end there, so that screen is the one checked.
    struct Case {
        const char* what;
        int level;
        std::function<void(Harness&)> keys;
    };
    std::string lesson1 = joined(drill_lessons()[0].lines);
    std::string text(speed_texts(2)[0].text);
    const std::vector<Case> cases = {
        {"lesson menu after a passed lesson", 1,
         [](Harness&) { write_file("alumno.dat", "a\r\n\r\n\r\n\r\n\r\n\r\nLECCION03\r\n"); }},
        {"speed text menu", 2, [](Harness&) {}},
        {"introduction", 1, [](Harness& h) { h.backend.keys({key::enter}); }},
        {"drill", 1, [](Harness& h) { h.backend.keys({key::enter, key::enter, "a", "x"}); }},
        {"pause", 1, [](Harness& h) { h.backend.keys({key::enter, key::enter, "a", key::esc}); }},
        {"speed text", 3, [](Harness& h) { h.backend.keys({key::enter, "E"}); }},
        {"speed pause", 2, [](Harness& h) { h.backend.keys({key::enter, "E", key::esc}); }},
        {"drill results", 1,
         [&](Harness& h) {
             // The first Enter picks the lesson, the second leaves its introduction. Speed texts
             // have no introduction and start after one Enter.
             h.backend.keys({key::enter, key::enter});
             type_text(h, lesson1, 60);
         }},
        {"speed results with the chart", 2,
         [&](Harness& h) {
             h.backend.keys({key::enter});
             type_text(h, text, 60);
         }},
        {"statistics", 1,
         [](Harness& h) {
             write_file("TECLAS.INF", "");
             // In the menu of level 1 the last entry is the review and the one above it
             // Estadísticas, hence End and one step up.
             h.backend.keys({key::end, key::up, key::enter});
         }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("CURSO.INF");
        write_file("alumno.dat", free_disk);
        // Runs after the fresh disk is written, because the first case puts its own alumno.dat in
        // its place.
        c.keys(h);
        check(c.what, c.level);
    }
}

// Numbers written with a point, as a decimal ("0.33") or grouping thousands
// ("1.930"), and the old "P.P.M.": none on the modules' screens.
std::vector<std::string> point_numbers(const Screen& s) {
    // A row is added once for each number found in it and once more for the old unit, so the size
    // of the list counts faults, not rows.
    std::vector<std::string> found;
    for (int row = 1; row <= screen_rows; ++row) {
        std::string line;
        for (int col = 1; col <= screen_cols; ++col) line += static_cast<char>(s.at(row, col).ch);
        auto digit = [](char c) { return c >= '0' && c <= '9'; };
        // Starts at the second character and stops before the last, so that both neighbours of the
        // point exist. A point followed by º, as in "1.º", has no digit after it and passes.
        for (std::size_t i = 1; i + 1 < line.size(); ++i)
            if (line[i] == '.' && digit(line[i - 1]) && digit(line[i + 1]))
                found.push_back("row " + std::to_string(row) + ": " + utf8(line));
        if (line.find("P.P.M.") != std::string::npos) found.push_back("row " + std::to_string(row) + ": P.P.M.");
    }
    return found;
}

TEST_F(Screens, NoNumberIsWrittenWithAPointOnAnyScreen) {
    struct Case {
        const char* what;
        int level;
        std::function<void(Harness&)> keys;
    };
    {  // the check itself: the old forms are found, ordinals and times are not
        // A harness of its own, so that this trial text does not reach the screen of the cases
        // below.
        Harness plain;
        plain.con.move_cursor(2, 1);
        plain.con.print_text("0.33 (máximo 20)  netas 1.930  P.P.M. netas  1.º 2.ª  10:30  n.º 5"_cp);
        // Two numbers with a point, 0.33 and 1.930, and one P.P.M. make three, though all stand on
        // one row.
        EXPECT_EQ(point_numbers(plain.screen()).size(), 3u);
    }
    const std::string lesson1 = joined(drill_lessons()[0].lines);
    const std::string wrong(lesson1.size(), 'q');
    const std::string text(speed_texts(2)[0].text);
    const std::string exam(exam_texts()[0].text);
    // A speed text typed at about 1 930 keystrokes a minute, and one too slowly.
    auto speed = [&](Harness& h, int seconds) {
        // The callers give the whole time in seconds: size * 60 / 1930 for the fast run, so 965
        // characters would take 30 seconds, and a full hour for the slow one. At least one second
        // is kept, as a division may round down to 0.
        h.backend.keys({key::enter});
        type_text(h, text, std::max(1, seconds));
        h.backend.idle(1);
    };
    auto drill = [](Harness& h, const std::string& typed, int seconds) {
        h.backend.keys({key::enter, key::enter});
        type_text(h, typed, seconds);
    };
    const std::vector<Case> cases = {
        {"lesson menu, level 1", 1,
         [](Harness&) { write_file("alumno.dat", "a\r\n\r\n\r\n\r\n\r\n\r\nLECCION03\r\n"); }},
        {"lesson menu, level 2", 2, [](Harness&) {}},
        {"lesson menu, level 3", 3, [](Harness&) {}},
        {"introduction", 1, [](Harness& h) { h.backend.keys({key::enter}); }},
        {"pause", 1, [](Harness& h) { h.backend.keys({key::enter, key::enter, "a", key::esc}); }},
        {"drill results, passed", 1, [&](Harness& h) { drill(h, lesson1, 10); }},
        {"drill results, not passed", 1, [&](Harness& h) { drill(h, wrong, 60); }},
        {"speed results, passed", 2, [&](Harness& h) { speed(h, static_cast<int>(text.size()) * 60 / 1930); }},
        {"speed results, not passed", 2, [&](Harness& h) { speed(h, 3600); }},
        {"review results, passed", 1,
         [&](Harness& h) {
             h.backend.keys({key::end, key::enter, key::enter});
             std::string model;
             // Planned with the same empty history the program finds, since the files are removed
             // before each case. The plan comes out the same, so these are the lines shown to the
             // student.
             for (const std::string& l : plan_review({}, taught_through(0), drill_width, 0).lines) model += l;
             type_text(h, model, 10);
         }},
        {"review results, not passed", 1,
         [&](Harness& h) {
             h.backend.keys({key::end, key::enter, key::enter});
             std::string model;
             for (const std::string& l : plan_review({}, taught_through(0), drill_width, 0).lines) model += l;
             // The right length but one letter all along: the review reaches its end and fails on
             // errors.
             type_text(h, std::string(model.size(), 'q'), 60);
         }},
        {"examination results", 3,
         [&](Harness& h) {
             h.backend.keys({key::end, key::up, key::enter, "5"});
             // The wait of 301 seconds after the first key is one second more than the five
             // minutes chosen with the 5.
             type_text(h, exam.substr(0, 1200), 301);
         }},
        {"statistics", 1,
         [](Harness& h) {
             Files files;
             // The pairs are keystrokes and errors: 7 of 1930 is 0.36 %, shown as 0,4. The number
             // 1930 is there to prove that a count of four digits gets no point.
             write_key_stats(files, {{'a', {1930, 7}}, {'s', {12, 5}}}, 1_loc);
             h.backend.keys({key::end, key::up, key::enter});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What one case records would change the menu, the review or the figures of the next, so
        // the record, the statistics and the history are cleared each time.
        std::filesystem::remove("CURSO.INF");
        std::filesystem::remove("TECLAS.INF");
        std::filesystem::remove(key_history_file);
        write_file("alumno.dat", free_disk);
        c.keys(h);
        EXPECT_THROW(run_level_unguarded(h.st, c.level), ScriptEnd);
        for (const auto& b : point_numbers(h.screen())) ADD_FAILURE() << b;
    }
    // The figures themselves: a comma for decimals, no grouping under 10 000.
    EXPECT_EQ(h.text(17, 28, 19), "a     0,4 % de 1930") << utf8(h.text(17, 1, 80));
}

TEST_F(Screens, EveryLessonMenuEntryIsDrawnWhole) {
    // Each level's entries, the speed lessons with each of their texts' titles
    // (a repeated lesson is titled with the text it gives next).
    for (int level = 1; level <= 3; ++level) {
        // The lines of the course alone. The menu is called directly, not through a level, so no
        // file on the disk adds to them.
        const std::vector<MenuLine> base = menu_lines(level);
        // As many rounds as the lesson with the most texts needs: its own and its others. Each
        // round draws the titles a student meets on that repetition.
        std::size_t rounds = 1;
        for (const SpeedText& t : speed_texts(level)) rounds = std::max(rounds, t.others.size() + 1);
        for (std::size_t round = 0; round < rounds; ++round) {
            std::vector<MenuLine> lines = base;
            for (MenuLine& line : lines)
                for (const SpeedText& t : speed_texts(level))
                    if (line.name == t.name) line.title = std::string(speed_text_for(t, static_cast<int>(round)).title);
            // Esc closes the menu without a choice, and what it drew stays on the screen to be
            // read.
            h.backend.keys({key::esc});
            ASSERT_EQ(choose_lesson(h.st, level, lines, 0), std::nullopt);
            // The menu's rows: level 1 in two columns, the others in one, 14 at most.
            const std::size_t column = level == 1 ? (lines.size() + 1) / 2 : lines.size();
            const int rows = static_cast<int>(std::min<std::size_t>(column, 14));
            for (std::size_t i = 0; i < lines.size(); ++i) {
                SCOPED_TRACE("level " + std::to_string(level) + " entry " + std::to_string(i + 1) + ": " +
                             utf8(lines[i].title));
                // Entries run down and then across: with 14 rows, entry 15 is on row 6 again, 38
                // columns to the right. In a one-column level this reckoning holds for up to 14
                // entries.
                const int row = 6 + static_cast<int>(i) % rows, col = 4 + static_cast<int>(i) / rows * 38;
                EXPECT_EQ(h.text(row, col, 4), " " + two_digits(static_cast<long long>(i) + 1) + " ");
                // One cell more than the title is read. A title cut short differs in its last
                // letters, and one that runs into the next field differs in that blank.
                std::string drawn = h.text(row, col + 4, static_cast<int>(lines[i].title.size()) + 1);
                EXPECT_EQ(utf8(drawn), utf8(lines[i].title + " ")) << "the whole title, then a blank";
                if (lines[i].target) {
                    EXPECT_EQ(h.text(row, col + 44, 9), "objetivo ") << "the target after the title";
                }
            }
        }
    }
}

TEST_F(Screens, ThePauseLinesStandInsideThePauseWindow) {
    h.backend.keys({key::enter, key::enter, "a", key::esc});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    // The window's sides on every row of it, the longest line ending before the right one.
    int right = 0;
    // Overwritten at each side found, so it ends as the rightmost one on the row. Zero means there
    // was none, and the check below stops before using it.
    for (int col = 1; col <= screen_cols; ++col)
        if (h.cell(12, col).ch == 0xBA) right = col;
    ASSERT_GT(right, 0);
    // Reads only up to the cell before the border, so a line that ran over the side would not be
    // found whole.
    std::string line = h.text(13, 1, right - 1);
    EXPECT_NE(line.find("R  Repetir la lección desde el principio"_cp), std::string::npos);
    EXPECT_EQ(h.text(14, right, 1), "\xBA");
    EXPECT_EQ(h.text(14, right - 1, 1), " ") << "a blank between the text and the border";
}

// ---- the keyboard ---------------------------------------------------------

struct Drawn {
    int row, col;
};

// Where `text` first stands on rows `top`..`top + 8`.
Drawn find(const Harness& h, int top, std::string_view text) {
    // Nine rows hold the whole drawing: five rows of caps, two screen rows apart. On failure the
    // caller gets row 0, and a test that goes on to read cells should check it first.
    for (int row = top; row <= top + 8; ++row) {
        std::string line = h.text(row, 1, screen_cols);
        auto at = line.find(text);
        if (at != std::string::npos) return {row, static_cast<int>(at) + 1};
    }
    ADD_FAILURE() << "not drawn: " << utf8(text);
    return {0, 0};
}

TEST(KeyboardDrawing, TheIsoStaggerOfASpanishKeyboard) {
    Harness h;
    h.st.records.config.monitor_mode = "C";
    draw_keyboard(h.st, 10, {});
    // A letter is searched with a blank on each side, to tell its cap from the same letter inside
    // a name such as Tab. The column returned is that of the first blank.
    Drawn one = find(h, 10, "!1|"), q = find(h, 10, " Q "), a = find(h, 10, " A "), s = find(h, 10, " S ");
    Drawn z = find(h, 10, " Z "), iso = find(h, 10, "><");
    EXPECT_EQ(q.row, one.row + 2);
    // In figures: "!1|" starts at column 9 and " Q " at column 11, so 9 < 11 and 9 + 4 > 11. The
    // key 1 begins to the left of Q and still reaches over it.
    EXPECT_LT(one.col, q.col) << "1 stands up-left of Q";
    EXPECT_GT(one.col + 4, q.col) << "... over Q's left half";
    EXPECT_EQ(z.row, a.row + 2);
    // Here " A " starts at column 14, " Z " at 16 and " S " at 19, with the <> key at 12: the half
    // steps of a real keyboard.
    EXPECT_GT(z.col, a.col) << "Z between A and S";
    EXPECT_LT(z.col, s.col);
    EXPECT_EQ(iso.row, z.row);
    EXPECT_LT(iso.col, z.col) << "the <> key left of Z";
    for (std::string_view name : {"Tab", "Bloq Mayús", "Intro", "Retroceso", "AltGr"}) {
        std::string cp = utf8_to_cp437(name);
        EXPECT_NE(find(h, 10, cp).row, 0);
    }
    std::string bottom = h.text(z.row, 1, screen_cols);
    std::string shift = std::string("Mayús"_cp);
    // The first and the last place of the name on the row. With a single Shift both would be the
    // same, and the second check below would fail.
    auto left_shift = bottom.find(shift), right_shift = bottom.rfind(shift);
    EXPECT_LT(left_shift + 1, static_cast<std::size_t>(iso.col)) << "a Shift left of <>";
    EXPECT_GT(right_shift, left_shift) << "and one at the right end";
    // The space bar: a long run of cap-coloured blanks under the letters.
    for (int col = z.col + 5; col < z.col + 30; ++col) {
        const Cell& space = h.cell(z.row + 2, col);
        // Adding 0 turns the cell's values into int, to match the plain numbers and to be printed
        // as numbers when a check fails.
        EXPECT_EQ(std::pair(space.ch + 0, space.bg + 0), std::pair(' ' + 0, 7)) << "column " << col;
    }
}

TEST(KeyboardDrawing, TheAccentKeyHasItsOwnStandInExplainedUnderTheDrawing) {
    const KeyCap* acute = nullptr;
    for (const KeyCap& k : keyboard())
        if (k.role == KeyRole::dead_accent && k.row == 2) acute = &k;
    ASSERT_NE(acute, nullptr);
    for (const KeyCap& k : keyboard()) {
        // Compared by address to leave out the accent key itself. Caps without a label have
        // nothing to share.
        if (&k == acute || k.label.empty()) continue;
        for (char c : acute->label)
            EXPECT_EQ(k.label.find(c), std::string_view::npos) << "shared with " << utf8(k.label);
    }
    EXPECT_EQ(acute->label.find_first_of("'\""), std::string_view::npos) << "not an apostrophe or quote";
    EXPECT_NE(accent_key_legend().find(acute->label), std::string_view::npos) << "the legend names the stand-in";
    EXPECT_LE(accent_key_legend().size(), legend_width);
    Harness h;
    write_file("alumno.dat", free_disk);
    // The files and keys are set after the harness is made, as this test has no fixture to write
    // the disk for it.
    h.backend.keys({key::enter});  // the first lesson's introduction
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(h.text(22, 1, 80).find(accent_key_legend()) != std::string::npos) << utf8(h.text(22, 1, 80));
}

// The introduction names the finger of every key struck, the dead key's too,
// and the hint for the held key fits what the lesson's keys are.
TEST(Introduction, NamesTheDeadKeysFingerAndTheHeldKeysUse) {
    // These strings are converted where they are written, so they are compared with the cells
    // directly, and utf8 is only used for the messages.
    struct Case {
        std::string_view new_keys;
        std::string_view listed;  // shown in the finger table
        std::string_view hint;    // row 11
    } cases[] = {
        {"áéíóú"_cp, "meñique derecho:   acento"_cp, "Acentos: pulse y suelte la tecla del acento; después, la vocal."_cp},
        {"ü;:"_cp, "meñique derecho:   diéresis"_cp, "Acentos: pulse y suelte la tecla del acento; después, la vocal."_cp},
        {"¿?¡!"_cp, "meñique derecho:   ¿ ? ¡"_cp, "Mayús: manténgala con la otra mano y pulse la tecla con su dedo."_cp},
        {"YUIOPHJKLÑNM"_cp, "índice derecho:"_cp, "Mayúsculas: la tecla Mayús de la otra mano, y la letra con su dedo."_cp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.new_keys));
        Harness h;
        h.backend.keys({key::enter});
        // A made-up lesson: what matters is its list of new keys, from which the table and the
        // advice on row 11 are chosen.
        Exercise ex{"LECCION99", "Prueba", std::string(c.new_keys), {"asdf jklñ asdf jklñ"}, std::nullopt,
                    ExerciseKind::drill};
        EXPECT_TRUE(introduce(h.st, 1, ex));
        std::string table;
        for (int row = 7; row <= 10; ++row) table += h.text(row, 1, 80) + "\n";
        // The dead key is listed by what it does, "acento" or "diéresis", though the lesson names
        // only the vowels it helps to write.
        EXPECT_NE(table.find(std::string(c.listed)), std::string::npos) << utf8(table);
        EXPECT_EQ(h.text(11, 5, static_cast<int>(c.hint.size())), c.hint) << utf8(h.text(11, 1, 80));
    }
}

TEST(KeyboardDrawing, AltGrSignsAreTypedWithAltGrAndNamedSo) {
    // The key is named by the character it gives alone, since labels change with the drawing: [ is
    // on the key of the grave accent and ] on the one of +.
    struct Case {
        std::string_view ch;
        char key;  // the plain character of the key held with AltGr
    } cases[] = {{"@", '2'}, {"#", '3'}, {"|", '1'}, {"\\", static_cast<char>(cp437_from_codepoint(U'º'))},
                 {"[", '`'}, {"]", '+'}, {"}", static_cast<char>(cp437_from_codepoint(U'ç'))}, {"~", '4'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ch));
        // The signs are plain ASCII, the same byte in UTF-8 and in code page 437, so no conversion
        // is needed.
        auto strokes = strokes_for(c.ch[0]);
        ASSERT_EQ(strokes.size(), 1u);
        // Compared by address: the modifier must be the very cap that altgr_key gives, the one the
        // drawing lights further down.
        EXPECT_EQ(strokes[0].modifier, &altgr_key());
        EXPECT_EQ(strokes[0].key->plain, c.key);
        // Looking backwards from position 0 can only match there, so this asks whether the hint
        // begins with AltGr.
        EXPECT_EQ(fingering_of(c.ch[0]).rfind("AltGr + ", 0), 0u) << utf8(fingering_of(c.ch[0]));
    }
    // Kept out of the table because its key is dead and is better known by its role than by a
    // plain character. Held with AltGr it gives the sign in a single stroke.
    auto brace = strokes_for('{');
    ASSERT_EQ(brace.size(), 1u);
    EXPECT_EQ(brace[0].key->role, KeyRole::dead_accent) << "{ is AltGr with the accent key";
    EXPECT_EQ(altgr_key().finger, Finger::thumb);
    EXPECT_EQ(utf8(fingering_of('@')), "AltGr + 2 (anular izquierdo)");
    // The AltGr key lights with its sign.
    CapLooks lit = lit_for('@');
    EXPECT_TRUE(lit.count(&altgr_key()));
}

TEST(Fingering, EveryStrokeInOrderAndWithinItsLine) {
    struct Case {
        std::string_view ch;
        std::string_view want;
    } cases[] = {
        {"a", "a (meñique izquierdo)"},
        {" ", "espacio (pulgar)"},
        {"A", "Mayús derecha + A (meñique izquierdo)"},
        {"!", "Mayús derecha + 1 (meñique izquierdo)"},
        {"á", "acento (meñique derecho), suéltela, luego a (meñique izquierdo)"},
        {"ñ", "ñ (meñique derecho)"},
        {"ó", "acento (meñique derecho), suéltela, luego o (anular derecho)"},
        // Longer ones in short names, and the longest without "suelte".
        {"ü", "Mayús izq. + acento (meñique dcho.), suéltelas, luego u (índice dcho.)"},
        {"É", "acento (meñique dcho.), suéltela, luego Mayús dcha. + E (corazón/medio izq.)"},
        {"Ü", "Mayús izq. + acento (meñique dcho.), luego Mayús izq. + U (índice dcho.)"},
        {"ê", "Mayús izq. + acento grave (meñique dcho.), luego e (corazón/medio izq.)"},
    };
    for (const Case& c : cases) {
        std::string ch = utf8_to_cp437(c.ch);
        EXPECT_EQ(utf8(fingering_of(ch[0])), c.want);
    }
    // Every character of the course, its review words and every key: a hint that fits.
    std::set<char> all;
    for (const DrillLesson& l : drill_lessons())
        for (std::string_view line : l.lines) all.insert(line.begin(), line.end());
    for (int level : {2, 3})
        for (const SpeedText& t : speed_texts(level)) all.insert(t.text.begin(), t.text.end());
    for (std::string_view w : spanish_words()) all.insert(w.begin(), w.end());
    // The signs on the caps are added too, since a key may give some that no lesson asks for. A
    // zero stands for a state in which the key gives nothing.
    for (const KeyCap& k : keyboard())
        for (char c : {k.plain, k.shifted, k.altgr})
            if (c) all.insert(c);
    for (char c : all) {
        std::string hint = fingering_of(c);
        EXPECT_FALSE(hint.empty()) << "no hint for " << utf8(std::string(1, c));
        // The room is counted in cells, one byte each in code page 437. This is what forces the
        // shortened finger names of the longest hints above.
        EXPECT_LE(hint.size(), hint_width) << utf8(hint);
    }
}

// ---- the drill screen and the typing loop ---------------------------------

struct Drill : Screens {};

TEST_F(Drill, ABlankOrEnterEndsALineAndIsNoError) {
    const auto& lines = drill_lessons()[0].lines;
    std::string model = joined(lines);
    int beeps_before = 0;
    // The first pass types the lines with nothing between them. The second ends each but the last
    // with Enter or a blank in turn.
    for (bool with_enter : {false, true}) {
        std::filesystem::remove("CURSO.INF");
        write_file("alumno.dat", free_disk);
        h.backend.keys({key::enter, key::enter});
        h.backend.key(std::string(1, model[0]));
        h.backend.idle(60);
        bool first = true;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            // The first line starts at its second character, as the first was sent before the
            // wait.
            for (std::size_t i = first ? 1 : 0; i < lines[n].size(); ++i) h.backend.key(std::string(1, lines[n][i]));
            first = false;
            if (with_enter && n + 1 < lines.size()) h.backend.key(n % 2 ? " " : key::enter);
        }
        h.backend.key(key::esc);
        // Taken just before the run, because the harness keeps counting beeps from one pass to the
        // next.
        beeps_before = testing::beeps(h);
        run_level_unguarded(h.st, 1);
        std::vector<LessonRecord> r = read_lessons(read_file("CURSO.INF"));
        ASSERT_EQ(r.size(), 1u);
        // If a line end counted as a keystroke, the second pass would give one more for each line
        // but the last.
        EXPECT_EQ(r[0].keystrokes, static_cast<float>(model.size())) << "the line ends are not keystrokes";
        EXPECT_EQ(r[0].errors, 0.0f) << "with_enter " << with_enter;
    }
    EXPECT_EQ(testing::beeps(h), beeps_before) << "no refusal at a line end";
}

// A key's update redraws only what it changes (the typed cells, the caps
// whose look changes, the hint when its key does): after any number of keys
// the screen is the one a whole redraw gives (here the redraw after a pause).
TEST_F(Drill, EachKeysUpdateLeavesTheScreenAWholeRedrawGives) {
    const auto& lessons = drill_lessons();
    // Gives the place of the first lesson whose text passes the test, so the cases follow the
    // course if its lessons are moved. Lesson 0 is the answer when none does.
    auto first_with = [&](auto test) {
        for (std::size_t i = 0; i < lessons.size(); ++i)
            if (test(joined(lessons[i].lines))) return i;
        return std::size_t{0};
    };
    // Three kinds of stroke light different caps: a key alone, a capital with Shift, and @ with
    // AltGr.
    const std::size_t picks[] = {
        0,
        first_with([](const std::string& m) { return m.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != m.npos; }),
        first_with([](const std::string& m) { return m.find('@') != m.npos; }),
    };
    for (std::size_t pick : picks) {
        const std::string model = joined(lessons[pick].lines);
        // Naming the lesson before as the last one passed makes the wanted lesson the one the menu
        // offers, so a plain Enter opens it.
        const std::string last = pick == 0 ? "INICIAR" : std::string(lessons[pick - 1].name);
        // From the first key to four past the end of the first line, where the line just finished
        // moves up and the next takes its place.
        for (std::size_t typed : {std::size_t{1}, std::size_t{6}, std::size_t{23}, lessons[pick].lines[0].size() + 4}) {
            SCOPED_TRACE(std::string(lessons[pick].name) + ", " + std::to_string(typed) + " keys");
            // Two runs with the same keys, each with its own harness. Only the second goes through
            // the pause, which draws the whole screen again.
            auto run = [&](bool redraw) {
                Harness h;
                write_file("mecgraph.ser", testing::settings_file("C"));
                write_file("alumno.dat", "KORVA-TEX\r\n14\r\nSoria\r\n\r\n\r\nAPRENDIZAJE\r\n" + last + "\r\n");
                h.backend.keys({key::enter, key::enter});
                for (std::size_t i = 0; i < typed && i < model.size(); ++i)
                    h.backend.key(i % 7 == 3 ? std::string("x") : std::string(1, model[i]));  // some wrong keys
                if (redraw) h.backend.keys({key::esc, "C"});
                EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
                return h.screen();
            };
            const Screen updated = run(false);
            const Screen redrawn = run(true);
            // The line counter is compared as text first, for an easily read message. The loop
            // below then covers every cell, colours included, and stops at the first that differs.
            EXPECT_EQ(row_text(updated, 5, 5, 16), row_text(redrawn, 5, 5, 16));
            for (int r = 1; r <= screen_rows; ++r)
                for (int c = 1; c <= screen_cols; ++c)
                    ASSERT_EQ(updated.at(r, c), redrawn.at(r, c)) << "row " << r << " column " << c;
            // The cursor belongs to the screen too: a partial update could leave it where it last
            // wrote.
            EXPECT_EQ(std::pair(updated.cursor_row, updated.cursor_col), std::pair(redrawn.cursor_row, redrawn.cursor_col));
        }
    }
}

TEST_F(Drill, EnterWithinALineIsStillRefused) {
    // Enter comes after one letter, in the middle of the line. It must beep and leave the count of
    // keystrokes at 1.
    h.backend.keys({key::enter, key::enter, "a", key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_EQ(testing::beeps(h), 1);
    EXPECT_EQ(h.text(9, 5, 16), "Pulsaciones    1");
}

TEST_F(Drill, TheLastFinishedLineStaysAboveWithItsMarks) {
    const auto& lines = drill_lessons()[0].lines;
    std::string first(lines[0]);
    // Makes the third character wrong whatever it is: a q becomes w and anything else q. Lines
    // start at column 8, so the error is at column 10.
    first[2] = first[2] == 'q' ? 'w' : 'q';
    h.backend.keys({key::enter, key::enter});
    for (char c : first) h.backend.key(std::string(1, c));
    // The first key of the second line is what shows that the lesson has moved on: the finished
    // line is now on row 6 and the current one on row 7.
    h.backend.key(std::string(1, lines[1][0]));
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(5, 5, "Línea 2 de"_cp));
    EXPECT_EQ(h.text(6, 8, static_cast<int>(first.size())), first) << "the line as typed";
    EXPECT_EQ(h.text(7, 8, static_cast<int>(lines[1].size())), std::string(lines[1]));
    EXPECT_EQ(std::pair(h.cell(6, 10).fg + 0, h.cell(6, 10).bg + 0), std::pair(15, 4)) << "its error still marked";
    EXPECT_EQ(std::pair(h.cell(6, 8).fg + 0, h.cell(6, 8).bg + 0), std::pair(7, 1)) << "right keys dimmed";
}

TEST_F(Drill, TheClockStopsWhileTheWindowIsTooSmall) {
    std::string model = joined(drill_lessons()[0].lines);
    h.backend.keys({key::enter, key::enter});
    h.backend.key(std::string(1, model[0]));
    h.backend.idle(60);
    // The sixty seconds of waiting and these nine make 69, but the record must say one minute.
    h.backend.hidden(9);  // nine seconds of the enlarge-the-window request
    for (std::size_t i = 1; i < model.size(); ++i) h.backend.key(std::string(1, model[i]));
    h.backend.key(key::esc);
    run_level_unguarded(h.st, 1);
    std::vector<LessonRecord> r = read_lessons(read_file("CURSO.INF"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].lesson_time, "00:01:00");
}

TEST_F(Drill, NextKeyHintNamesTheCharacterAndItsStrokes) {
    h.backend.keys({key::enter, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    char first = drill_lessons()[0].lines[0][0];
    // No key has been typed yet, so the hint is that of the first character of the line.
    EXPECT_TRUE(shows(22, 3, "Siguiente: " + std::string(1, first)));
    EXPECT_TRUE(shows(23, 3, fingering_of(first)));
    EXPECT_NE(h.text(24, 1, 80).find("Fin de línea: espacio o INTRO"_cp), std::string::npos) << "the line end, said";
}

TEST_F(Drill, MonochromeMarksAndTheLitKeyAreDistinct) {
    write_file("mecgraph.ser", testing::settings_file("M"));
    h.backend.keys({key::enter, key::enter, "a", "x"});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    // Colour pairs as int, so that two looks can be compared and printed. On this monitor the
    // differences have to come from brightness or reversal, not hue.
    auto look = [&](int row, int col) { return std::pair(h.cell(row, col).fg + 0, h.cell(row, col).bg + 0); };
    // Row 8 is what was typed, from column 8 on: the a is right and the x wrong. Row 7 above it is
    // the model.
    EXPECT_NE(look(8, 8), look(8, 9)) << "a wrong key differs from a right one";
    EXPECT_NE(look(8, 9), look(7, 8)) << "... and from the model";
    // Two keys were typed, the wrong one included, so the third character is now due.
    char next = joined(drill_lessons()[0].lines)[2];
    // The lit cap of the next key against a plain one, both drawn from row 12.
    const KeyCap* cap = keys_for(next).back();
    std::string label(cap->label.substr(0, 1));
    // On this monitor the lit cap is also set between > and <, which makes it findable without
    // looking at colours. W serves as a cap that is not lit.
    Drawn lit = find(h, 12, ">" + label + " <");  // pointed at as well
    Drawn plain = find(h, 12, " W ");
    ASSERT_NE(lit.row, 0);
    EXPECT_NE(look(lit.row, lit.col + 1), look(plain.row, plain.col + 1)) << "the lit key stands out";
    EXPECT_NE(look(lit.row, lit.col + 1), look(8, 9)) << "and is not taken for an error mark";
}

TEST(KeyboardDrawing, TheMapLegendsLooksAreDistinctOnBothMonitors) {
    for (std::string mode : {"C", "M"}) {
        SCOPED_TRACE(mode);
        for (bool accuracy : {false, true}) {
            Harness h;
            h.st.records.config.monitor_mode = mode;
            draw_map_legend(h.st, 5, 1, accuracy);
            // A set keeps one of each look, so two samples that look alike leave it smaller than
            // the number of samples.
            std::set<std::pair<int, int>> looks;
            std::string row = h.text(5, 1, 80);
            int samples = 0;
            // The legend shows its looks on sample caps " A ". The search goes on one place after
            // each find and counts them as it goes.
            for (std::size_t at = row.find(" A "); at != std::string::npos; at = row.find(" A ", at + 1), ++samples) {
                // The find counts from 0 and points at the blank, so two more gives the column of
                // the letter.
                const Cell& c = h.cell(5, static_cast<int>(at) + 2);
                looks.insert({c.fg, c.bg});
            }
            EXPECT_EQ(samples, accuracy ? 4 : 3);
            EXPECT_EQ(static_cast<int>(looks.size()), samples) << "one look each";
            if (!accuracy) {
                // Grey on black is the look of ordinary text, and a sample with it would not be
                // seen as a mark.
                EXPECT_FALSE(looks.count({7, 0})) << "an error sample that looks like plain text";
            }
        }
    }
}

TEST_F(Drill, PastedTextIsNotTypedAndTheStudentIsTold) {
    std::string model = joined(drill_lessons()[0].lines);
    h.backend.keys({key::enter, key::enter, std::string(1, model[0])});
    // The pasted characters are the right ones for the lesson. If they were taken as keys the
    // count would rise, so a count of 1 proves they were refused as a paste and not as errors.
    h.backend.paste(model.substr(1, 30) + "\r");
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_EQ(h.text(9, 5, 16), "Pulsaciones    1") << "only the typed key";
    EXPECT_TRUE(shows(10, 5, std::string(paste_message)));
    EXPECT_EQ(testing::beeps(h), 0);
    // The next typed key goes on from where the typing was, and clears the note.
    h.backend.key(std::string(1, model[1]));
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
}

TEST_F(Screens, PastedTextInASpeedTextOrThePauseChoosesNothing) {
    std::string text(speed_texts(2)[0].text);
    h.backend.keys({key::enter, std::string(1, text[0])});
    // Forty correct characters again: the count on row 21 must stay at the single key typed.
    h.backend.paste(text.substr(1, 40));
    EXPECT_THROW(run_level_unguarded(h.st, 2), ScriptEnd);
    EXPECT_NE(h.text(21, 1, 80).find("Pulsaciones     1"), std::string::npos) << utf8(h.text(21, 1, 80));
    EXPECT_TRUE(shows(22, 2, std::string(paste_message)));

    h.backend.keys({key::enter, std::string(1, text[0]), key::esc});
    h.backend.paste("s");  // would leave without a word
    // After the paste is ignored, the typed c closes the pause and the next letter is counted.
    // Reaching 2 keystrokes is possible only if the lesson was not left.
    h.backend.keys({"c", std::string(1, text[1])});
    EXPECT_THROW(run_level_unguarded(h.st, 2), ScriptEnd);
    EXPECT_NE(h.text(21, 1, 80).find("Pulsaciones     2"), std::string::npos) << "still in the lesson";
}

// ---- verdicts -------------------------------------------------------------

TEST(Verdicts, ANetRateOfZeroNeverPassesAndTheCauseHasItsNumbers) {
    // Keystrokes, errors and milliseconds, with a penalty of 10 for each error. In one minute 149
    // x 10 = 1490 is more than the 1050 typed, and the net rate stops at 0 and does not go
    // negative.
    Results r = compute_results({1050, 149, 60000}, 10);  // 14.19 % errors, net 0
    ASSERT_EQ(r.net_rate, 0.0f);
    // The 14.19 % is under the limit of 20, so the percentage alone would pass it. Without a
    // target too, a net rate of 0 has to fail.
    EXPECT_EQ(judge(r, 20, std::nullopt), Verdict::penalty) << "under the error limit, yet not passed";
    EXPECT_EQ(judge(r, 20, 60.0f), Verdict::penalty);
    EXPECT_EQ(verdict_cause(r, Verdict::penalty, 10, 20, 60.0f),
              "149 errores x 10 = 1490 pulsaciones restadas; netas 0, objetivo 60");
    // The cause is written for the verdict given, here with a limit of 5 %, and is not judged
    // again from the results.
    EXPECT_EQ(utf8(verdict_cause(r, Verdict::too_many_errors, 10, 5, std::nullopt)),
              "14,19 % de errores, máximo 5 %");
    Results slow = compute_results({300, 0, 600000}, 10);  // 30 a minute, target 60
    // The gross rate of 30 already misses the target of 60, with no errors to blame, so the cause
    // is speed.
    EXPECT_EQ(judge(slow, 20, 60.0f), Verdict::too_slow);
    EXPECT_EQ(verdict_cause(slow, Verdict::too_slow, 10, 20, 60.0f), "brutas 30, netas 30, objetivo 60");
    // Over ten minutes the 3 errors take 30 keystrokes, 3 a minute: gross 70, net 67. Without them
    // the target of 68 would be met, so the verdict is the penalty.
    Results costly = compute_results({700, 3, 600000}, 10);  // gross 70, net 67; target 68
    EXPECT_EQ(judge(costly, 20, 68.0f), Verdict::penalty) << "fast enough: the errors made it fail";
    // A time of 0 gives no rate to work out. It must end in a verdict that is not passed.
    Results nothing = compute_results({1, 0, 0}, 10);
    EXPECT_NE(judge(nothing, 20, std::nullopt), Verdict::passed) << "no rate at all";
}

TEST(Verdicts, NumbersAsTheSpanishAcademyWritesThem) {
    // No point in four digits, a blank from five on, a decimal comma.
    const std::pair<long long, const char*> wholes[] = {
        {0, "0"}, {999, "999"}, {1930, "1930"}, {9999, "9999"}, {14900, "14 900"}, {1234567, "1 234 567"}, {-14900, "-14 900"}};
    // Four digits stay together and grouping starts at the fifth, counted from the right. A minus
    // sign is not part of the grouping.
    for (const auto& [v, text] : wholes) EXPECT_EQ(whole_text(v), text);
    // Two decimals after the comma, but none when the value is whole: 20 stays "20" and 12.5
    // becomes "12,50". The fraction .25 is exact in a float, so no rounding hides in that case.
    const std::pair<float, const char*> decimals[] = {
        {0.33f, "0,33"}, {20, "20"}, {12.5f, "12,50"}, {14900.25f, "14 900,25"}, {-0.5f, "-0,50"}};
    for (const auto& [v, text] : decimals) EXPECT_EQ(decimal_text(v), text);
}

// ---- results --------------------------------------------------------------

struct ResultsRun : Screens {
    // Typed as it stands, it is a lesson without errors. Tests make their own copy to put errors
    // in.
    std::string model = joined(drill_lessons()[0].lines);
    // The lesson typed, the results read for a moment, then `after`.
    void lesson_then(std::initializer_list<std::string> after, const std::string& typed = "") {
        h.backend.keys({key::enter, key::enter});
        type_text(h, typed.empty() ? model : typed, 60);
        h.backend.idle(1);
        h.backend.keys(after);
    }
};

TEST_F(ResultsRun, RRepeatsSGoesOnEscLeaves) {
    // R goes back to typing without the introduction, and the keys run out there. The repetition
    // has not been finished, so there is still one record.
    lesson_then({"r"});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(4, 5, " LECCION01 ")) << "the same lesson again";
    EXPECT_TRUE(shows(5, 5, "Línea 1 de"_cp)) << "straight to typing";
    EXPECT_EQ(read_lessons(read_file("CURSO.INF")).size(), 1u);

    // Passing the lesson moved the student on, so the disk is put back before the next key is
    // tried.
    std::filesystem::remove("CURSO.INF");
    write_file("alumno.dat", free_disk);
    lesson_then({"s"});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(4, 5, " LECCION02 ")) << "the next lesson's introduction";
    EXPECT_TRUE(shows(6, 5, "Teclas nuevas: "));

    std::filesystem::remove("CURSO.INF");
    write_file("alumno.dat", free_disk);
    lesson_then({key::esc});
    // No ScriptEnd is expected here: Esc ends the level, which returns with its script used up.
    run_level_unguarded(h.st, 1);
    EXPECT_TRUE(h.backend.script_done()) << "back to KORVA-TEX";
    EXPECT_EQ(read_lessons(read_file("CURSO.INF")).size(), 1u) << "nothing more recorded";
    // The results stay on the screen after leaving, so their help line can still be read.
    EXPECT_NE(h.text(24, 1, 80).find("R Repetir"), std::string::npos);
    EXPECT_NE(h.text(24, 1, 80).find("S Siguiente"), std::string::npos);
}

TEST_F(ResultsRun, LettersTypedOnPastTheLastKeyBeepAndDoNotChoose) {
    h.backend.keys({key::enter, key::enter});
    type_text(h, model, 60);
    // No wait here, as when a student types on without looking. The two letters and the blank are
    // refused with a beep each, and Esc still leaves.
    h.backend.keys({"s", "r", " ", key::esc});  // straight after the last key
    run_level_unguarded(h.st, 1);
    EXPECT_TRUE(h.backend.script_done());
    EXPECT_TRUE(shows(4, 12, " R E S U L T A D O S ")) << "Esc left from the results";
    EXPECT_EQ(testing::beeps(h), 3) << "each key heard, none taken";
    // Had the r been taken, the lesson would have begun again instead of ending.
    EXPECT_EQ(read_lessons(read_file("CURSO.INF")).size(), 1u) << "not repeated";
}

TEST_F(ResultsRun, AfterALessonNotPassedRComesFirstAndSAsksFirst) {
    // A row of one letter as long as the lesson: it gets to the end with too many errors to pass.
    const std::string wrong(model.size(), 'q');
    auto fresh = [&] {
        std::filesystem::remove("CURSO.INF");
        write_file("alumno.dat", free_disk);
    };
    // The help line is the sign of which state the results are in: the usual one, the question
    // before moving on, or the one that does not offer S.
    auto help = [&] { return h.text(24, 1, 79); };
    // S asks; N goes back to the results.
    lesson_then({"s"}, wrong);
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(12, 4, "REPETIR: demasiados errores"));
    // Padded to the 79 cells read, so that remains of a longer line before it would show.
    EXPECT_EQ(help(), fitted(std::string(move_on_question), 79));
    fresh();
    int beeps = testing::beeps(h);
    // S opens the question, x is no answer and beeps, and n goes back to the results. The beeps
    // are counted from before the run, as the harness adds them up.
    lesson_then({"s", "x", "n"}, wrong);
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_EQ(help(), fitted(std::string(results_help_unpassed), 79)) << "R first, then S that asks";
    EXPECT_TRUE(help().starts_with(" R Repetir"));
    EXPECT_EQ(testing::beeps(h) - beeps, 1) << "only S or N answers";
    // S, S: the next lesson, not passed; R repeats.
    fresh();
    // The second S confirms. The student sees the next lesson, but the disk still holds no passed
    // lesson.
    lesson_then({"s", "s"}, wrong);
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(4, 5, " LECCION02 "));
    EXPECT_EQ(read_file("alumno.dat"), free_disk);
    // A teacher forbids moving on unpassed: S is not offered and beeps.
    write_file(std::string(course_settings_file), "; ajustes\r\npasar_sin_superar = NO\r\n");
    fresh();
    beeps = testing::beeps(h);
    lesson_then({"s"}, wrong);
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(4, 12, " R E S U L T A D O S ")) << "still the results";
    EXPECT_EQ(help(), fitted(std::string(results_help_stay), 79));
    // With moving on forbidden S is just a wrong key: one beep, and no question.
    EXPECT_EQ(testing::beeps(h) - beeps, 1);
    fresh();
    lesson_then({"r"}, wrong);
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(4, 5, " LECCION01 ")) << "R still repeats";
    // A passed lesson still goes on at once.
    fresh();
    lesson_then({"s"});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(4, 5, " LECCION02 "));
    // Taken away so that the ban does not stay in the folder after this test.
    std::filesystem::remove(std::string(course_settings_file));
}

TEST_F(ResultsRun, AFailedOnErrorsLessonSaysSoWithItsNumbers) {
    // About one key in seven wrong: under the 20 % limit, but the penalty of 10 takes the net rate to 0.
    std::string typed = model;
    int errors = 0;
    // One key in seven is about 14 % of errors, but at 10 keystrokes each they cost more than was
    // typed: in 210 keystrokes, 30 errors take away 300.
    for (std::size_t i = 0; i < typed.size(); i += 7, ++errors) typed[i] = typed[i] == 'q' ? 'w' : 'q';
    lesson_then({key::esc}, typed);
    run_level_unguarded(h.st, 1);
    std::vector<LessonRecord> r = read_lessons(read_file("CURSO.INF"));
    ASSERT_EQ(r.size(), 1u);
    // These two are conditions for the rest: if the lesson's length ever broke them, the screen
    // would be right to give another cause.
    ASSERT_LE(r[0].error_percent, 20.0f);
    ASSERT_EQ(r[0].net_rate, 0.0f);
    EXPECT_TRUE(shows(12, 4, "REPETIR: demasiados errores"));
    // The line with the cause must speak of errors only. Naming speed would send the student to
    // practise the wrong thing.
    EXPECT_EQ(h.text(15, 3, 76).find("velocidad"), std::string::npos);
    EXPECT_TRUE(shows(15, 3, std::to_string(errors) + " errores x 10 = ")) << h.text(15, 1, 80);
    EXPECT_EQ(read_file("alumno.dat"), free_disk) << "not passed";
}

TEST_F(ResultsRun, ErrorsByFingerBesideTheKeyMapWithItsLegend) {
    // Every 'a' (left little finger) typed wrong.
    std::string typed = model;
    int wrong = 0;
    // Both steps belong to the if, joined by the comma: the letter is changed and the error
    // counted.
    for (char& c : typed)
        if (c == 'a') c = 's', ++wrong;
    lesson_then({key::esc}, typed);
    run_level_unguarded(h.st, 1);
    EXPECT_TRUE(shows(16, 62, "Errores por dedo"));
    // The left hand's errors and then the right hand's, five cells each. They are charged to the
    // finger of the key that was due, a, and not to the one struck.
    EXPECT_TRUE(shows(18, 62, std::string("meñique "_cp) + korva::right_aligned(wrong, 5) + "    0"))
        << utf8(h.text(18, 62, 19));
    for (int row = 16; row <= 22; ++row) EXPECT_EQ(h.text(row, 80, 1), " ") << "the table ends before the edge";
    EXPECT_TRUE(shows(22, 3, "Fallos: "));
    // The A cap on the key map in the colour of "4 o más".
    Drawn a = find(h, 17, " A ");
    ASSERT_NE(a.row, 0);
    EXPECT_EQ(std::pair(h.cell(a.row, a.col + 1).fg + 0, h.cell(a.row, a.col + 1).bg + 0), std::pair(15, 4));
    EXPECT_LT(a.col + 3, 62) << "the map leaves room for the table";
}

TEST_F(ResultsRun, ALineEndAfterTheLastLineIsNotAResultsKey) {
    // Students end lines with either key, so after the last line one may come out of habit. The
    // results must swallow it and not take it as the order to leave.
    for (const std::string& line_end : {std::string(key::enter), std::string(" ")}) {
        SCOPED_TRACE(line_end == " " ? "a blank" : "Enter");
        std::filesystem::remove("CURSO.INF");
        write_file("alumno.dat", free_disk);
        h.backend.keys({key::enter, key::enter});
        type_text(h, model, 60);
        h.backend.key(line_end);  // at once, as every line's end
        // The script runs out with the results still waiting, which is the proof that the line end
        // did not close them.
        EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd) << "the results stay";
        EXPECT_TRUE(shows(4, 12, " R E S U L T A D O S "));
        EXPECT_EQ(read_lessons(read_file("CURSO.INF")).size(), 1u);
        // Only that one key is the line end: Enter right after it leaves.
        std::filesystem::remove("CURSO.INF");
        write_file("alumno.dat", free_disk);
        h.backend.keys({key::enter, key::enter});
        type_text(h, model, 60);
        // Just one key is swallowed: the second leaves, even when both are Enter.
        h.backend.keys({line_end, key::enter});
        run_level_unguarded(h.st, 1);
        EXPECT_TRUE(h.backend.script_done()) << "back to KORVA-TEX";
    }
    // A speed text has no line end after its last key: Enter at once leaves as before.
    std::filesystem::remove("CURSO.INF");
    h.backend.keys({key::enter});
    type_text(h, std::string(speed_texts(2)[0].text), 60);
    h.backend.key(key::enter);
    run_level_unguarded(h.st, 2);
    EXPECT_TRUE(h.backend.script_done());
}

TEST(KeyTimes, TheTimeFromTheKeyBeforeForEachRightKey) {
    // The times given are in milliseconds. The first b comes 400 after its a, and the second a 200
    // after that.
    Typing t = typing_of_lines({"abab", "ba"}, false);
    t.type('a', 1000);  // the first key: no time before it
    t.type('b', 1400);
    t.type('a', 1600);
    t.type('x', 2600);  // wrong: not timed
    // The clock is moved on by the length of the pause, so the ten seconds are not charged to the
    // next key.
    t.shift_clock(10'000);  // a pause
    t.type('b', 12'900);  // the second line's first key: its wait includes reading the line
    t.type('a', 20'000);  // a wait beyond the cap
    // Of the three b due, one was typed as x and one opens the second line, which leaves a single
    // time.
    EXPECT_EQ(t.key_times().at('b').count, 1);
    EXPECT_EQ(t.key_times().at('b').total_ms, 400);
    EXPECT_EQ(t.key_times().at('a').count, 1) << "the first key and the long wait left out";
    EXPECT_EQ(t.key_times().at('a').total_ms, 200);
    std::map<char, KeyTime> times{{'a', {3, 900}}, {'b', {3, 1500}}, {'c', {2, 4000}}, {' ', {5, 1000}}};
    // At most two keys, from three samples on, the slowest first. The means are 500 for b, 300 for
    // a and 200 for the blank. The 2000 of c would win, but it has only two samples.
    EXPECT_EQ(slowest_keys(times, 2, 3), (std::vector<char>{'b', 'a'})) << "c has too few samples";
}

TEST_F(ResultsRun, TheLessonsSlowestKeysUnderTheKeyMap) {
    // Every key a second after the one before, each 'j' three seconds and each blank two: j is the slowest.
    h.backend.keys({key::enter, key::enter});
    for (char c : model) {
        // Only the order of the waits matters: j the longest, then the blank, then the rest. The
        // clock is moved before the key is sent, so the wait is charged to that key.
        h.backend.idle(c == 'j' ? 2 : c == ' ' ? 1 : 0);
        h.backend.key(std::string(1, c));
    }
    h.backend.key(key::esc);
    run_level_unguarded(h.st, 1);
    const std::string row = h.text(23, 1, 80);
    EXPECT_TRUE(shows(23, 3, std::string("Más lentas:  j "_cp))) << utf8(row);
    EXPECT_NE(row.find("espacio"), std::string::npos) << utf8(row);
    // Only whole keys: the row ends in a unit, before the edge.
    const std::size_t end = row.find_last_not_of(' ');
    EXPECT_EQ(row.substr(end - 1, 2), " s") << utf8(row);
    EXPECT_LE(end + 1, 78u);
}

TEST_F(ResultsRun, AConfusionShowsOnTheResultsInStatisticsAndIsDrilledInTheReview) {
    // Every ñ of lesson 1 typed as l.
    const char enye = "ñ"_cp[0];
    std::string typed = model;
    // Counted in the model, before the letters are replaced, to know how many confusions to
    // expect.
    const int enyes = static_cast<int>(std::count(model.begin(), model.end(), enye));
    ASSERT_GT(enyes, 1);
    std::replace(typed.begin(), typed.end(), enye, 'l');
    lesson_then({key::esc}, typed);
    run_level_unguarded(h.st, 1);
    // The errors are few enough for the lesson to pass, so confusions are shown and kept for
    // passed lessons too.
    EXPECT_TRUE(shows(12, 4, "LECCION SUPERADA"));
    EXPECT_TRUE(shows(16, 3, "Confusiones:  " + confusion_text({enye, 'l'}, enyes)))
        << utf8(h.text(16, 1, 60)) << " (" << utf8(confusion_text({enye, 'l'}, enyes)) << ")";
    const KeyHistory history = parse_key_history(read_file(key_history_file));
    // The header says 3 when confusions are stored. The lessons without errors of the next test
    // are stored under 2.
    EXPECT_EQ(read_file(key_history_file).substr(0, 10), "HISTORIA 3");
    // The pair is the character due and then the one typed, with its count. Swapped, it would be
    // another confusion.
    EXPECT_EQ(history.confusions, (Confusions{{{enye, 'l'}, enyes}}));
    // Estadísticas: over the course.
    h.backend.keys({key::end, key::up, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(20, 28, std::string("Confusiones"_cp)));
    EXPECT_TRUE(shows(21, 28, std::string("ñ→l "_cp) + std::to_string(enyes) + " ")) << utf8(h.text(21, 1, 80));
    EXPECT_TRUE(shows(22, 48, "   0\xC0")) << "the chart's axis whole";
    // The review drills ñ with l: words with both, or one of each side by side.
    const ReviewPlan plan = plan_review(history, taught_through(0), drill_width, 0);
    EXPECT_EQ(plan.pair, (std::string{enye, 'l'}));
    int beside = 0;
    for (const std::string& line : plan.lines) {
        std::vector<std::string> words;
        // Cuts the line at its blanks. The last word has none after it, so it ends with the line,
        // and the next start then lies past the end and stops the loop.
        for (std::size_t at = 0; at < line.size();) {
            std::size_t end = line.find(' ', at);
            if (end == std::string::npos) end = line.size();
            words.push_back(line.substr(at, end - at));
            at = end + 1;
        }
        auto has = [](const std::string& w, char c) { return w.find(c) != std::string::npos; };
        for (std::size_t i = 0; i < words.size(); ++i) {
            beside += has(words[i], enye) && has(words[i], 'l');
            // The first count takes a word with both letters, this one a word with ñ alone
            // followed by one with l. They exclude each other, so a word counts once at most. The
            // index is tested before the next word is read.
            beside += i + 1 < words.size() && has(words[i], enye) && !has(words[i], 'l') && has(words[i + 1], 'l');
        }
    }
    EXPECT_GE(beside, 6) << "the pair in turn with the weak keys";
    h.backend.keys({key::end, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(5, 42, std::string("Confusión: ñ → l"_cp))) << "the introduction names it";
    // One Enter more than in the run before, which stopped at the introduction: this one goes on
    // to the typing.
    h.backend.keys({key::end, key::enter, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_NE(h.text(7, 1, 80).find(plan.lines[0]), std::string::npos)
        << "the review typed is that plan: " << utf8(h.text(7, 1, 80));
}

// ---- statistics -----------------------------------------------------------

TEST_F(ResultsRun, TheCoursesSlowestKeysAreKeptAndShownInStatistics) {
    // No times yet (a fresh disk): the list says when keys will count.
    h.backend.keys({key::end, key::up, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(22, 3, std::string("Teclas más lentas"_cp)));
    EXPECT_TRUE(shows(23, 3, std::string("Ninguna todavía (cuentan con 20 o más)"_cp)))
        << utf8(h.text(23, 1, 80));
    // Lessons where every j waits twice as long as the other keys.
    auto slow_j_lesson = [&] {
        std::filesystem::remove("CURSO.INF");
        write_file("alumno.dat", free_disk);
        h.backend.keys({key::enter, key::enter});
        for (char c : model) {
            h.backend.idle(c == 'j' ? 2 : 1);
            // Every other key waits one second, so j has twice the mean of the rest.
            h.backend.key(std::string(1, c));
        }
        h.backend.idle(1);
        h.backend.keys({key::esc});
        run_level_unguarded(h.st, 1);
        EXPECT_EQ(read_file(key_history_file).substr(0, 10), "HISTORIA 2");
        return parse_key_history(read_file(key_history_file));
    };
    // Each j that is not a line's first key is timed.
    int js = 0;
    for (const std::string_view line : drill_lessons()[0].lines)
        for (std::size_t k = 1; k < line.size(); ++k) js += line[k] == 'j';
    // Below that number of samples the key would be left out of the list, and the checks that
    // follow would fail for a reason of the lesson and not of the program.
    ASSERT_GE(js, sure_key_samples) << "the first lesson gives j enough samples";
    KeyHistory first = slow_j_lesson();
    EXPECT_EQ(first.times.at('j').count, js);
    h.backend.keys({key::end, key::up, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(23, 3, "j " + mean_seconds(first.times.at('j')) + "  ")) << utf8(h.text(23, 1, 80));
    EXPECT_NE(h.text(23, 1, 80).find(std::string("esp. ") + mean_seconds(first.times.at(' '))), std::string::npos);
    // A second lesson adds to the course's sums: j stays the slowest.
    KeyHistory history = slow_j_lesson();
    const KeyTime j = history.times.at('j');
    // Twice the count of one lesson: the sums are kept over the course, not replaced.
    EXPECT_EQ(j.count, 2 * js);
    EXPECT_GT(j.total_ms, first.times.at('j').total_ms);
    for (const auto& [ch, kt] : history.times) {
        if (ch != 'j') {
            // The means compared without dividing: total over count for j must be more than one
            // and a half times that of the other key. With waits of 2 and 1 seconds, 2 > 1.5
            // leaves some margin.
            EXPECT_GT(j.total_ms * kt.count, 3 * kt.total_ms * j.count / 2) << "j slower than " << ch;
        }
    }
    h.backend.keys({key::end, key::up, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(23, 3, "j " + mean_seconds(j) + "  ")) << utf8(h.text(23, 1, 80));
    EXPECT_NE(mean_seconds(j), "0,00 s");
    // Keys with too few samples are left out, and a broken history shows none.
    KeyHistory few;
    few.keys['a'] = {};
    // On both sides of the limit of 20: a has 19 samples of one second, s has 20 of 0,20 seconds.
    // The slower key is left out and the faster one shown.
    few.times = {{'a', {19, 19'000}}, {'s', {20, 4'000}}};
    write_file(key_history_file, key_history_bytes(few));
    h.backend.keys({key::end, key::up, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_EQ(h.text(23, 3, 12), "s 0,20 s    ") << "a, slower, has 19 samples";
    // A header with nothing sound after it. Statistics must still open, as if no times had been
    // kept.
    write_file(key_history_file, "HISTORIA 2\r\n 8 \r\n");
    h.backend.keys({key::end, key::up, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 1), ScriptEnd);
    EXPECT_TRUE(shows(23, 3, std::string("Ninguna todavía"_cp)));
}

TEST_F(Screens, StatisticsShowTheWholeCourse) {
    Files files;
    // Keystrokes and errors of each key, chosen for its share: a 20 %, s 0,5 %, k 90 %, j 8 %, and
    // l missed each time but with only 4 samples.
    KeyStats stats{{'a', {200, 40}}, {'s', {200, 1}}, {'k', {10, 9}}, {'j', {100, 8}}, {'l', {4, 4}}};
    write_key_stats(files, stats, 1_loc);
    std::string records;
    const SpeedText& first = speed_texts(2)[0];
    // Three results of the same text, one column of the chart each. The drill added after them
    // belongs to level 1 and must not make a fourth.
    for (float net : {40.0f, 55.0f, 70.0f})
        records += lesson_record_bytes({"01-01-26", std::string(first.name), "00:05:00", 500, 5, 100, net, 1});
    records += lesson_record_bytes({"01-01-26", "LECCION01", "00:01:00", 200, 1, 200, 190, 0.5f});
    write_file("CURSO.INF", records);
    // In level 2 Estadísticas is the last entry, so End alone reaches it.
    h.backend.keys({key::end, key::enter});
    EXPECT_THROW(run_level_unguarded(h.st, 2), ScriptEnd);
    EXPECT_NE(h.text(4, 1, 80).find("E S T A D I S T I C A S"), std::string::npos);
    // One column on from the place found, as the search for a cap gives the blank before its
    // letter.
    auto look = [&](Drawn d) { return std::pair(h.cell(d.row, d.col + 1).fg + 0, h.cell(d.row, d.col + 1).bg + 0); };
    EXPECT_EQ(look(find(h, 5, " A ")), std::pair(15, 4)) << "20 % missed";
    EXPECT_EQ(look(find(h, 5, " S ")), std::pair(0, 3)) << "sure";
    EXPECT_EQ(look(find(h, 5, " J ")), std::pair(15, 5)) << "8 % missed";
    EXPECT_EQ(look(find(h, 5, " K ")), std::pair(15, 4)) << "from 5 samples on: 90 % missed";
    EXPECT_EQ(look(find(h, 5, " L ")), std::pair(0, 7)) << "4 samples say nothing: plain";
    // The keys missed most by their share, those of fewer than 20 samples in grey with their count.
    EXPECT_EQ(h.text(16, 28, 19), std::string("k    90,0 % de 10  ")) << "uncertain, yet shown";
    EXPECT_EQ(h.cell(16, 28).fg, 8);
    EXPECT_EQ(h.text(17, 28, 19), std::string("a    20,0 % de 200 "));
    EXPECT_EQ(h.cell(17, 28).fg, 7);
    EXPECT_TRUE(shows(18, 28, "j"));
    // Reads the 2000 cells of the screen in one go: l, missed 100 % of the times, must not be
    // listed anywhere with so few samples.
    EXPECT_EQ(h.text(1, 1, 80 * 25).find("l    100"), std::string::npos);
    // Errors per finger as a share of that finger's keystrokes: the left
    // little finger typed a (200), the right one nothing; the ring fingers
    // s (1 of 200) and l (4 of 4); the right middle finger k (9 of 10).
    EXPECT_TRUE(shows(17, 3, fitted("meñique"_cp, 8) + " 20,0 %      -")) << utf8(h.text(17, 1, 30));
    EXPECT_TRUE(shows(18, 3, fitted("anular"_cp, 8) + "  0,5 %  100 %")) << utf8(h.text(18, 1, 30));
    EXPECT_TRUE(shows(19, 3, fitted("medio"_cp, 8) + "      - 90,0 %")) << utf8(h.text(19, 1, 30));
    // The headings stand apart.
    EXPECT_TRUE(shows(15, 28, std::string("Teclas más falladas     "_cp)));
    EXPECT_TRUE(shows(15, 53, "Netas/min de este nivel"));
    // The chart: three columns of this level's text, the drill left out, the target marked.
    std::string chart;
    for (int row = 16; row <= 21; ++row) chart += h.text(row, 53, 4);
    // The target crosses each column as a line, alone (\xC4) or over a bar (\xD8). Both are
    // counted, since which one appears depends on the height of the bar.
    EXPECT_EQ(std::count(chart.begin(), chart.end(), '\xC4') + std::count(chart.begin(), chart.end(), '\xD8'), 3)
        << "a target mark in each of the three columns";
    // The next column of the chart is empty, so the lesson of the other level was not drawn.
    EXPECT_EQ(h.text(16, 56, 1), " ") << "no fourth column";
}

}  // namespace
}  // namespace korva::exercises
