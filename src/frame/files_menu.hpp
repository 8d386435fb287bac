// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The Files pull-down, the student-file submenu, the command shell and the
// quit question.
#pragma once

#include "ui/place.hpp"
#include "ui/state.hpp"

namespace korva {

// The ordinary entry clears the student-submenu reopening first; the
// continue entry (after a student screen) keeps it.
Place files_menu(State& st);
Place files_menu_continue(State& st);
// The student screens end by drawing the main screen; the Files menu then
// opens this submenu again at once.
Place student_menu(State& st);
Place dos_shell(State& st);
// True when the student answers yes: the screen is cleared and the program is
// to end. On no, the credits panel is drawn again.
bool confirm_quit(State& st);
// The quit question asked from the menu bar: the end, or the menu bar again.
Place quit_from_bar(State& st);

}  // namespace korva
