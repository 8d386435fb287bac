// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The program entry: the terminal, the files and the platform, then start-up.
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "app/program.hpp"
#include "runtime/os_platform.hpp"
#include "runtime/terminal.hpp"

namespace {
// A few words on the commonest causes, for the short report.
std::string cause_of(int code) {
    std::string_view cause = korva::error_cause(code);
    return cause.empty() ? std::string() : " (" + std::string(cause) + ")";
}

std::string short_report(const korva::RunError& error) {
    return "KORVATEX: error " + std::to_string(error.code) + " en la posición " + std::to_string(error.location) +
           cause_of(error.code) + "; el programa termina.";
}
}  // namespace

int main() {
    using namespace korva;
    std::unique_ptr<TerminalBackend> terminal;
    CommonBlock common;
    try {
        // A module handing control back leaves the common block in the environment.
        common = take_common_block();
        terminal = std::make_unique<TerminalBackend>();
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n", short_report(RunError(err::out_of_memory, loc::allocation)).c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KORVATEX: %s\n", e.what());
        return 1;
    }
    try {
        Console con(*terminal);
        Files files;
        OsPlatform platform(*terminal);
        State st(con, files, platform);
        st.common = common;
        install_timeout_retry(st);
        run_program(st);
        // The last screen (the one quitting cleared) is what the terminal keeps
        // when it has no alternate screen, and what a recording of it ends on.
        con.present();
    } catch (const FatalError& fatal) {
        terminal->report(short_report(fatal.error));
        return 2;
    } catch (const std::bad_alloc&) {
        // Outside the program loop: setting up before it, or the loop's own
        // error handling.
        terminal->report(short_report(RunError(err::out_of_memory, loc::allocation)));
        return 2;
    } catch (const std::exception& e) {
        terminal->report(std::string("KORVATEX: ") + e.what());
        return 3;
    }
    terminal->restore();
    return 0;
}
