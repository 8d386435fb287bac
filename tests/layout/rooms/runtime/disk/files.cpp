// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/disk/files.hpp"

#include "runtime/disk/file_system.hpp"
