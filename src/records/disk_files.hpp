// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The data files of a student disk, in one table: each file's name, the most
// its readers read of it, which programs read and write it, and what
// starting the course afresh does with it. The disk tool prepares, restarts,
// gives away and checks a disk by this table, and the report reads a disk by
// it; a file added to the disk is a row here (and an id, which every reader
// of the table then handles).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "records/configuration.hpp"
#include "records/course_settings.hpp"
#include "records/key_history.hpp"
#include "records/key_stats.hpp"
#include "records/lesson_file.hpp"
#include "records/student_record.hpp"
#include "runtime/base/table_rows.hpp"
#include "runtime/disk/files.hpp"

namespace korva {

enum class DiskFileId { settings, student, lessons, keys, history, course_settings };

// The programs of the system, as a set of bits.
enum DiskProgram : unsigned {
    front_end = 1,   // korvatex
    modules = 2,     // the exercise modules (nivel-i.tbc, nivel-ii.tbc)
    disk_tool = 4,   // korvatex-disco
    report = 8,      // korvatex-informe
};

// What "reiniciar" (the course started afresh) does with a file.
enum class OnRestart {
    kept,                 // stays as it is
    last_lesson_emptied,  // the record's last lesson emptied, every other byte kept
    set_aside,            // renamed NAME-YYYYMMDD-HHMMSS.EXT, never over another file
};

struct DiskFile {
    DiskFileId id;
    std::string_view name;  // the bare name on the disk
    std::size_t read_cap;   // the most a reader reads of it
    unsigned read_by;       // DiskProgram bits
    unsigned written_by;    // DiskProgram bits
    OnRestart on_restart;
    bool made_by_new;  // "nuevo" makes it when it is missing
};

inline constexpr std::array<DiskFile, 6> disk_file_table = {{
    {DiskFileId::settings, configuration_file, configuration_read_cap, front_end | modules | disk_tool | report,
     front_end | disk_tool, OnRestart::kept, true},
    {DiskFileId::student, student_file, student_read_cap, front_end | modules | disk_tool | report,
     front_end | modules | disk_tool, OnRestart::last_lesson_emptied, true},
    {DiskFileId::lessons, lesson_file, lesson_file_read_cap, front_end | modules | disk_tool | report, modules,
     OnRestart::set_aside, false},
    {DiskFileId::keys, exercises::key_stats_file, exercises::key_stats_read_cap, modules | disk_tool | report,
     modules, OnRestart::set_aside, false},
    {DiskFileId::history, exercises::key_history_file, exercises::key_history_read_cap,
     modules | disk_tool | report, modules, OnRestart::set_aside, false},
    // The teacher's course settings: they stay when the course starts afresh.
    {DiskFileId::course_settings, course_settings_file, course_settings_read_cap, modules | disk_tool, disk_tool,
     OnRestart::kept, false},
}};

static_assert(rows_follow_ids(disk_file_table, &DiskFile::id), "the rows follow the ids, one each");

// The row of `id`.
constexpr const DiskFile& disk_file(DiskFileId id) { return disk_file_table[static_cast<std::size_t>(id)]; }

// The exercise modules' two names on a disk: links to the exercise program.
inline constexpr std::array<std::string_view, 2> module_file_names = {"nivel-i.tbc", "nivel-ii.tbc"};

}  // namespace korva
