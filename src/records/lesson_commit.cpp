// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/lesson_commit.hpp"

namespace korva {

Files::Interrupted finish_lesson_end(int location) { return Files::finish_interrupted(lesson_end_files, location); }

}  // namespace korva
