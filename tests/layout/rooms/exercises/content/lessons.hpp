// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The course's lessons reaching up into the screens' state.
#pragma once

#include "ui/state.hpp"
