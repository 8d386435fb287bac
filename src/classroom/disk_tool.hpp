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

struct NewDiskOptions {
    std::string user;     // "--usuario": whom the disk is for ("" when not named)
    std::string student;  // "--alumno": the student's name, UTF-8 ("" when not named)
    // Course settings written into CURSO.CFG (key, value as it is written),
    // before the disk is given to its owner.
    std::vector<std::pair<std::string, std::string>> course_settings;
};

// "nuevo": the folder (made when missing, or empty, or already a disk) gets
// the default settings, a free-disk record (or one with the student's name)
// and the two modules as symbolic links to `exercise_program`. A file already
// there is kept (and said so); a module link to another program is pointed
// at this one (and said so); a data file that is a link to nothing is left
// and refused. Run as root, the folder and its files are then given to the
// user named, or else to the owner of the folder (or of the one it stands in)
// when that is not root.
int new_disk(const std::string& dir, const std::string& exercise_program, const NewDiskOptions& options,
             std::ostream& out, std::ostream& err);

// "asignar": the record's name becomes `student` (UTF-8); every other field
// stays as the file holds it.
int assign_student(const std::string& dir, const std::string& student, std::ostream& out, std::ostream& err);

// The student's name as the record holds it (code page 437), from a text in
// the locale's character set (UTF-8 or an 8-bit set); "" with `problem` set
// (UTF-8 Spanish) when the form's name field could not hold it.
std::string student_name_of(const std::string& text, std::string& problem);

// "reiniciar": CURSO.INF and TECLAS.INF are kept aside as CURSO-`stamp`.INF
// and TECLAS-`stamp`.INF (never over another file), the record's last lesson
// is emptied (every other byte of alumno.dat kept) and the settings stay.
int restart_disk(const std::string& dir, const std::string& stamp, std::ostream& out, std::ostream& err);

// "comprobar": reads every file of the disk and lists what is missing or
// damaged, or what the disk's owner (`user` when named) cannot read or
// write, with what to do; 0 when the disk is sound.
int check_disk(const std::string& dir, const std::string& user, std::ostream& out, std::ostream& err);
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
