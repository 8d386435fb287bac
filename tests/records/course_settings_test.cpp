// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "records/course_settings.hpp"
#include "support/harness.hpp"
#include "support/run_error.hpp"

namespace korva {
namespace {

using testing::read_file;
using testing::TempFolder;
using testing::write_file;

TEST(CourseSettingsFile, ReadsItsKeyInAnyFormAndElseTheDefault) {
    // Keys and values match whatever their case and with blanks around them. In the fourth case
    // the commented-out no must be passed over, or the result would be false; in the last, the si
    // after the first no changes nothing.
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"pasar_sin_superar=no\r\n", false},
        {"  PASAR_SIN_SUPERAR = No \n", false},
        {"; pasar_sin_superar=no\r\npasar_sin_superar=s\xA1\r\n", true},
        {"pasar_sin_superar=quiza\r\n", true},        // an unknown value: the default
        {"teclado=es\r\npasar_sin_superar=no", false},  // no line end at the end
        {"pasar_sin_superar=no\r\npasar_sin_superar=si\r\n", false},  // the first one counts
    };
    for (const auto& [bytes, move_on] : cases)
        EXPECT_EQ(parse_course_settings(bytes).move_on_unpassed, move_on) << bytes;
}

TEST(CourseSettingsFile, TheKeyboardIsSpainsUnlessTheFileNamesTheOther) {
    const std::pair<std::string_view, KeyboardLayout> cases[] = {
        {"", KeyboardLayout::es},
        {"teclado=latam\r\n", KeyboardLayout::latam},
        {"pasar_sin_superar=no\n  TECLADO = Latam \n", KeyboardLayout::latam},
        {"teclado=es\r\n", KeyboardLayout::es},
        {"teclado=mx\r\n", KeyboardLayout::es},                       // an unknown value: the default
        {"; teclado=latam\r\n", KeyboardLayout::es},                  // a comment
        {"teclado=latam\r\nteclado=es\r\n", KeyboardLayout::latam},  // the first one counts
    };
    for (const auto& [bytes, keyboard] : cases) {
        CourseSettings c = parse_course_settings(bytes);
        EXPECT_EQ(c.keyboard, keyboard) << bytes;
        // The expected flag is derived from the text: it is false just for the third case, the one
        // holding "=no". A new case written "= no", with a blank, would need its own expected
        // value here.
        EXPECT_EQ(c.move_on_unpassed, bytes.find("=no") == std::string_view::npos) << bytes;
    }
    // Both arguments are trimmed and put in lower case, and a value counts only for its own key:
    // si is no keyboard, and latam is no answer for pasar_sin_superar.
    EXPECT_EQ(setting_value("Teclado", " LATAM "), "latam");
    EXPECT_EQ(setting_value("teclado", "si"), std::nullopt);
    EXPECT_EQ(setting_value("pasar_sin_superar", "latam"), std::nullopt);
    EXPECT_EQ(with_setting("pasar_sin_superar=no\r\nteclado=es\r\n", keyboard_key, "latam"),
              "pasar_sin_superar=no\r\nteclado=latam\r\n");
}

// The texts field holds what the file names, or nullopt when it names nothing usable;
// text_set_in_force then falls back on the keyboard. Keeping the two apart lets teclado=latam with
// textos=es stay es, whichever of the lines comes first.
TEST(CourseSettingsFile, TheTextsAreTheNamedSetElseTheKeyboards) {
    struct Case {
        std::string_view bytes;
        std::optional<TextSet> named;
        TextSet in_force;
    };
    const Case cases[] = {
        {"", std::nullopt, TextSet::es},  // an old disk: Spain's, as before
        {"teclado=es\r\n", std::nullopt, TextSet::es},
        {"teclado=latam\r\n", std::nullopt, TextSet::america},  // a latam disk: the Americas' by default
        {"textos=america\r\nteclado=latam\r\n", TextSet::america, TextSet::america},
        {"teclado=latam\r\ntextos=es\r\n", TextSet::es, TextSet::es},  // the teacher's choice holds
        {"teclado=es\r\n  Textos = America \n", TextSet::america, TextSet::america},
        {"teclado=latam\r\ntextos=mexico\r\n", std::nullopt, TextSet::america},  // unknown: the keyboard's
        {"teclado=latam\r\n; textos=es\r\n", std::nullopt, TextSet::america},  // a comment
        {"textos=es\r\ntextos=america\r\nteclado=latam\r\n", TextSet::es, TextSet::es},  // the first counts
    };
    for (const Case& c : cases) {
        CourseSettings settings = parse_course_settings(c.bytes);
        EXPECT_EQ(settings.texts, c.named) << c.bytes;
        EXPECT_EQ(text_set_in_force(settings), c.in_force) << c.bytes;
    }
    EXPECT_EQ(setting_value(" TEXTOS", "America"), "america");
    EXPECT_EQ(setting_value("textos", "latam"), std::nullopt);
    EXPECT_EQ(setting_value("teclado", "america"), std::nullopt);
    // Blanks and capitals are forgiven but the whole key must match: texto, one letter short, is
    // no key.
    EXPECT_EQ(setting_key(" Textos "), text_set_key);
    EXPECT_EQ(setting_key("texto"), std::nullopt);
}

