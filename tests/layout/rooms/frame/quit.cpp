// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A screen talking to the terminal instead of drawing on the console.
#include "runtime/console/console.hpp"
#include "runtime/terminal/terminal.hpp"
