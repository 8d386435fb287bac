// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The calls beneath the files using the files: a circle inside the room.
#include "runtime/disk/file_system.hpp"

#include "runtime/disk/files.hpp"
