// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A report over the course's content, whose lesson table reaches the screens'
// state: every include here is allowed, the chain is not.
#include "exercises/content/lessons.hpp"
#include "records/lesson_file.hpp"
