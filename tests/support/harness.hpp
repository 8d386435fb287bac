// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A whole program without a terminal: scripted keys, a student disk in a
// temporary folder (made the current folder for the test), and a platform
// that records commands and hand-overs instead of running them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "runtime/console/console.hpp"
#include "runtime/disk/files.hpp"
#include "support/headless.hpp"
#include "runtime/system/platform.hpp"
#include "support/temp_folder.hpp"
#include "support/test_backend.hpp"
#include "ui/state.hpp"

namespace korva::testing {

struct HandedOver {
    std::string module;
    CommonBlock common;
};

class FakePlatform : public Platform {
public:
    void run_command(std::string_view command, Location location) override {
        commands.emplace_back(command);
        if (command_out_of_memory) throw std::bad_alloc();
        if (command_error) throw RunError(command_error, location);
    }
    void hand_over(std::string_view module, const CommonBlock& common, Location location) override {
        if (!std::filesystem::exists(std::string(module))) throw RunError(53, location);
        throw HandedOver{std::string(module), common};
    }
    std::vector<std::string> commands;
    int command_error = 0;
    bool command_out_of_memory = false;  // the command fails to allocate memory
};

// "S", 10, 0, "", 20, monitor_mode
std::string settings_file(const std::string& monitor_mode = "C");

class Harness {
public:
    explicit Harness(const std::string& monitor_mode = "C", bool with_settings = true);

    // Runs the program from `first` until it ends or the script runs out.
    // Returns how it stopped.
    enum class Stop { ended, script_end, handed_over, fatal };
    Stop run(Place first = Place::start_up);

    const Screen& screen() const { return con.screen(); }
    std::string text(int row, int col, int length) const { return row_text(screen(), row, col, length); }
    const Cell& cell(int row, int col) const { return screen().at(row, col); }

    TempFolder folder;
    TestBackend backend;
    Console con{backend};
    Files files;
    FakePlatform platform;
    State st{con, files, platform};
    std::optional<HandedOver> handed_over;
    std::optional<RunError> fatal;
};

// The tone of a refused key, and how many of them the program has sounded.
inline const Tone refusal{800, 4.5};
int beeps(const Harness& h);

// One run of cells: text and colour on a colour monitor; `direct` colours do
// not follow the monitor setting, the others become 7 on 0 on a monochrome one.
struct Cells {
    Cells(int row, int col, std::string_view text, int fg, int bg, bool direct = false)
        : row(row), col(col), text(text), fg(fg), bg(bg), direct(direct) {}
    int row, col;
    std::string text;
    int fg, bg;
    bool direct;
};
void expect_runs(const Harness& h, const std::vector<Cells>& runs, bool mono);

// Expects `text` (code page 437) at row, col, all in fg on bg.
::testing::AssertionResult shows(const Screen& screen, int row, int col, std::string_view text, int fg, int bg);

}  // namespace korva::testing
