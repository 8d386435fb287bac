// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// "Listado de ficheros": the files of drive C:, A: or B:, written by the
// directory command into the file "ascii" and shown from it page by page.
#pragma once

#include <cstddef>

#include "runtime/disk/files.hpp"
#include "ui/place.hpp"
#include "ui/pulldown.hpp"
#include "ui/state.hpp"

namespace korva {

// The listing of a drive of many thousand files fits in "ascii".
inline constexpr std::size_t listing_read_cap = 8 * Files::MiB;

// The drive choice, its first step: entry 1 C:, 2 A:, 3 B:, 0 Esc. A drive
// letter typed in either case chooses its entry.
[[nodiscard]] MenuChoice drive_menu(State& st);

// Ends by drawing the main screen and going back to the Files menu (or to a
// neighbouring title's menu, when the drive menu was left that way).
Place list_files(State& st);

}  // namespace korva
