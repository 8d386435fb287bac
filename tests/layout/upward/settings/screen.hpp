// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A settings screen that reaches into the Files menu: the include check must refuse it.
#pragma once

#include "frame/files_menu.hpp"
#include "runtime/console/console.hpp"
