// A settings screen that reaches into the Files menu: the include check must refuse it.
#pragma once

#include "frame/files_menu.hpp"
#include "runtime/console.hpp"
