// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The animated title: KORVATEX in block letters, played inside the start-up
// screen's title window until a key is pressed.
#pragma once

#include <array>
#include <string_view>

#include "ui/place.hpp"
#include "ui/state.hpp"

namespace korva {

// 13 texts of 42 characters: KORV on texts 1-6, a blank text, ATEX on 8-13.
extern const std::array<std::string, 13> title_logo;

// Plays the four effects over and over until a key; the key is left in
// `st.menu.last_key`.
void play_title(State& st);
// The title, then the monitor choice when it was ended with "c" or "C", else
// the main menu.
Place title_sequence(State& st);

// Sleeps until the clock's second changes (at once when it starts in second 59).
void wait_next_second(State& st);

}  // namespace korva
