#include "frame/files_menu.hpp"

#include <array>

#include "frame/main_screen.hpp"
#include "frame/menus.hpp"
#include "frame/primitives.hpp"
#include "presentation/credits.hpp"

namespace korva {

namespace {
constexpr std::array<const char*, 5> files_entries = {"Fichero de alumno  ", "Consultar lecciones",
                                                      "Listado de ficheros", "Sistema DOS        ",
                                                      "Terminar           "};
constexpr std::array<const char*, 3> student_entries = {"Introducir", "Visualizar", "Actualizar"};
constexpr int loc_shell = 250;

template <std::size_t N>
void set_entries(State& st, const std::array<const char*, N>& entries) {
    st.menu_entries.assign(entries.begin(), entries.end());
    st.entry_count = static_cast<int>(N);
}
}  // namespace

Place files_menu(State& st, bool ordinary) {
    for (;;) {
        if (ordinary) st.reopen_student_menu = false;
        set_entries(st, files_entries);
        draw_window(st, {.top = 3, .left = 2, .height = 5, .width = 21, .foreground = 7, .background = 1});
        if (auto jump = run_pulldown(st, 3, 2)) return *jump;
        switch (st.pulldown_result) {
            case 0: return Place::menu_bar_loop;
            case 1: return Place::student_menu;
            case 4: return Place::dos_shell;
            case 5:
                if (confirm_quit(st)) return Place::end_program;
                break;
            default:  // the lesson history and the file listing
                break;
        }
        ordinary = true;
    }
}

Place student_menu(State& st) {
    set_entries(st, student_entries);
    draw_credits_panel(st);
    draw_window(st, {.top = 7, .left = 15, .height = 3, .width = 12, .foreground = 7, .background = 1});
    if (auto jump = run_pulldown(st, 7, 15)) return *jump;
    st.reopen_student_menu = true;
    if (st.pulldown_result == 0) {
        draw_main_screen(st);
        return Place::files_menu;
    }
    // The student screens end by drawing the main screen; the Files menu then
    // opens this submenu again at once.
    return Place::files_menu_continue;
}

Place dos_shell(State& st) {
    st.con.set_colour(7, 0);
    st.con.clear_screen();
    print_at(st, 1, 1, "Teclee EXIT y pulse (INTRO) para volver a KORVA-TEX ", true);
    st.con.present();
    st.platform.run_command("", loc_shell);
    return Place::menu_bar_loop;
}

bool confirm_quit(State& st) {
    WindowSpec dialog{.top = 12, .left = 20, .height = 1, .width = 40, .foreground = 15, .background = 1,
                      .frame = FrameStyle::double_line};
    draw_window(st, dialog);
    st.con.move_cursor(13, 25);
    apply_colour(st, 31, 1);
    st.con.print_text("Desea Abandonar KORVA-TEX (S/N)", true);
    std::string answer = wait_yes_no(st);
    dialog.background = 0;
    dialog.frame = FrameStyle::blank;
    draw_window(st, dialog);
    if (answer == "S" || answer == "s") {
        st.con.set_colour(7, 0);
        st.con.clear_screen();
        return true;
    }
    draw_credits_panel(st);
    return false;
}

}  // namespace korva