TEST(CourseSettingsFile, AKnownKeyWithAnUnknownValueIsNamed) {
    EXPECT_EQ(unknown_settings("teclado=latam\r\ntextos=es\r\npasar_sin_superar=no\r\ncolor=azul\r\n"),
              std::vector<std::string>{}) << "sound values, and a key this program does not know";
    // Reports come in file order, with the key in lower case and no blanks around the equals sign,
    // but the value keeps its own capitals, as in textos=Mexico. The # line is a comment and gives
    // no report.
    EXPECT_EQ(unknown_settings("Textos = Mexico\r\nteclado=us\r\n# textos=x\r\npasar_sin_superar=quiza\r\n"),
              (std::vector<std::string>{"textos=Mexico", "teclado=us", "pasar_sin_superar=quiza"}));
    EXPECT_EQ(unknown_settings("textos=es\r\ntextos=mx\r\n"), std::vector<std::string>{})
        << "a later line of a key does not count";
}

TEST(CourseSettingsFile, ASettingIsWrittenInPlaceAndEveryOtherByteKept) {
    EXPECT_EQ(with_setting("", "pasar_sin_superar", "no"), "pasar_sin_superar=no\r\n");
    // The last line has no line end, so one is added before the new line; otherwise the two would
    // run together as teclado=espasar_sin_superar=no.
    EXPECT_EQ(with_setting("teclado=es", "pasar_sin_superar", "no"), "teclado=es\r\npasar_sin_superar=no\r\n");
    // The replaced line loses its blanks and capitals, since it is written anew from the key and
    // value given; the lines around it stay as they were.
    EXPECT_EQ(with_setting("# x\r\n Pasar_Sin_Superar = si\r\nteclado=es\r\n", "pasar_sin_superar", "no"),
              "# x\r\npasar_sin_superar=no\r\nteclado=es\r\n");
    TempFolder folder;
    Files files;
    EXPECT_EQ(read_course_settings(files, 1_loc), CourseSettings{}) << "a missing file: the defaults";
    write_course_setting(files, move_on_key, "no", 2_loc);
    EXPECT_EQ(read_file("CURSO.CFG"), "pasar_sin_superar=no\r\n");
    EXPECT_FALSE(read_course_settings(files, 1_loc).move_on_unpassed);
    // The texts' key beside the others: added, then changed in place.
    write_course_setting(files, keyboard_key, "latam", 2_loc);
    write_course_setting(files, text_set_key, "es", 2_loc);
    EXPECT_EQ(read_file("CURSO.CFG"), "pasar_sin_superar=no\r\nteclado=latam\r\ntextos=es\r\n");
    // Comparing the whole struct shows that the three separate writes left each other's values in
    // place.
    EXPECT_EQ(read_course_settings(files, 1_loc),
              (CourseSettings{.move_on_unpassed = false, .keyboard = KeyboardLayout::latam, .texts = TextSet::es}));
    write_course_setting(files, text_set_key, "america", 2_loc);
    EXPECT_EQ(read_file("CURSO.CFG"), "pasar_sin_superar=no\r\nteclado=latam\r\ntextos=america\r\n");
    EXPECT_EQ(read_course_settings(files, 1_loc).texts, TextSet::america);
    // One byte over the cap. The semicolons make a single comment line, so it is the size, not the
    // content, that makes the read throw.
    write_file("CURSO.CFG", std::string(course_settings_read_cap + 1, ';'));
    EXPECT_THROW(read_course_settings(files, 1_loc), RunError) << "a file far too large is not read";
}

}  // namespace
}  // namespace korva
