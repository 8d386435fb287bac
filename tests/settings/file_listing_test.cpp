// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/base/cp437.hpp"
#include "support/harness.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::refusal;
using testing::shows;
using testing::write_file;


// The listing file with lines "L1", "L2", ... "Ln".
void write_listing(int lines) {
    // Each line carries its own number, so a test can tell from the screen which lines of the file
    // were read; 0 makes an empty file.
    std::string bytes;
    for (int n = 1; n <= lines; ++n) bytes += "L" + std::to_string(n) + "\r\n";
    write_file("ascii", bytes);
}

// From the main menu: Left opens the Files menu, "l" the file listing; then `keys`.
Harness::Stop run_listing(Harness& h, std::initializer_list<std::string> keys) {
    h.backend.keys({key::left, "l"});
    h.backend.keys(keys);
    return h.run(Place::enter_main_menu);
}

// A page key: any key at all.
void page_keys(Harness& h, int count) {
    // Esc takes turns with "x" to show that it turns the page like another key and doesn't break
    // off the listing.
    for (int i = 0; i < count; ++i) h.backend.key(i % 2 ? key::esc : "x");
}

bool files_menu_waits(const Harness& h) { return shows(h.screen(), 4, 3, " Fichero de alumno   ", 0, 7); }
bool listing_shown(const Harness& h) { return h.text(4, 26, 1) == "╔"_cp; }

