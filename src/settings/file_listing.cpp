// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "settings/file_listing.hpp"

#include <array>
#include <string>
#include <vector>

#include "settings/locations.hpp"
#include "ui/main_screen.hpp"
#include "ui/primitives.hpp"

namespace korva {

namespace {
// Three blanks, the letter, a colon and three blanks: the letter is the
// fourth character, which the drive menu matches.
constexpr std::array<std::string_view, 3> drive_entries = {"   C:   ", "   A:   ", "   B:   "};
constexpr std::array<std::string_view, 3> drive_commands = {"dir c: > ascii", "dir a: > ascii", "dir b: > ascii"};

const Menu drive_pulldown{{.top = 7, .left = 8, .height = 3, .width = 10, .foreground = 7, .background = 1},
                          drive_entries, " Unidad ", 10};

constexpr WindowSpec listing_window{.top = 4, .left = 26, .height = 17, .width = 53, .foreground = 14,
                                    .background = 12, .frame = FrameStyle::double_line};

constexpr std::string_view listing_file = "ascii";
// Lines of the file beyond this many are not read.
constexpr std::size_t listing_room = 500;

// The header (file lines 2-4) starts at the window's left interior column,
// the body (file lines 6 on) one further in; both are cut at the right frame.
constexpr int header_col = 27, header_first_row = 5;
constexpr int body_col = 28, body_first_row = 9, body_last_row = 21;
constexpr int interior_width = 53;

std::string_view cut(std::string_view line, int col) {
    return line.substr(0, static_cast<std::size_t>(header_col + interior_width - col));
}

std::vector<std::string> read_listing(State& st) {
    std::vector<std::string> lines;
    st.files.open_read(listing_file, loc::read_listing, listing_read_cap);
    while (!st.files.at_end() && lines.size() < listing_room)
        lines.push_back(st.files.read_line(loc::read_listing + 1));
    st.files.close_all(loc::read_listing + 2);
    return lines;
}

// Any key ends a page; then the body is emptied, the whole interior width, so
// that the last cell of a full-width line goes too.
void next_listing_page(State& st) {
    st.con.wait_key();
    for (int row = body_first_row; row <= body_last_row; ++row)
        print_at(st, row, header_col, std::string(interior_width, ' '), true);
}
}  // namespace

MenuChoice drive_menu(State& st) {
    st.menu.match_fourth_char = true;
    return open_menu(st, drive_pulldown);
}

Place list_files(State& st) {
    MenuChoice choice = drive_menu(st);
    if (choice.moved_to) return *choice.moved_to;
    if (choice.entry == 0) {
        draw_main_screen(st);
        return Place::files_menu;
    }
    draw_window(st, listing_window);
    st.con.present();
    st.platform.run_command(drive_commands[static_cast<std::size_t>(choice.entry - 1)], loc::list_command);
    const std::vector<std::string> lines = read_listing(st);

    apply_colour(st, 14, 12);
    for (std::size_t n = 2; n <= 4; ++n) {
        std::string_view line = n <= lines.size() ? std::string_view(lines[n - 1]) : std::string_view();
        print_at(st, header_first_row + static_cast<int>(n) - 2, header_col, cut(line, header_col), true);
    }

    apply_colour(st, 15, 12);
    int row = body_first_row - 1;
    for (std::size_t n = 6; n <= lines.size(); ++n) {
        if (++row > body_last_row) {
            row = body_first_row;
            next_listing_page(st);
        }
        print_at(st, row, body_col, cut(lines[n - 1], body_col), true);
    }
    next_listing_page(st);
    draw_main_screen(st);
    return Place::files_menu;
}

}  // namespace korva
