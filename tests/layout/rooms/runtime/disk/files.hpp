// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The files reaching the terminal, a room beside them.
#pragma once

#include "runtime/base/error.hpp"
#include "runtime/console/console.hpp"
