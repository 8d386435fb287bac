// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The directory command of the platform layer: "dir X: > FILE" writes a
// Spanish DOS-style listing of drive X into FILE. Drives are folders: A: is
// the current folder (the student's disk), C: is $HOME, the others are absent;
// KORVATEX_DRIVE_<letter> maps a drive to any folder (an empty value makes it
// absent).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korva {

// "dir X: > FILE" (any case, the blanks optional, "X:\" accepted).
struct DirCommand {
    char drive;
    std::string file;
};
// True, with `out` filled, when `command` has that form.
bool parse_dir_command(std::string_view command, DirCommand& out);

// The folder behind a drive letter, or "" when the drive is absent.
std::string drive_folder(char drive);

// The listing of a drive as code page 437 lines (without line ends).
std::vector<std::string> drive_listing(char drive);

}  // namespace korva
