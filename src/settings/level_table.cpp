#include "settings/level_table.hpp"

#include "frame/menus.hpp"
#include "frame/primitives.hpp"

namespace korva {

namespace {
constexpr int loc_hand_over = 430;
}

Place level_table_menu(State& st) {
    st.menu_entries.clear();
    for (const Level& level : level_table) st.menu_entries.emplace_back(level.entry);
    st.entry_count = static_cast<int>(level_table.size());
    draw_window(st, {.top = 3, .left = 13, .height = 3, .width = 28, .foreground = 7, .background = 1});
    auto jump = run_pulldown(st, 3, 13);
    if (jump) return *jump;
    st.common.entry_marker = front_end_marker;
    if (st.pulldown_result == 0) return Place::menu_bar_loop;
    const Level& level = level_table[static_cast<std::size_t>(st.pulldown_result - 1)];
    st.common.exercise_level = level.exercise_level;
    st.common.level_parameter = level.level_parameter;
    st.platform.hand_over(level.module, st.common, loc_hand_over);
    return Place::menu_bar_loop;  // not reached: the hand-over either replaces us or raises
}

}  // namespace korva
