#include "settings/monitor_choice.hpp"

#include "frame/menus.hpp"
#include "frame/primitives.hpp"

namespace korva {

void startup_monitor_choice(State& st) {
    // The choice itself is drawn in the monochrome attributes.
    st.config.monitor_mode = "M";
    st.menu_entries = {"Color    ", "Monocromo"};
    st.entry_count = 2;
    draw_window(st, {.top = 6, .left = 1, .height = 2, .width = 12, .foreground = 7, .background = 1});
    // bar_selection is 0 during start-up, so Left and Right only beep here.
    (void)run_pulldown(st, 6, 1);
    if (st.pulldown_result == 0) return;
    load_configuration(st.config, st.files);
    st.config.monitor_mode = st.pulldown_result == 1 ? "C" : "M";
    save_configuration(st.config, st.files);
}

}  // namespace korva
