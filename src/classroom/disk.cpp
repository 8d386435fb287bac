// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "classroom/disk.hpp"
#include "classroom/locations.hpp"
#include "records/locations.hpp"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cerrno>

#include "runtime/base/cp437.hpp"
#include "runtime/base/error_texts.hpp"
#include "runtime/disk/field_reader.hpp"
#include "runtime/disk/files.hpp"

namespace korva::classroom {

namespace {
// lstat looks at the name itself, so a link whose target is gone still counts as present. Such a
// data file is then reported as unreadable, not as missing.
bool exists_here(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// A file's bytes through the project's file reading (plain files of sane
// size only); a failure is noted in `check`.
bool read_bytes(Files& files, const char* name, std::size_t cap, std::string& bytes, FileCheck& check) {
    if (!exists_here(name)) return false;
    if (is_broken_link(name)) {
        check = {FileState::damaged, "es un enlace roto (a " + link_target(name) + ")", true};
        return false;
    }
    try {
        files.open_read(name, loc::classroom_read, cap);
        bytes = files.read_rest(loc::classroom_read);
        files.close_all(loc::classroom_read);
        return true;
    } catch (const RunError& e) {
        files.discard_all();
        check.state = FileState::damaged;
        check.problem = "no se puede leer: " + cause_text(e.code);
        return false;
    }
}
// What of a damaged lesson file is still read.
std::string before_damage(std::size_t n) {
    if (n == 0) return "; no se lee ninguna lección";
    if (n == 1) return "; se lee la anterior";
    return "; se leen las " + std::to_string(n) + " anteriores";
}
}  // namespace

std::string cause_text(int code) {
    const ErrorTexts texts = error_texts(code);
    std::string_view cause = texts.file_cause.empty() ? texts.cause : texts.file_cause;
    return cause.empty() ? "error " + std::to_string(code) : cp437_to_utf8(cause);
}

// Zero takes the plural, as Spanish does: "0 lecciones".
std::string count_of(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool is_broken_link(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) == -1 &&
           errno == ENOENT;
}

std::string link_target(const std::string& path) {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

std::string folder_name(const std::string& dir) {
    std::string path = dir;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (name.empty() || name == "." || name == "..") {
        char real[PATH_MAX];
        if (::realpath(dir.c_str(), real) == nullptr) return name.empty() ? path : name;
        std::string r = real;
        name = r == "/" ? r : r.substr(r.find_last_of('/') + 1);
    }
    return name;
}

std::string student_label(const DiskContents& disk, const std::string& dir) {
    if (disk.student_file.state == FileState::read && !is_free_disk(disk.student)) {
        std::string name = cp437_to_utf8(disk.student.name);
        if (name.find_first_not_of(' ') != std::string::npos) return name;
    }
    return folder_name(dir);
}

// stat follows links, so a link to a folder is a folder too.
bool is_folder(const std::string& dir) {
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool looks_like_disk(const std::string& dir) {
    if (!is_folder(dir)) return false;
    for (const DiskFile& f : disk_file_table)
        if (exists_here(dir + "/" + std::string(f.name))) return true;
    return false;
}

std::vector<std::string> folder_entries(const std::string& dir) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives the same empty list as an empty one.
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return names;
    while (const dirent* e = ::readdir(d)) {
        // Copied at once, as the next readdir may overwrite the entry.
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

FileCheck& DiskContents::check(DiskFileId id) {
    switch (id) {
        case DiskFileId::settings: return settings_file;
        case DiskFileId::student: return student_file;
        case DiskFileId::lessons: return lessons_file;
        case DiskFileId::keys: return keys_file;
        case DiskFileId::history: return history_file;
        case DiskFileId::course_settings: return course_file;
    }
    return settings_file;
}

namespace {
// Reads the file of `row` (its bytes in `bytes`) into `disk` as its own
// program reads it; a failure is noted in its check.
void read_file(const DiskFile& row, const std::string& bytes, Files& files, DiskContents& disk) {
    FileCheck& check = disk.check(row.id);
    try {
        switch (row.id) {
            case DiskFileId::settings: load_configuration(disk.settings, files); break;
            case DiskFileId::student: read_student_record(disk.student, files); break;
            case DiskFileId::lessons: {
                // Lesson by lesson, as the history reads them, so that the
                // lessons before a damaged one are kept.
                FieldReader reader(bytes);
                try {
                    while (!reader.at_end()) disk.lessons.push_back(read_lesson_record(reader, loc::lesson_fields));
                } catch (const RunError& e) {
                    const std::string which = "la lección " + std::to_string(disk.lessons.size() + 1);
                    check = {FileState::damaged,
                             (e.code == err::read_past_end
                                  ? which + " está incompleta (el fichero se corta antes de su final)"
                                  : which + ": " + cause_text(e.code)) +
                                 before_damage(disk.lessons.size())};
                    return;
                }
                break;
            }
            case DiskFileId::keys: disk.keys = exercises::parse_key_stats(bytes, loc::classroom_read); break;
            case DiskFileId::history: {
                std::optional<exercises::KeyHistory> history = exercises::inspect_key_history(bytes);
                if (!history) {
                    check = {FileState::damaged, "no se lee como historia de las teclas (otra versión, un valor "
                                                 "fuera de su margen o cortado antes de su final)"};
                    return;
                }
                disk.history = std::move(*history);
                break;
            }
            case DiskFileId::course_settings:
                disk.course = parse_course_settings(bytes);
                disk.course_unknown = unknown_settings(bytes);
                break;
        }
        check.state = FileState::read;
    } catch (const RunError& e) {
        files.discard_all();
        check = {FileState::damaged, cause_text(e.code)};
    }
}
}  // namespace

DiskContents read_disk(const std::string& dir) {
    DiskContents disk;
    in_folder(dir, [&] {
        Files files;
        std::string bytes;
        for (const DiskFile& row : disk_file_table) {
            const std::string name(row.name);
            if (read_bytes(files, name.c_str(), row.read_cap, bytes, disk.check(row.id)))
                read_file(row, bytes, files, disk);
        }
    });
    return disk;
}

}  // namespace korva::classroom
