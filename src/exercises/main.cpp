// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The exercise modules' entry: started by KORVA-TEX's level table (as
// nivel-i.tbc or nivel-ii.tbc) with the common block in the environment, it
// runs the level and always hands back by starting the front end again with
// "555 <level> <parameter>".
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "exercises/module.hpp"
#include "runtime/cp437.hpp"
#include "runtime/files.hpp"
#include "runtime/os_platform.hpp"
#include "runtime/terminal.hpp"

namespace {

void say(const std::string& line) {
    std::string text = korva::cp437_to_utf8(line) + "\n";
    [[maybe_unused]] auto n = ::write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace

int main() {
    using namespace korva;
    const char* common = std::getenv(common_block_variable);
    std::optional<CommonBlock> block = common ? parse_common_block(common) : std::nullopt;
    const char* front_end = std::getenv(front_end_variable);
    std::optional<int> level = block ? exercises::level_of(*block) : std::nullopt;
    if (!level || front_end == nullptr || *front_end == '\0') {
        say(std::string("Este módulo de ejercicios se inicia desde KORVA-TEX (Tabla Niveles): ejecute korvatex."_cp));
        return 2;
    }
    const std::string front(front_end);
    ::unsetenv(common_block_variable);

    std::unique_ptr<TerminalBackend> terminal;
    try {
        terminal = std::make_unique<TerminalBackend>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KORVATEX: %s\n", e.what());
        return 1;
    }
    {
        Console con(*terminal);
        Files files;
        OsPlatform platform(*terminal);
        State st(con, files, platform);
        exercises::run_level(st, *level);
        con.set_colour(7, 0);
        con.clear_screen();
        con.present();
    }

    // Back to the front end, which skips its title on 555.
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "555 %d %d", *level, *level == 1 ? 0 : *level == 2 ? 60 : 80);
    ::setenv(common_block_variable, numbers, 1);
    int e = exec_handing_over(*terminal, front, front);
    terminal->report("KORVATEX: no se puede volver a " + front + ": " + std::strerror(e));
    return 1;
}
