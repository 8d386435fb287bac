// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/program/exercise_build.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exercises/content/exam.hpp"
#include "exercises/content/kinds.hpp"
#include "exercises/content/own_texts.hpp"
#include "exercises/screens/lesson_menu.hpp"
#include "exercises/screens/typing_loop.hpp"
#include "runtime/console/key_texts.hpp"
#include "support/disk_files.hpp"
#include "support/harness.hpp"
#include "support/run_error.hpp"

namespace korva::exercises {
namespace {

using testing::Harness;
using testing::write_file;

// Each typed entry of every level's menu, a teacher's text of each level
// among them, is built as the kind its lesson name is recorded under: what
// the files say of a lesson is what the module typed.
TEST(BuiltExercises, EachEntryIsOfTheKindAndLevelItsNameSays) {
    Harness h;
    std::filesystem::create_directory("TEXTOS");
    write_file("TEXTOS/a.txt", "nivel 2, objetivo 90\nA\nUn texto.\n");
    write_file("TEXTOS/b.txt", "nivel 3, objetivo 200\nB\nOtro texto.\n");
    std::vector<OwnText> own = read_own_texts(h.files, 1_loc);
    int built = 0;
    for (int level : {1, 2, 3}) {
        std::vector<MenuLine> lines = menu_lines(level, own_texts_of(own, level));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!typed_entry(lines[i])) continue;
            // The examination asks for its length: both are tried.
            const bool exam = lines[i].name == exam_entry_name;
            for (const char* length : exam ? std::vector<const char*>{"5", "0"} : std::vector<const char*>{""}) {
                SCOPED_TRACE(lines[i].name + " " + length);
                if (exam) h.backend.keys({length});
                std::optional<Exercise> ex = exercise_of(h.st, level, lines, i);
                ASSERT_TRUE(ex.has_value());
                const std::optional<LessonKind> named = lesson_kind(ex->name);
                ASSERT_TRUE(named.has_value());
                EXPECT_EQ(named->kind, ex->kind);
                EXPECT_EQ(named->level, level);
                // The typing follows the row: Backspace only off the drill screen, a
                // clock only for a timed kind.
                const KindRow& row = kind_row(ex->kind);
                Typing t = typing_for(*ex);
                EXPECT_EQ(t.time_limit() > 0, row.timed);
                t.type(ex->lines.front()[0], 0);
                EXPECT_EQ(t.backspace(), !row.drill_lines);
                ++built;
            }
        }
    }
    EXPECT_GE(built, 25 + 1 + 12 + 1 + 12 + 2 + 1);
}

// The pause's answers: C and Esc resume the lesson, R repeats it, S leaves;
// any other key beeps and chooses nothing, and pasted text chooses nothing.
TEST(BuiltExercises, ThePauseSaysWhatComesNext) {
    const struct {
        std::vector<std::string> keys;
        Ending want;
    } cases[] = {
        {{"c"}, Ending::resume}, {{"C"}, Ending::resume}, {{key::esc}, Ending::resume},
        {{"r"}, Ending::repeat}, {{"s"}, Ending::leave},  {{"x", key::enter, "S"}, Ending::leave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.front());
        Harness h;
        for (const std::string& k : c.keys) h.backend.key(k);
        EXPECT_EQ(pause(h.st), c.want);
        EXPECT_EQ(testing::beeps(h), static_cast<int>(c.keys.size()) - 1);
    }
    Harness h;
    h.backend.paste("c").key("r");
    EXPECT_EQ(pause(h.st), Ending::repeat) << "a pasted C resumes nothing";
    EXPECT_EQ(testing::beeps(h), 0);
}

}  // namespace
}  // namespace korva::exercises
