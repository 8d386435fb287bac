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
        EXPECT_EQ(c.move_on_unpassed, bytes.find("=no") == std::string_view::npos) << bytes;
    }
    EXPECT_EQ(setting_value("Teclado", " LATAM "), "latam");
    EXPECT_EQ(setting_value("teclado", "si"), std::nullopt);
    EXPECT_EQ(setting_value("pasar_sin_superar", "latam"), std::nullopt);
    EXPECT_EQ(with_setting("pasar_sin_superar=no\r\nteclado=es\r\n", keyboard_key, "latam"),
              "pasar_sin_superar=no\r\nteclado=latam\r\n");
}

TEST(CourseSettingsFile, ASettingIsWrittenInPlaceAndEveryOtherByteKept) {
    EXPECT_EQ(with_setting("", "pasar_sin_superar", "no"), "pasar_sin_superar=no\r\n");
    EXPECT_EQ(with_setting("teclado=es", "pasar_sin_superar", "no"), "teclado=es\r\npasar_sin_superar=no\r\n");
    EXPECT_EQ(with_setting("# x\r\n Pasar_Sin_Superar = si\r\nteclado=es\r\n", "pasar_sin_superar", "no"),
              "# x\r\npasar_sin_superar=no\r\nteclado=es\r\n");
    TempFolder folder;
    Files files;
    EXPECT_EQ(read_course_settings(files, 1_loc), CourseSettings{}) << "a missing file: the defaults";
    write_course_setting(files, move_on_key, "no", 2_loc);
    EXPECT_EQ(read_file("CURSO.CFG"), "pasar_sin_superar=no\r\n");
    EXPECT_FALSE(read_course_settings(files, 1_loc).move_on_unpassed);
    write_file("CURSO.CFG", std::string(course_settings_read_cap + 1, ';'));
    EXPECT_THROW(read_course_settings(files, 1_loc), RunError) << "a file far too large is not read";
}

}  // namespace
}  // namespace korva
