// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "support/disk_files.hpp"

#include "records/locations.hpp"
#include "runtime/disk/field_reader.hpp"

namespace korva {

namespace exercises {

// Opening, writing and closing must run in this order, and all three get the caller's location, so
// an error raised at that location points to the caller's choice whichever step failed.
void write_key_stats(Files& files, const KeyStats& stats, Location location) {
    files.open_write(key_stats_file, location);
    files.write_bytes(key_stats_bytes(stats), location);
    files.close_all(location);
}

void write_key_history(Files& files, const KeyHistory& history, Location location) {
    files.open_write(key_history_file, location);
    files.write_bytes(key_history_bytes(history), location);
    files.close_all(location);
}

}  // namespace exercises

std::vector<LessonRecord> read_lessons(std::string_view bytes) {
    // The reader keeps its position between calls, so each round of the loop picks up where the
    // previous lesson ended. Empty bytes give an empty vector.
    FieldReader reader(bytes);
    std::vector<LessonRecord> lessons;
    while (!reader.at_end()) lessons.push_back(read_lesson_record(reader, loc::lesson_fields));
    return lessons;
}

}  // namespace korva
