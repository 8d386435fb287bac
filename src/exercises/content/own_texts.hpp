// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The teacher's own speed texts: the UTF-8 text files of the disk's folder
// "TEXTOS", each offered in the level its first line names, after the
// course's own texts.
//
// A file's form (the name ends in ".txt", any case):
//   line 1   nivel 2, objetivo 120     the level (2 or 3) and the net
//                                      keystrokes a minute needed to pass
//                                      (1 to 999); blanks, commas and case
//                                      are free
//   line 2   the title, shown in the menu (cut at 34 characters)
//   line 3.. the text: its line ends, blank lines and runs of blanks or tabs
//            become one blank, and the whole is wrapped as the course's
//            texts are
// A file whose text holds a character code page 437 lacks, or one the disk's
// keyboard cannot type, is refused with its line and the character; so is a
// file that cannot be read or whose first lines are not as above. The rest
// are still offered.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/course_settings.hpp"
#include "runtime/disk/files.hpp"

namespace korva::exercises {

inline constexpr std::string_view own_texts_folder = "TEXTOS";
// Far above any text typed at a sitting.
inline constexpr std::size_t own_text_read_cap = 64 * Files::KiB;
// The entries a level's menu takes from the folder; further files are refused.
inline constexpr std::size_t own_texts_per_level = 40;

struct OwnText {
    std::string file;     // the file's name inside TEXTOS, as the folder has it
    int level = 0;        // 2 or 3; 0 when the first line does not say
    std::string name;     // "PROF2-01": level and place among that level's files; empty without a level
    std::string title;    // code page 437, at most 34 characters
    std::string text;     // code page 437, one paragraph, single blanks
    float target = 0;     // net keystrokes per minute
    std::string problem;  // why it is refused (UTF-8, Spanish); empty when it is offered
};

// Whether the keyboard of the disk whose settings are `disk` types the code
// page 437 character `ch`.
bool disk_keyboard_types(char ch, const CourseSettings& disk);

// One file read, on the disk whose settings are `disk`: its level, title,
// text and target, or the problem. The lesson name is left to read_own_texts.
OwnText parse_own_text(std::string_view file, std::string_view bytes, const CourseSettings& disk = {});

// Every ".txt" file of TEXTOS in the current folder (checked against the
// keyboard its CURSO.CFG names; a file that cannot be read means the
// default), sorted by name, each
// named "PROFn-NN" by its place among the files naming level n (so a file
// added after the others in that order leaves their names as they were). A
// missing folder gives none; one that cannot be listed gives one entry with
// the problem.
std::vector<OwnText> read_own_texts(Files& files, Location location);

// The files of `level`'s menu: those naming the level, and those whose level
// cannot be read (refused), at most own_texts_per_level.
std::vector<OwnText> own_texts_of(const std::vector<OwnText>& all, int level);

}  // namespace korva::exercises
