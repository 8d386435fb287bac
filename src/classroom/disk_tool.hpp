// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// korvatex-disco: prepares a student disk, starts a student's course afresh,
// and checks every file of a disk, saying in Spanish what is wrong and what
// to do. Messages are UTF-8 lines on `out` (what was done or found) and `err`
// (why nothing could be done); the result is the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace korva::classroom {

// The exercise program the modules of a new disk link to: installed, it is
// at a fixed path from the disk tool's own folder; in the build tree, beside
// it. Empty when neither is there.
std::string find_exercise_program();

// "nuevo": the folder (made when missing, or empty, or already a disk) gets
// the default settings, a free-disk record and the two modules as symbolic
// links to `exercise_program`. A file already there is kept (and said so);
// a module link to another program is pointed at this one (and said so).
int new_disk(const std::string& dir, const std::string& exercise_program, std::ostream& out, std::ostream& err);

// "reiniciar": CURSO.INF and TECLAS.INF are kept aside as CURSO-`stamp`.INF
// and TECLAS-`stamp`.INF (never over another file), the record's last lesson
// is emptied (every other byte of alumno.dat kept) and the settings stay.
int restart_disk(const std::string& dir, const std::string& stamp, std::ostream& out, std::ostream& err);

// "comprobar": reads every file of the disk and lists what is missing or
// damaged with what to do; 0 when the disk is sound.
int check_disk(const std::string& dir, std::ostream& out, std::ostream& err);
// comprobar --recortar: a CURSO.INF larger than the programs read keeps its
// newest records (half of what they read), the older ones kept aside whole
// in CURSO-`stamp`.INF; any other lesson file is left as it is.
int trim_lessons(const std::string& dir, const std::string& stamp, std::ostream& out, std::ostream& err);

// "ajustes": the exercise modules' course settings of the disk in CURSO.CFG.
// Without `pairs` it prints them (the defaults where the file says nothing);
// each pair "clave=valor" sets one, after every pair has been checked (an
// unknown key or value changes nothing, status 2). Other lines of the file
// stay as they are.
int settings_disk(const std::string& dir, const std::vector<std::string>& pairs, std::ostream& out,
                  std::ostream& err);

// The date and time of now as YYYYMMDD-HHMMSS, for the names kept aside.
std::string stamp_now();

}  // namespace korva::classroom
