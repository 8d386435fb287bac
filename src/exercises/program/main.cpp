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

#include "exercises/program/module.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/base/trace.hpp"
#include "runtime/disk/files.hpp"
#include "runtime/system/os_platform.hpp"
#include "runtime/terminal/terminal.hpp"

namespace {

void say(const std::string& line) {
    std::string text = korva::cp437_to_utf8(line) + "\n";
    [[maybe_unused]] auto n = ::write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace

int main() {
    using namespace korva;
    // Nothing is said when the trace cannot be opened: the screen is the session's.
    trace::start("korvatex-ejercicios");
    const std::optional<int> level = level_of(take_common_block());
    KORVA_TRACE("inicio, nivel %d", level.value_or(0));
    const char* front_end = std::getenv(front_end_variable);
    if (!level || front_end == nullptr || *front_end == '\0') {
        say(std::string("Este módulo de ejercicios se inicia desde KORVA-TEX (Tabla Niveles): ejecute korvatex."_cp));
        return 2;
    }
    const std::string front(front_end);

    std::unique_ptr<TerminalBackend> terminal;
    try {
        terminal = std::make_unique<TerminalBackend>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KORVATEX: %s\n", e.what());
        return 1;
    }
    OsPlatform platform(*terminal);
    {
        Console con(*terminal);
        Files files;
        State st(con, files, platform);
        exercises::run_level(st, *level);
        con.set_colour(7, 0);
        con.clear_screen();
        con.present();
    }

    // Back to the front end, which skips its title on 555.
    int e = platform.hand_back(front, hand_back_block(level_entry(*level)));
    terminal->report("KORVATEX: no se puede volver a " + front + ": " + std::strerror(e));
    return 1;
}
