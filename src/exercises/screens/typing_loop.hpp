// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The typing loop: keys in, the screen updated, the clock shown once a
// second, and the pause of Esc.
#pragma once

#include "exercises/content/kinds.hpp"
#include "exercises/model/typing.hpp"
#include "exercises/screens/typing_screens.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

// How typing ends, or the pause's answer: resume (the lesson goes on where
// it was), repeat it from the start, or leave for KORVA-TEX.
enum class Ending { finished, resume, repeat, leave };

// The pause of Esc: resume, repeat the lesson or leave for KORVA-TEX.
Ending pause(State& st);

// Types the exercise on `screen` until it is finished or the student leaves.
// The clock shown moves once a second from the first key; a pause, and time
// the window was too small to show the screen, are not counted in the
// lesson's time. A line ends the same way at every level: a blank or Enter
// moves on and is no error (in a speed text it is the blank of the text; a
// drill's line is done with its last key, and a blank or Enter just after it
// is taken as the line's end and not counted). It ends finished, or as the
// pause chose: repeat or leave.
Ending type_exercise(State& st, TypingScreen& screen, Typing& t, ExerciseKind kind);

}  // namespace korva::exercises