// Rows 9-21 from column 28: the text of each body row, trailing blanks cut.
std::vector<std::string> body(const Harness& h) {
    std::vector<std::string> rows;
    for (int row = 9; row <= 21; ++row) {
        std::string text = h.text(row, 28, 52);
        // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so erase()
        // empties the whole string.
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    return rows;
}

std::vector<std::string> lines_from(int first, int last) {
    std::vector<std::string> rows;
    for (int n = first; n <= last; ++n) rows.push_back("L" + std::to_string(n));
    // resize() fills up to the 13 rows that body() returns, so the rows under a short last page
    // are compared as empty. lines_from(1, 0) skips the loop and gives 13 empty rows.
    rows.resize(13);
    return rows;
}

TEST(DriveMenu, WindowCaptionAndEntries) {
    Harness h;
    run_listing(h, {});
    EXPECT_TRUE(shows(h.screen(), 7, 8, "┌─"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 7, 10, " Unidad ", 15, 1));
    EXPECT_TRUE(shows(h.screen(), 7, 18, "─┐"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 11, 8, "└"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 11, 19, "┘"_cp, 7, 1));
    EXPECT_TRUE(shows(h.screen(), 8, 9, "    C:    ", 0, 7));
    // The first character of an entry takes the hot letter colour, but here it is a blank at
    // column 10. The drive letter is the fourth, at column 13, which is why match_fourth_char must
    // be set for the letter keys to work.
    EXPECT_TRUE(shows(h.screen(), 9, 10, " ", 11, 1));
    EXPECT_TRUE(shows(h.screen(), 9, 11, "  A:    ", 14, 1));
    EXPECT_TRUE(shows(h.screen(), 10, 11, "  B:    ", 14, 1));
    EXPECT_TRUE(h.st.menu.match_fourth_char);
    EXPECT_TRUE(shows(h.screen(), 6, 3, " Listado de ficheros ", 0, 7)) << "drawn over the Files menu";
}

TEST(DriveMenu, KeysChooseTheDrive) {
    // Both cases of each letter work, Enter takes the highlighted entry, and a blank gives C: too.
    // Keys that fit no entry, "x" and "1", leave the highlight alone, so two Downs from C: still
    // reach B:.
    struct Case {
        std::vector<std::string> keys;
        std::string command;
    } cases[] = {
        {{"c"}, "dir c: > ascii"},         {{"C"}, "dir c: > ascii"}, {{"a"}, "dir a: > ascii"},
        {{"A"}, "dir a: > ascii"},         {{"b"}, "dir b: > ascii"}, {{"B"}, "dir b: > ascii"},
        {{" "}, "dir c: > ascii"},         {{key::enter}, "dir c: > ascii"},
        {{key::down, key::enter}, "dir a: > ascii"},
        {{"x", "1", key::down, key::down, key::enter}, "dir b: > ascii"},
    };
    for (const Case& c : cases) {
        Harness h;
        write_listing(3);
        h.backend.keys({key::left, "l"});
        for (const auto& k : c.keys) h.backend.key(k);
        h.run(Place::enter_main_menu);
        EXPECT_EQ(h.platform.commands, std::vector<std::string>{c.command}) << c.keys[0];
        EXPECT_TRUE(listing_shown(h));
    }
}

TEST(DriveMenu, EscRunsNothingAndReturnsToTheFilesMenu) {
    Harness h;
    run_listing(h, {key::esc});
    EXPECT_TRUE(h.platform.commands.empty());
    EXPECT_TRUE(files_menu_waits(h));
    EXPECT_NE(h.text(7, 10, 8), " Unidad ") << "the main screen was drawn again";
    EXPECT_TRUE(shows(h.screen(), 2, 4, "Ficheros", 0, 7));

    Harness sideways;
    // Left is refused and keeps the drive menu open, so Right still moves on from Ficheros to the
    // level table. Neither key runs a command.
    run_listing(sideways, {key::left, key::right});
    EXPECT_EQ(sideways.backend.tones, std::vector<Tone>{refusal}) << "Ficheros is the first title";
    EXPECT_EQ(sideways.text(4, 15, 23), "1 Ejercicios de teclado") << "Right opens the level table";
    EXPECT_TRUE(sideways.platform.commands.empty());
}

TEST(FileListing, WindowAndHeaderInColourAndMonochrome) {
    for (bool mono : {false, true}) {
        Harness h(mono ? "M" : "C");
        write_file("ascii", "\r\n El volumen de la unidad A es DISCO\r\n Carpeta: /home/disco\r\n"
                            " Directorio de A:\\\r\n\r\nNOTAS    TXT\r\n");
        run_listing(h, {"a"});
        const int fg = mono ? 7 : 14, bg = mono ? 0 : 4;  // background 12 shows as 4
        EXPECT_TRUE(shows(h.screen(), 4, 26, std::string("╔"_cp) + std::string(53, '\xCD') + std::string("╗"_cp), fg, bg));
        EXPECT_TRUE(shows(h.screen(), 22, 26, std::string("╚"_cp) + std::string(53, '\xCD') + std::string("╝"_cp), fg, bg));
        EXPECT_TRUE(shows(h.screen(), 8, 26, std::string("║"_cp) + std::string(53, ' ') + std::string("║"_cp), fg, bg));
        EXPECT_TRUE(shows(h.screen(), 5, 27, " El volumen de la unidad A es DISCO", fg, bg));
        EXPECT_TRUE(shows(h.screen(), 6, 27, " Carpeta: /home/disco", fg, bg));
        EXPECT_TRUE(shows(h.screen(), 7, 27, " Directorio de A:\\", fg, bg));
        EXPECT_TRUE(shows(h.screen(), 9, 28, "NOTAS    TXT", mono ? 7 : 15, bg));
        EXPECT_TRUE(shows(h.screen(), 9, 27, " ", fg, bg)) << "the body stands one column in";
    }
}

TEST(FileListing, PagesOfThirteenEachEndingWithAKey) {
    struct Case {
        int lines;
        int keys;  // page keys before the one that ends the listing
        std::vector<std::string> last_page;
    } cases[] = {
        {0, 0, lines_from(1, 0)},   {3, 0, lines_from(1, 0)},   {5, 0, lines_from(1, 0)},
        {6, 0, lines_from(6, 6)},   {18, 0, lines_from(6, 18)}, {19, 1, lines_from(19, 19)},
        {31, 1, lines_from(19, 31)}, {32, 2, lines_from(32, 32)},
    };
    for (const Case& c : cases) {
        Harness h;
        write_listing(c.lines);
        h.backend.keys({key::left, "l", "a"});
        page_keys(h, c.keys);
        h.run(Place::enter_main_menu);
        EXPECT_TRUE(listing_shown(h)) << c.lines;
        EXPECT_EQ(body(h), c.last_page) << c.lines << " lines";
        for (int n = 2; n <= 4; ++n) {
            // Line n stands on row 3 + n. A line the file lacks leaves blanks, so with 3 lines row
            // 7 is checked as three blanks.
            std::string header = n <= c.lines ? "L" + std::to_string(n) : "";
            EXPECT_EQ(h.text(3 + n, 27, 3), header + std::string(3 - header.size(), ' ')) << c.lines;
        }

        // One key more than the pages need ends the listing. For 18 and 31 lines this also shows
        // that no empty page follows a full one.
        Harness done;
        write_listing(c.lines);
        done.backend.keys({key::left, "l", "a"});
        page_keys(done, c.keys + 1);
        done.run(Place::enter_main_menu);
        EXPECT_FALSE(listing_shown(done)) << c.lines << ": the main screen is drawn again";
        EXPECT_TRUE(files_menu_waits(done)) << c.lines;
        EXPECT_TRUE(std::filesystem::exists("ascii")) << "the listing file stays";
    }
}

TEST(FileListing, FirstPageOfNineteenLinesAndTheClearedBody) {
    Harness h;
    write_listing(19);
    run_listing(h, {"a"});
    EXPECT_EQ(body(h), lines_from(6, 18));
    EXPECT_TRUE(shows(h.screen(), 21, 28, "L18", 15, 4));

    Harness next;
    write_listing(19);
    run_listing(next, {"a", key::up});
    EXPECT_TRUE(shows(next.screen(), 9, 27, " L19" + std::string(49, ' '), 15, 4));
    for (int row = 10; row <= 21; ++row) EXPECT_TRUE(shows(next.screen(), row, 27, std::string(53, ' '), 15, 4));
    EXPECT_TRUE(shows(next.screen(), 9, 80, "║"_cp, 14, 4)) << "the frame stays";
}

TEST(FileListing, LongLinesAreCutAtTheFrame) {
    Harness h;
    const std::string long_line(70, 'w');
    write_file("ascii", "\r\n" + long_line + "\r\n\r\n\r\n\r\n" + long_line + "\r\n");
    run_listing(h, {"a"});
    EXPECT_EQ(h.text(5, 27, 53), std::string(53, 'w'));
    EXPECT_EQ(h.text(9, 28, 52), std::string(52, 'w'));
    EXPECT_TRUE(shows(h.screen(), 5, 80, "║"_cp, 14, 4));
    EXPECT_TRUE(shows(h.screen(), 9, 80, "║"_cp, 14, 4));
    EXPECT_EQ(h.text(6, 27, 2), "  ") << "nothing ran on to the next row";
    EXPECT_EQ(h.text(10, 28, 2), "  ");

    Harness next;  // a second page clears the full width, its last column too
    std::string bytes = "\r\n\r\n\r\n\r\n\r\n";
    for (int n = 6; n <= 19; ++n) bytes += long_line + "\r\n";
    write_file("ascii", bytes);
    run_listing(next, {"a", "x"});
    EXPECT_EQ(next.text(10, 27, 53), std::string(53, ' '));
}

TEST(FileListing, LinesBeyondFiveHundredAreDropped) {
    // Lines 6-500 make 495 body lines: 38 full pages and line 500 alone on the 39th.
    Harness h;
    write_listing(650);
    h.backend.keys({key::left, "l", "a"});
    page_keys(h, 38);
    h.run(Place::enter_main_menu);
    EXPECT_EQ(body(h), lines_from(500, 500));

    Harness done;
    write_listing(650);
    done.backend.keys({key::left, "l", "a"});
    page_keys(done, 39);
    done.run(Place::enter_main_menu);
    EXPECT_TRUE(files_menu_waits(done));
}

TEST(FileListing, FailuresGoToTheErrorScreenAndTheMenuBar) {
    struct Case {
        // Code 53 arises from the absent listing file, as this test writes none; 71 is the
        // command's own error, shown unchanged.
        int command_error;  // 0: the command works but leaves no "ascii"
        std::string code;
    } cases[] = {{0, " 53 "}, {71, " 71 "}};
    for (const Case& c : cases) {
        Harness h;
        h.platform.command_error = c.command_error;
        run_listing(h, {"b"});
        EXPECT_EQ(h.text(9, 25, 4), c.code);
        EXPECT_EQ(h.platform.commands, std::vector<std::string>{"dir b: > ascii"});

        Harness after;
        after.platform.command_error = c.command_error;
        run_listing(after, {"b", key::enter, key::f1});
        EXPECT_EQ(after.text(17, 53, 11), "Pulse INTRO") << "back at the menu bar, which took F1";
    }
}

}  // namespace
}  // namespace korva
