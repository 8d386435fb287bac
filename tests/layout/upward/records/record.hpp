// A data record that reaches up into the screens' state: the include check must refuse it.
#pragma once

#include "runtime/files.hpp"
#include "ui/state.hpp"
