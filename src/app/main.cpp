// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The program entry: the terminal, the files and the platform, then start-up.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "app/program.hpp"
#include "records/locations.hpp"
#include "runtime/disk/files.hpp"
#include "runtime/base/error_texts.hpp"
#include "runtime/base/trace.hpp"
#include "runtime/system/os_platform.hpp"
#include "runtime/terminal/terminal.hpp"

namespace {
constexpr const char* usage =
    "Uso: korvatex [--version | --help]\n"
    "Curso de mecanografía KORVA-TEX. Se inicia en la carpeta del disco del alumno,\n"
    "que debe contener mecgraph.ser; prepare un disco con:  korvatex-disco nuevo CARPETA\n"
    "Más información: man korvatex\n";

// The only arguments: --version and --help. Anything else is refused before
// the terminal is touched. Returns the exit status, or -1 to run the program.
int handle_arguments(int argc, char** argv) {
    if (argc <= 1) return -1;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("korvatex %s\n", KORVATEX_VERSION);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    std::fprintf(stderr, "korvatex: argumento no válido: %s\n", argv[1]);
    std::fputs(usage, stderr);
    return 2;
}

// A few words on the commonest causes, for the short report.
std::string cause_of(const korva::RunError& error) {
    std::string_view cause = korva::error_cause(error);
    return cause.empty() ? std::string() : " (" + std::string(cause) + ")";
}

// Said once, at the end, when the disk's file system refused record locks.
std::string locks_warning() {
    if (!korva::Files::locks_refused()) return {};
    return "KORVATEX: aviso: el sistema de ficheros de este disco no admite bloqueos; los ficheros se han grabado "
           "sin ellos y dos programas a la vez podrían pisarse. El administrador debe montarlo con bloqueos "
           "(vea LEEME).";
}

std::string short_report(const korva::RunError& error) {
    std::string report = "KORVATEX: error " + std::to_string(error.code) + " en la posición " +
                         std::to_string(korva::location_number(error.location)) + cause_of(error) +
                         "; el programa termina.";
    if (std::string warning = locks_warning(); !warning.empty()) report += "\n" + warning;
    // The first thing a newcomer meets: started outside a disk folder.
    if (error.code == korva::err::file_not_found && error.location == korva::loc::load_configuration) {
        char here[4096];
        report += "\nNo hay mecgraph.ser en la carpeta actual";
        if (::getcwd(here, sizeof here) != nullptr) report += std::string(" (") + here + ")";
        report += ". KORVA-TEX se inicia en la carpeta de un disco de alumno; prepare uno con:\n"
                  "    korvatex-disco nuevo CARPETA\ny después:  cd CARPETA && korvatex";
    }
    return report;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace korva;
    if (int status = handle_arguments(argc, argv); status >= 0) return status;
    // Said before the terminal is taken, so that it stays on the screen.
    if (std::string why = trace::start("korvatex"); !why.empty())
        std::fprintf(stderr, "korvatex: KORVATEX_LOG: no se puede escribir en %s; sigue sin registro.\n", why.c_str());
    KORVA_TRACE("inicio, versión %s", KORVATEX_VERSION);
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
    if (std::string warning = locks_warning(); !warning.empty())
        terminal->report(warning);
    else
        terminal->restore();
    return 0;
}
