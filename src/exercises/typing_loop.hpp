// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The typing loop: keys in, the screen updated, the clock shown once a
// second, and the pause of Esc.
#pragma once

#include "exercises/typing.hpp"
#include "exercises/typing_screens.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

enum class Ending { finished, repeat, leave };

// The pause of Esc: continue, repeat the lesson or leave for KORVA-TEX.
Ending pause(State& st);

// Types the exercise on `screen` until it is finished or the student leaves.
// The clock shown moves once a second from the first key; a pause is not
// counted in the lesson's time.
Ending type_exercise(State& st, TypingScreen& screen, Typing& t);

}  // namespace korva::exercises
