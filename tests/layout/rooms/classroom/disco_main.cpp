// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The disk tool including an exercise screen's header.
#include "exercises/screens/exercise.hpp"
