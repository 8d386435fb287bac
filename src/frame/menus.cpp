#include "frame/menus.hpp"

#include "frame/files_menu.hpp"
#include "frame/main_screen.hpp"
#include "frame/primitives.hpp"
#include "presentation/credits.hpp"
#include "runtime/cp437.hpp"

namespace korva {

namespace {
void limit_tone(State& st) { st.con.play_tone(300, 0.5); }

bool is_extended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }

// Menu-bar highlight from the title at bar_cursor to title b.
void move_bar_highlight(State& st, int b) {
    int a = st.bar_cursor;
    std::string_view title_a = bar_titles[a - 1];
    st.con.move_cursor(2, bar_title_columns[a - 1]);
    apply_colour(st, 11, 1);
    st.con.print_text(title_a.substr(0, 1));
    apply_colour(st, 14, 1);
    st.con.print_text(title_a.substr(1), true);
    st.bar_cursor = b;
    st.con.set_colour(0, 15);
    print_at(st, 2, bar_title_columns[b - 1], bar_titles[b - 1], true);
    apply_colour(st, 14, 1);
}

void draw_entry_plain(State& st, int top, int left, int i) {
    const std::string& entry = st.menu_entries[static_cast<std::size_t>(i - 1)];
    st.con.move_cursor(top + i, left + 1);
    st.con.print_text(" ");
    apply_colour(st, 11, 1);
    st.con.print_text(entry.substr(0, 1));
    apply_colour(st, 14, 1);
    st.con.print_text(entry.empty() ? " " : entry.substr(1) + " ", true);
}

void draw_entry_highlighted(State& st, int top, int left, int i) {
    st.con.set_colour(0, 15);
    print_at(st, top + i, left + 1, " " + st.menu_entries[static_cast<std::size_t>(i - 1)] + " ", true);
    apply_colour(st, 14, 1);
}

void draw_all_entries(State& st, int top, int left, int highlighted) {
    for (int i = 1; i <= st.entry_count; ++i) draw_entry_plain(st, top, left, i);
    draw_entry_highlighted(st, top, left, highlighted);
}
}  // namespace

Place menu_of_title(int title) {
    switch (title) {
        case 1: return Place::files_menu;
        case 2: return Place::level_table_menu;
        default: return Place::configuration_menu;
    }
}

int match_first_letter(const State& st, std::string_view key, int count) {
    std::string upper = upper_case(key);
    if (upper.size() != 1) return 0;
    for (int i = 1; i <= count && i <= static_cast<int>(st.menu_entries.size()); ++i) {
        const std::string& entry = st.menu_entries[static_cast<std::size_t>(i - 1)];
        if (st.match_fourth_char && entry.size() >= 4 && entry[3] == upper[0]) return i;
        if (!entry.empty() && entry[0] == upper[0]) return i;
    }
    return 0;
}

Place menu_bar_loop(State& st) {
    for (;;) {
        draw_main_screen(st);
        st.con.define_soft_key(1, "@");
        st.bar_cursor = st.bar_selection;
        bool restart = false;
        while (!restart) {
            st.last_key = st.con.wait_key();
            std::string key = st.last_key;
            if (key == "@") {
                show_help(st);
                apply_colour(st, 15, 1);
                continue;
            }
            if (key == "\r") break;
            if (key == "\x1b") {
                int remembered = st.bar_cursor;
                if (confirm_quit(st)) return Place::end_program;
                st.bar_selection = remembered;
                restart = true;
                continue;
            }
            if ((is_extended(key) && key[1] == 'P') || key.back() == 'H') {
                st.con.beep();
                continue;
            }
            if (is_extended(key)) key = key.substr(1);
            if (key == "M") {
                if (st.bar_cursor < 3) move_bar_highlight(st, st.bar_cursor + 1);
                if (st.bar_cursor == 3) limit_tone(st);
            } else if (key == "K") {
                if (st.bar_cursor > 1) move_bar_highlight(st, st.bar_cursor - 1);
                if (st.bar_cursor == 1) limit_tone(st);
            }
            if (int match = match_first_letter(st, key, 3)) {
                st.bar_cursor = match;
                break;
            }
        }
        if (restart) continue;
        st.bar_selection = st.bar_cursor;
        st.match_fourth_char = false;
        redraw_menu_bar(st);
        return menu_of_title(st.bar_selection);
    }
}

std::optional<Place> run_pulldown(State& st, int top, int left) {
    const int n = st.entry_count;
    apply_colour(st, 14, 1);
    int current = 1;
    draw_all_entries(st, top, left, current);
    bool reopen = st.reopen_student_menu;
    for (;;) {
        std::string key;
        if (reopen) {
            key = "F";
            reopen = false;
        } else {
            st.last_key = st.con.wait_key();
            key = st.last_key;
            if (key == "@") {
                show_help(st);
                apply_colour(st, 15, 1);
                continue;
            }
            if (key == "\x1b") {
                st.pulldown_result = 0;
                return std::nullopt;
            }
            if (key == "\r") {
                st.pulldown_result = current;
                return std::nullopt;
            }
            bool arrow = is_extended(key);
            if (arrow) key = key.substr(1);
            // Start-up's monitor choice runs before the bar exists: there the
            // arrows only beep, and the letters M and K are ordinary letters.
            bool before_bar = st.bar_selection == 0;
            if ((key == "M" || key == "K") && (arrow || !before_bar)) {
                int next = st.bar_selection + (key == "M" ? 1 : -1);
                if (before_bar || next < 1 || next > 3) {
                    st.con.beep();
                    continue;
                }
                st.bar_selection = next;
                draw_main_screen(st);
                return menu_of_title(next);
            }
            if (key == "P") {
                if (current < n) {
                    draw_entry_plain(st, top, left, current);
                    draw_entry_highlighted(st, top, left, ++current);
                }
                if (current == n) limit_tone(st);
            } else if (key == "H") {
                if (current > 1) {
                    draw_entry_plain(st, top, left, current);
                    draw_entry_highlighted(st, top, left, --current);
                }
                if (current == 1) limit_tone(st);
            }
        }
        if (int match = match_first_letter(st, key, n)) {
            st.pulldown_result = match;
            draw_all_entries(st, top, left, match);
            return std::nullopt;
        }
    }
}

void show_help(State& st) {
    WindowSpec help{.top = 12, .left = 17, .height = 5, .width = 49, .foreground = 14, .background = 1,
                    .frame = FrameStyle::double_line};
    draw_window(st, help);
    apply_colour(st, 15, 1);
    print_at(st, 13, 22, "Seleccione mediante las flechas del cursor", true);
    print_at(st, 14, 22, "la opción deseada y pulse (INTRO), o bien,"_cp, true);
    print_at(st, 15, 22, "introduzca el primer caracter de la opción"_cp, true);
    print_at(st, 16, 22, "a seleccionar.", true);
    st.con.set_colour(31);
    print_at(st, 17, 53, "Pulse INTRO", true);
    while (st.con.wait_key() != "\r") {
    }
    help.background = 0;
    help.frame = FrameStyle::blank;
    draw_window(st, help);
    draw_credits_panel(st);
}

}  // namespace korva
