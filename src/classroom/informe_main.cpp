// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// korvatex-informe: the teacher's report's entry. Reads the disks named one
// at a time, writes informe.csv, informe.xlsx and informe.html (with a page
// per student for a large class) into the output folder and prints a summary
// table. Nothing is written when no disk can be read.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "classroom/locations.hpp"
#include "classroom/report.hpp"
#include "runtime/disk/file_system.hpp"

namespace {
constexpr const char* usage =
    "Uso: korvatex-informe [-o CARPETA] DISCO...\n"
    "     korvatex-informe --version | --help\n"
    "Lee los discos de una clase (cada DISCO es la carpeta de un disco, o una carpeta que\n"
    "contiene discos) y escribe en CARPETA (por omisión, la carpeta actual; se crea si falta)\n"
    "informe.csv, informe.xlsx e informe.html (con más de 40 discos, también una página\n"
    "informe-NNN.html por alumno); en el terminal muestra un resumen. Los discos solo se leen.\n"
    "Más información: man korvatex-informe\n";

// Resolves links and relative parts into one absolute path. An empty string means the path could
// not be resolved, for instance because it does not exist, so callers must test for it before
// comparing.
std::string real_path(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// Messages go to stderr, which leaves stdout to the summary. The text can hold names typed by the
// user or found on a disk, so it passes through shown_safely first.
void say(const std::string& text) { std::fprintf(stderr, "korvatex-informe: %s\n", korva::classroom::shown_safely(text).c_str()); }

}  // namespace

int main(int argc, char** argv) {
    using namespace korva;
    using namespace korva::classroom;
    std::string output = ".";
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Counts only as the sole argument. Beside others it falls through to the invalid option
        // branch and ends with status 2, as --help does.
        if (a == "--version" && argc == 2) {
            std::printf("korvatex-informe %s\n", KORVATEX_VERSION);
            return 0;
        }
        if (a == "--help" && argc == 2) {
            std::fputs(usage, stdout);
            return 0;
        }
        // A final -o with no folder after it fails this test and is reported as an invalid option.
        // When -o is repeated, the last folder wins.
        if (a == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (a == "--") {
            // Everything after "--" is a disk, even a name starting with a dash. The inner loop
            // advances the same index, so the outer loop ends with it.
            for (++i; i < argc; ++i) arguments.push_back(argv[i]);
        } else if (!a.empty() && a[0] == '-') {
            say("opción no válida: " + a);
            std::fputs(usage, stderr);
            return 2;
        } else {
            arguments.push_back(a);
        }
    }
    if (arguments.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }

    // The output folder, reached as root reaches the disk's files: a link on
    // its way only where its owner owns its folder and its target.
    std::string out_path;
    try {
        // From here on the file system calls use out_path, while messages keep showing the folder
        // as the user typed it.
        out_path = file_system::checked_path(output, loc::classroom_write);
    } catch (const RunError& e) {
        say(output + ": " + (e.code == err::access_denied
                                 ? "no se sigue el enlace simbólico de su camino: quien ejecuta el informe es root y "
                                   "el dueño del enlace no es el de la carpeta en que está y el de su destino"
                                 : cause_text(e.code)));
        return 2;
    }
    struct stat st;
    const bool out_exists = ::stat(out_path.c_str(), &st) == 0;
    if (out_exists && !S_ISDIR(st.st_mode)) {
        say(output + " no es una carpeta");
        return 2;
    }
    // errno still belongs to the stat above, because nothing else is called in between when that
    // stat fails. ENOENT alone is acceptable, since the folder can then be made.
    if (!out_exists && errno != ENOENT) {
        say(output + ": " + std::strerror(errno));
        return 2;
    }
    // Only the last level of the path is ever created: for a/b/c, a/b must already be there.
    if (!out_exists && !is_folder(file_system::folder_of(out_path))) {
        say(output + " no existe, ni la carpeta que la contendría: créela primero");
        return 2;
    }

    std::vector<std::string> problems;
    // Arguments that give no disk add to problems without stopping the run. They end it only when
    // no disk is left; otherwise they go into the report and the exit status.
    const std::vector<DiskPath> disks = disk_paths(arguments, problems);
    if (disks.empty()) {
        for (const std::string& p : problems) say(p);
        say("no hay ningún disco que leer; no se escribe ningún informe");
        return 2;
    }
    // The report is never written onto a disk of the class, nor inside one.
    const std::string out_real = out_exists ? real_path(out_path)
                                            : real_path(file_system::folder_of(out_path)) + "/" +
                                                  file_system::name_of(out_path);
    for (const DiskPath& d : disks) {
        const std::string disk_real = real_path(d.path);
        // The slash added to the disk's path keeps the match to whole folder names:
        // /clase/ana/notas lies inside /clase/ana, but /clase/ana2 does not.
        if (!out_real.empty() && !disk_real.empty() &&
            (out_real == disk_real || out_real.rfind(disk_real + "/", 0) == 0)) {
            say(output + " es un disco de la clase; el informe no se escribe en un disco. Elija otra carpeta con "
                         "-o CARPETA");
            return 2;
        }
    }

    std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char generated[32];
    std::strftime(generated, sizeof generated, "%Y-%m-%d %H:%M", &tm);
    try {
        ReportWriter writer(generated, disks.size());
        // The two flags answer different questions: any_read decides whether a report is written
        // at all, faults whether a written one ends with status 1. Bad arguments already count as
        // a fault before any disk is read.
        bool any_read = false, faults = !problems.empty();
        for (const DiskPath& d : disks) {
            // Each student's full report lives for one turn of the loop. What is needed later
            // comes from the writer's summaries.
            StudentReport s = read_student(d);
            any_read = any_read || s.read;
            faults = faults || !s.problems.empty();
            writer.add(s);
        }
        if (!any_read) {
            for (const StudentSummary& s : writer.summaries())
                for (const std::string& p : s.problems) say(s.disk + ": " + p);
            say("no se ha podido leer ningún disco; no se escribe ningún informe");
            return 2;
        }
        // Finishing comes before the folder is made, so an error thrown here leaves no new empty
        // folder behind.
        writer.finish(problems, course_lesson_count());
        // EEXIST is accepted because the folder may have appeared since the stat at the start.
        if (!out_exists && ::mkdir(out_path.c_str(), 0777) == -1 && errno != EEXIST) {
            say("no se puede crear " + output + ": " + std::strerror(errno));
            return 2;
        }
        std::vector<std::string> written;
        // The check and the commit both run inside the folder, so "." names the place the files
        // really go to. Commit must stay after the check, or files could land in a folder that was
        // exchanged.
        in_folder(out_path, [&] {
            // The folder entered is the one checked, not one swapped in since.
            if (file_system::as_root() && real_path(".") != real_path(out_path))
                throw std::runtime_error(output + " ha cambiado mientras se escribía el informe");
            written = writer.commit();
        });
        std::fputs(summary_of(writer.summaries(), problems).c_str(), stdout);
        std::string files = "informe.csv, informe.xlsx e informe.html";
        // The three fixed files are taken off the number written to leave the student pages: 48
        // files give 45 pages.
        if (writer.split())
            files += " (con " + std::to_string(written.size() - 3) + " páginas de alumno, informe-001.html y siguientes)";
        std::printf("Informe escrito en %s: %s\n", shown_safely(output).c_str(), files.c_str());
        // Status 1 still means the report was written, but an argument or a disk had problems.
        // Status 2 is kept for runs that fail.
        return faults ? 1 : 0;
    } catch (const RunError& e) {
        say("no se puede escribir el informe en " + output + ": " + cause_text(e.code));
    } catch (const std::runtime_error& e) {
        say(e.what());
    }
    return 2;
}
