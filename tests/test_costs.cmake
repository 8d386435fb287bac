# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The KORVA-TEX developers
# Read by ctest after the discovered unit tests: the longest of them (seconds
# of forks and kills under the sanitizers) start first, beside the package's
# builds, instead of last.
set_tests_properties(LessonEndKilled.AtEveryStepOfTheCommitEachLessonIsInAllItsFilesOrInNone PROPERTIES COST 15000)
set_tests_properties(LessonEndKilled.AfterRandomDelaysEachLessonIsInAllItsFilesOrInNone PROPERTIES COST 14000)
