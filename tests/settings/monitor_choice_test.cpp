// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include <gtest/gtest.h>

#include "support/harness.hpp"

namespace korva {
namespace {

using testing::Harness;
using testing::read_file;
using testing::write_file;

// The title ends with "C" after one idle poll; while the title plays, the
// settings file is changed behind the program's back.
TEST(StartupMonitorChoice, LoadsTheFileJustBeforeChangingTheMode) {
    const std::string changed = "N\r\n 33 \r\n 4 \r\nrr\r\n 44 \r\nM\r\n";
    struct Case {
        std::string key;
        std::string saved;
    } cases[] = {
        {"c", "N\r\n 33 \r\n 4 \r\nrr\r\n 44 \r\nC\r\n"},
        {"m", changed},
        {key::esc, changed},  // Esc neither loads nor saves
    };
    for (const Case& c : cases) {
        Harness h("C");
        h.backend.on_pause = [&] { write_file("mecgraph.ser", changed); };
        h.backend.idle(1).keys({"C", c.key});
        h.run();
        EXPECT_EQ(read_file("mecgraph.ser"), c.saved);
        if (c.key == key::esc) {
            EXPECT_EQ(h.st.records.config.error_penalty, 33) << "loaded by the main menu";
        }
    }
}

}  // namespace
}  // namespace korva
