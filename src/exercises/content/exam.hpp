// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The examination of level 3: a timed copy of a long text that the course
// shows nowhere else, 5 or 10 minutes as the student chooses, scored as
// typing examinations score it: net keystrokes per minute over the whole
// time, with the error penalty of the settings; errors counted, Backspace
// allowed (a corrected error still counts) and its presses counted.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "exercises/content/course.hpp"

namespace korva::exercises {

// The one entry of the level-3 menu; the student then chooses the length.
inline constexpr std::string_view exam_entry_name = "EXAMEN";
inline constexpr std::string_view exam_entry_title = "Examen: copia de 5 o 10 minutos";

// Once the disk's history is read, the entry names the text that comes next:
// "Examen (5 o 10 min): El agua que bebe la ciudad".
inline constexpr std::string_view exam_entry_prefix = "Examen (5 o 10 min): ";

struct ExamMode {
    std::string_view name;   // "EXAMEN05", "EXAMEN10": the lesson name in the files
    std::string_view title;  // the line that offers it
    int minutes;
};

// The two modes, 5 minutes first: the key 5 chooses five minutes, 0 (the
// last digit of 10, never 1, which reads as one minute) ten.
std::span<const ExamMode> exam_modes();

// The text of an examination when `done` examinations (of either length)
// were finished before: the examination texts in turn, each longer than 10
// minutes at 400 keystrokes a minute, so that the time, not the text, ends
// the copy (a text finished sooner ends it, and the time then is up to its
// last key).
SpeedVariant exam_text_for(int done, TextSet set = TextSet::es);
// The menu entry when `done` examinations were finished before.
std::string exam_entry_for(int done, TextSet set = TextSet::es);

}  // namespace korva::exercises
