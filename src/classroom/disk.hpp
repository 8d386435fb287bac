// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A student disk as the classroom programs see it: which of its files are
// there, what they hold, and what is wrong with each, read through the same
// readers the front end and the exercise modules use. Reading never writes.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/key_history.hpp"
#include "records/key_stats.hpp"
#include "records/configuration.hpp"
#include "records/disk_files.hpp"
#include "records/lesson_file.hpp"
#include "records/student_record.hpp"

namespace korva::classroom {


enum class FileState { missing, read, damaged };

// One file of the disk: `problem` (UTF-8 Spanish) says what is wrong when it
// is damaged.
struct FileCheck {
    FileState state = FileState::missing;
    std::string problem;
    bool broken_link = false;  // damaged: a symbolic link to nothing
};

// A disk as read through the table of its files (records/disk_files): each
// file's state, and what it holds.
struct DiskContents {
    FileCheck settings_file, student_file, lessons_file, keys_file, history_file, course_file;
    Configuration settings;
    StudentRecord student;                  // code page 437 texts
    std::vector<LessonRecord> lessons;      // those read before any damage
    exercises::KeyStats keys;
    exercises::KeyHistory history;
    CourseSettings course;  // the modules' course settings (CURSO.CFG)
    std::vector<std::string> course_unknown;  // its keys with a value none of theirs (unknown_settings)

    // The state of the file of `id`.
    FileCheck& check(DiskFileId id);
    const FileCheck& check(DiskFileId id) const { return const_cast<DiskContents*>(this)->check(id); }
};

// Is `path` a symbolic link to nothing? Its target ("" when it is no link).
bool is_broken_link(const std::string& path);
std::string link_target(const std::string& path);

// Is `dir` a folder? Holds it any of the disk's data files?
bool is_folder(const std::string& dir);
bool looks_like_disk(const std::string& dir);
// The entries of a folder (none for "." and ".."), sorted.
std::vector<std::string> folder_entries(const std::string& dir);

// Reads every data file of the disk in `dir` (a folder), each with its
// program's own reader and read cap. A missing or damaged file is noted in
// its FileCheck; the others are still read.
DiskContents read_disk(const std::string& dir);

// The name of the disk's folder (UTF-8 as the file system holds it): the last
// part of `dir`, or of its real path for "." and "..".
std::string folder_name(const std::string& dir);
// The name the classroom programs call the disk's student (UTF-8): the
// record's name, or when it has none (no record read, a free disk, an empty
// name) the folder's name.
std::string student_label(const DiskContents& disk, const std::string& dir);

// Runs `work` with the current folder set to `dir` (the data files are
// opened by their bare names), and always goes back. Throws
// std::runtime_error (UTF-8 Spanish) when the folder cannot be entered.
template <class Work>
void in_folder(const std::string& dir, Work&& work) {
    int back = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (back == -1) throw std::runtime_error(std::string("no se puede leer la carpeta actual: ") + std::strerror(errno));
    if (::chdir(dir.c_str()) == -1) {
        int e = errno;
        ::close(back);
        throw std::runtime_error("no se puede entrar en " + dir + ": " + std::strerror(e));
    }
    try {
        work();
    } catch (...) {
        [[maybe_unused]] int r = ::fchdir(back);
        ::close(back);
        throw;
    }
    [[maybe_unused]] int r = ::fchdir(back);
    ::close(back);
}


// What a run-time error of a disk file means, in a few Spanish words.
std::string cause_text(int code);

// Spanish plural helper: "1 lección", "2 lecciones".
std::string count_of(std::size_t n, const char* one, const char* many);

}  // namespace korva::classroom
