// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "support/harness.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::write_file;

TEST(LevelTable, EachLevelHandsOverToItsModule) {
    // Levels 2 and 3 hand over to the same module, so it can tell them apart only by the common
    // block: level 2 with parameter 60, level 3 with 80.
    struct Case {
        std::vector<std::string> keys;
        std::string module;
        float level, parameter;
    } cases[] = {
        {{"1"}, "nivel-i.tbc", 1, 0},
        {{"2"}, "nivel-ii.tbc", 2, 60},
        {{"3"}, "nivel-ii.tbc", 3, 80},
        {{key::down, key::down, key::enter}, "nivel-ii.tbc", 3, 80},
        {{key::enter}, "nivel-i.tbc", 1, 0},
    };
    for (const Case& c : cases) {
        Harness h;
        // Empty files are enough, as the run stops at the hand-over. Without them the choice would
        // end in error 53.
        write_file("nivel-i.tbc", "");
        write_file("nivel-ii.tbc", "");
        for (const auto& k : c.keys) h.backend.key(k);
        // ASSERT and not EXPECT, because the lines below dereference handed_over, which is empty
        // when no hand-over took place.
        ASSERT_EQ(h.run(Place::enter_main_menu), Harness::Stop::handed_over);
        EXPECT_EQ(h.handed_over->module, c.module);
        EXPECT_EQ(h.handed_over->common.entry_marker, front_end_marker);
        EXPECT_EQ(h.handed_over->common.exercise_level, c.level);
        EXPECT_EQ(h.handed_over->common.level_parameter, c.parameter);
    }
}

TEST(LevelTable, EscKeepsTheLevelAndReachesTheBar) {
    Harness h;
    // The marker starts at 0 so that the check below can show the main menu setting it, while
    // level 2 and its 60 must survive Esc.
    h.st.common = {0, 2, 60};
    h.backend.keys({key::esc, key::f1});
    h.run(Place::enter_main_menu);
    EXPECT_EQ(h.st.common.entry_marker, front_end_marker);
    EXPECT_EQ(h.st.common.exercise_level, 2);
    EXPECT_EQ(h.st.common.level_parameter, 60);
    EXPECT_EQ(h.text(17, 53, 11), "Pulse INTRO") << "the bar took F1";
}

TEST(LevelTable, AMissingModuleShowsTheErrorScreenThenTheMainMenu) {
    Harness h;
    h.backend.keys({"1"});
    EXPECT_EQ(h.run(Place::enter_main_menu), Harness::Stop::script_end);
    EXPECT_FALSE(h.handed_over);
    EXPECT_EQ(h.text(9, 25, 4), " 53 ");
    EXPECT_EQ(h.text(15, 25, 43), "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA");
    // The level is stored before the module is looked for, so a failed hand-over does not undo it.
    EXPECT_EQ(h.st.common.exercise_level, 1) << "the common block keeps the values just set";

    Harness after;
    after.backend.keys({"1", key::enter, key::f1});
    after.run(Place::enter_main_menu);
    EXPECT_EQ(after.text(17, 53, 11), "Pulse INTRO") << "back at the menu bar";
}

}  // namespace
}  // namespace korva
