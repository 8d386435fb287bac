// The lesson's introduction: its new keys named with their fingers and lit on
// the keyboard.
#pragma once

#include "exercises/exercise.hpp"
#include "frame/state.hpp"

namespace korva::exercises {

// False: the student went back to the menu with Esc.
bool introduce(State& st, int level, const Exercise& ex);

}  // namespace korva::exercises
