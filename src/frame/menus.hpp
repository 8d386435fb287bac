// The menu bar and the generic pull-down every menu uses, with first-letter
// choice, the help window and Left/Right moves between the titles' menus.
#pragma once

#include <optional>
#include <string_view>

#include "frame/place.hpp"
#include "frame/state.hpp"

namespace korva {

// The resting state: the main screen with no pull-down open. Returns the menu
// of the title chosen, or the end of the program.
Place menu_bar_loop(State& st);

// Runs the pull-down of `st.menu_entries` (1 to `st.entry_count`) in the box
// the caller has drawn at top, left. Leaves the choice in `st.pulldown_result`
// (0 for Esc) and returns nothing; or, when the student moves to a
// neighbouring title, returns that title's menu: the caller then ends at once
// by going there.
[[nodiscard]] std::optional<Place> run_pulldown(State& st, int top, int left);

void show_help(State& st);

// The place that opens the menu of title 1-3.
Place menu_of_title(int title);

// Number of the first of `st.menu_entries[0..count)` matching the key, or 0.
int match_first_letter(const State& st, std::string_view key, int count);

}  // namespace korva
