// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/lesson_commit.hpp"

namespace korva {

// The files are passed in their locking order, which lesson_end_files fixes.
Files::Interrupted finish_lesson_end(Location location, std::chrono::milliseconds wait) {
    return Files::finish_interrupted(lesson_end_files, location, wait);
}

void set_aside_unsound_counts(Location stats_location, Location history_location, std::chrono::milliseconds wait) {
    using namespace exercises;
    // The two files are handled one after the other, each with its own cap, damage test and
    // location; `wait` is given to both calls in full.
    set_aside_if(key_stats_file, key_stats_read_cap, [](std::string_view b) { return inspect_key_stats(b).damaged; },
                 stats_location, wait);
    set_aside_if(key_history_file, key_history_read_cap, key_history_damaged, history_location, wait);
}

}  // namespace korva
