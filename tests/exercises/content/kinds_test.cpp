// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/content/kinds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "exercises/content/course.hpp"
#include "exercises/content/exam.hpp"
#include "exercises/screens/exercise.hpp"
#include "records/text_set.hpp"
#include "runtime/base/cp437.hpp"

namespace korva::exercises {
namespace {

struct Named {
    std::string name;
    ExerciseKind kind;
    int level;
};

// Every lesson name the course writes into CURSO.INF, with the kind and
// level it is of.
std::vector<Named> course_names() {
    std::vector<Named> all;
    for (KeyboardLayout keyboard : {KeyboardLayout::es, KeyboardLayout::latam})
        for (const DrillLesson& l : drill_lessons(keyboard))
            all.push_back({std::string(l.name), ExerciseKind::drill, 1});
    all.push_back({std::string(review_name), ExerciseKind::review, 1});
    for (TextSet set : {TextSet::es, TextSet::america})
        for (int level : {2, 3})
            for (const SpeedText& t : speed_texts(level, set))
                all.push_back({std::string(t.name), ExerciseKind::speed_text, level});
    for (const ExamMode& m : exam_modes()) all.push_back({std::string(m.name), ExerciseKind::examination, 3});
    // The teacher's texts, as read_own_texts names them: the first and the last of a level.
    for (const char* name : {"PROF2-01", "PROF2-40"}) all.push_back({name, ExerciseKind::own_text, 2});
    for (const char* name : {"PROF3-01", "PROF3-40"}) all.push_back({name, ExerciseKind::own_text, 3});
    return all;
}

TEST(ExerciseKinds, EveryLessonNameOfTheCourseHasItsKindAndLevel) {
    const std::vector<Named> names = course_names();
    ASSERT_GT(names.size(), 80u);
    for (const Named& n : names) {
        SCOPED_TRACE(n.name);
        const std::optional<LessonKind> got = lesson_kind(n.name);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->kind, n.kind);
        EXPECT_EQ(got->level, n.level);
        EXPECT_EQ(level_of_lesson(n.name), n.level);
        EXPECT_EQ(marks_progress(n.name), kind_row(n.kind).marks_progress);
    }
    // Only the course's own lessons move the student on.
    EXPECT_TRUE(marks_progress("LECCION01"));
    EXPECT_TRUE(marks_progress("VELOC2-12"));
    for (const char* name : {"REPASO", "EXAMEN05", "EXAMEN10", "PROF2-01", "PROF3-01"})
        EXPECT_FALSE(marks_progress(name)) << name;
}

TEST(ExerciseKinds, OtherNamesHaveNoKind) {
    for (std::string_view name :
         {"", "INICIAR", "REPASOS", "REPAS", "EXAMEN", "EXAMEN07", "EXAMEN5", "VELOC1", "VELOC3-01", "PROF1-01",
          "PROF4-01", "PROF", "leccion01", "repaso", " LECCION01", "Examen05"}) {
        SCOPED_TRACE(std::string(name));
        EXPECT_FALSE(lesson_kind(name).has_value());
        EXPECT_EQ(level_of_lesson(name), 0);
        EXPECT_FALSE(marks_progress(name));
    }
}

// The lookup takes the first form that matches: no name may match forms of
// two rows (or two forms of one), or the order of the table would decide.
TEST(ExerciseKinds, NoNameMatchesTwoForms) {
    auto matches = [](const LessonNames& form, std::string_view name) {
        return form.prefix ? name.substr(0, form.text.size()) == form.text : name == form.text;
    };
    std::vector<const LessonNames*> forms;
    for (const KindRow& row : exercise_kinds)
        for (const LessonNames& form : row.names) forms.push_back(&form);
    for (const LessonNames* a : forms)
        for (const LessonNames* b : forms) {
            if (a == b) continue;
            // Forms overlap exactly when one takes the other's shortest name,
            // its text (a prefix form takes longer ones that start with it).
            EXPECT_FALSE(matches(*a, b->text)) << a->text << " takes " << b->text;
        }
    for (const LessonNames* form : forms) {
        EXPECT_FALSE(form->text.empty());
        EXPECT_LE(form->text.size(), 9u) << "a lesson name of the files holds at most 9 characters";
        EXPECT_GE(form->level, 1);
        EXPECT_LE(form->level, 3);
    }
}

// What every row must give the screens that read it.
TEST(ExerciseKinds, EveryRowGivesItsScreensTheirTexts) {
    for (const KindRow& row : exercise_kinds) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        EXPECT_FALSE(row.names.empty()) << "a kind is recorded under a name";
        EXPECT_EQ(row.results_label.size(), std::string_view("Tiempo ........: ").size())
            << "the figures' labels line up";
        EXPECT_FALSE(row.passed_text.empty());
        EXPECT_EQ(row.introduced, !row.keys_label.empty()) << "the introduction names the keys it shows";
        // Results that lead on have the help of R and S; the others their own.
        EXPECT_EQ(row.leads_on, row.results_help.empty());
        EXPECT_LE(row.results_help.size(), 79u);
    }
}

}  // namespace
}  // namespace korva::exercises
