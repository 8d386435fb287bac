// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// korvatex-informe: the teacher's report's entry. Reads the disks named,
// writes informe.csv and informe.html into the output folder and prints a
// summary table.
#include <fcntl.h>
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

#include "classroom/report.hpp"

namespace {
constexpr const char* usage =
    "Uso: korvatex-informe [-o CARPETA] DISCO...\n"
    "     korvatex-informe --version | --help\n"
    "Lee los discos de una clase (cada DISCO es la carpeta de un disco, o una carpeta que\n"
    "contiene discos) y escribe en CARPETA (por omisión, la carpeta actual) informe.csv y\n"
    "informe.html; en el terminal muestra un resumen. Los discos solo se leen.\n"
    "Más información: man korvatex-informe\n";

std::string real_path(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// Writes the whole file beside its place and renames it over, so that a
// reader never sees half a report.
bool write_file(const std::string& folder, const char* name, const std::string& text) {
    const std::string path = folder + "/" + name, temp = folder + "/." + name + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd == -1) {
        std::fprintf(stderr, "korvatex-informe: no se puede escribir %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int e = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            std::fprintf(stderr, "korvatex-informe: no se puede escribir %s: %s\n", path.c_str(), std::strerror(e));
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) == -1 || ::rename(temp.c_str(), path.c_str()) == -1) {
        int e = errno;
        ::unlink(temp.c_str());
        std::fprintf(stderr, "korvatex-informe: no se puede escribir %s: %s\n", path.c_str(), std::strerror(e));
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace korva::classroom;
    std::string output = ".";
    std::vector<std::string> disks;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--version" && argc == 2) {
            std::printf("korvatex-informe %s\n", KORVATEX_VERSION);
            return 0;
        }
        if (a == "--help" && argc == 2) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (a == "--") {
            for (++i; i < argc; ++i) disks.push_back(argv[i]);
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "korvatex-informe: opción no válida: %s\n", a.c_str());
            std::fputs(usage, stderr);
            return 2;
        } else {
            disks.push_back(a);
        }
    }
    if (disks.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    struct stat st;
    if (::stat(output.c_str(), &st) == -1 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "korvatex-informe: %s no es una carpeta\n", output.c_str());
        return 2;
    }

    ClassReport report = gather(disks);
    // The report is never written onto a disk of the class, nor inside one.
    const std::string out_real = real_path(output);
    for (const StudentReport& s : report.students) {
        const std::string disk_real = real_path(s.disk);
        if (!disk_real.empty() && (out_real == disk_real || out_real.rfind(disk_real + "/", 0) == 0)) {
            std::fprintf(stderr, "korvatex-informe: %s es un disco de la clase; el informe no se escribe en un "
                         "disco. Elija otra carpeta con -o CARPETA\n", output.c_str());
            return 2;
        }
    }

    std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char generated[32];
    std::strftime(generated, sizeof generated, "%Y-%m-%d %H:%M", &tm);
    if (!write_file(output, "informe.csv", csv_of(report)) ||
        !write_file(output, "informe.html", html_of(report, generated)))
        return 2;
    std::fputs(summary_of(report).c_str(), stdout);
    std::printf("Informe escrito en %s/informe.csv y %s/informe.html\n", output.c_str(), output.c_str());
    bool problems = !report.problems.empty();
    for (const StudentReport& s : report.students) problems = problems || !s.problems.empty();
    return problems ? 1 : 0;
}
