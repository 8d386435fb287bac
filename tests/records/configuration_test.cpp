// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "records/configuration.hpp"
#include "support/harness.hpp"
#include "support/run_error.hpp"

namespace korva {
namespace {

using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// Six fields, one per line, each ended by CR LF. A number that is not negative has a blank before
// and after it, and an empty text is a bare CR LF, so the sizes add up to 3 + 6 + 5 + 2 + 6 + 3 =
// 25 bytes.
TEST(ConfigurationFile, SavesTheTwentyFiveByteExample) {
    TempFolder folder;
    Files files;
    save_configuration({"S", 10, 0, "", 20, "C"}, files);
    EXPECT_EQ(read_file("mecgraph.ser"), "S\r\n 10 \r\n 0 \r\n\r\n 20 \r\nC\r\n");
    EXPECT_EQ(read_file("mecgraph.ser").size(), 25u);
}

// A minus sign takes the place of the blank in front, so -5 is written "-5 " where 3 is written "
// 3 ".
TEST(ConfigurationFile, RoundTrips) {
    struct Case {
        Configuration config;
        std::string bytes;
    } cases[] = {
        {{"N", -5, 3, "x y", 7.5, "M"}, "N\r\n-5 \r\n 3 \r\nx y\r\n 7.5 \r\nM\r\n"},
        {{"S", 10, 0, "", 20, "c"}, "S\r\n 10 \r\n 0 \r\n\r\n 20 \r\nc\r\n"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        Files files;
        save_configuration(c.config, files);
        EXPECT_EQ(read_file("mecgraph.ser"), c.bytes);
        Configuration loaded;
        load_configuration(loaded, files);
        EXPECT_EQ(loaded.adapter, c.config.adapter);
        EXPECT_EQ(loaded.error_penalty, c.config.error_penalty);
        EXPECT_EQ(loaded.reserved_number, c.config.reserved_number);
        EXPECT_EQ(loaded.reserved_text, c.config.reserved_text);
        EXPECT_EQ(loaded.error_message, c.config.error_message);
        EXPECT_EQ(loaded.monitor_mode, c.config.monitor_mode);
    }
}

// The third line, abc, holds no number but still uses up its field, so 20 stays the error_message.
// Saving writes the file anew from the six fields, which drops the seventh line and the extra
// blanks before 12.
TEST(ConfigurationFile, HandWrittenBlanksComeBackInTheStandardForm) {
    TempFolder folder;
    write_file("mecgraph.ser", "S\r\n   12\r\nabc\r\n\r\n 20 \r\nC\r\nextra\r\n");
    Files files;
    Configuration config;
    load_configuration(config, files);
    EXPECT_EQ(config.error_penalty, 12);
    EXPECT_EQ(config.reserved_number, 0) << "a number line holding no number reads as 0";
    save_configuration(config, files);
    EXPECT_EQ(read_file("mecgraph.ser"), "S\r\n 12 \r\n 0 \r\n\r\n 20 \r\nC\r\n");
}

TEST(ConfigurationFile, FailuresAreRunTimeErrors) {
    struct Case {
        std::string bytes;  // empty: no file
        int code;
        float error_message;  // after the failed load
    } cases[] = {
        {"", 53, -1},
        {"S\r\n 10 \r\n 0 \r\n\r\n 20 \r\n", 62, 20},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        if (!c.bytes.empty()) write_file("mecgraph.ser", c.bytes);
        Files files;
        Configuration config;
        // With no file, this -1 survives the load. In the cut file, 20 has already been stored
        // from the fifth line when the sixth turns out to be missing, so a failed load can leave
        // the object partly filled.
        config.error_message = -1;
        try {
            load_configuration(config, files);
            ADD_FAILURE() << "no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.code, c.code);
            EXPECT_GT(e.location, 0_loc);
        }
        EXPECT_EQ(config.error_message, c.error_message);
    }
}

}  // namespace
}  // namespace korva
