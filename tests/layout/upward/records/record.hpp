// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A data record that reaches up into the screens' state: the include check must refuse it.
#pragma once

#include "runtime/disk/files.hpp"
#include "ui/state.hpp"
