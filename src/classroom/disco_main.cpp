// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// korvatex-disco: the disk tool's entry, with its four verbs.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "classroom/disk_tool.hpp"

namespace {
constexpr const char* usage =
    "Uso: korvatex-disco nuevo|reiniciar|comprobar CARPETA\n"
    "     korvatex-disco comprobar --recortar CARPETA\n"
    "     korvatex-disco ajustes CARPETA [pasar_sin_superar=si|no]\n"
    "     korvatex-disco --version | --help\n"
    "  nuevo      prepara un disco de alumno en CARPETA (configuración inicial, disco libre,\n"
    "             módulos de ejercicios enlazados); conserva lo que ya haya\n"
    "  reiniciar  empieza de nuevo el curso del alumno: guarda aparte CURSO.INF y TECLAS.INF\n"
    "             con la fecha en el nombre y borra la última lección; conserva la configuración\n"
    "  comprobar  lee todos los ficheros del disco y dice qué falta o está dañado, y qué hacer;\n"
    "             con --recortar guarda aparte las lecciones más antiguas de un CURSO.INF\n"
    "             demasiado grande\n"
    "  ajustes    muestra o cambia los ajustes del curso (CURSO.CFG): con pasar_sin_superar=no\n"
    "             el alumno debe superar cada lección antes de pasar a la siguiente\n"
    "Más información: man korvatex-disco\n";
}  // namespace

int main(int argc, char** argv) {
    using namespace korva::classroom;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("korvatex-disco %s\n", KORVATEX_VERSION);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "comprobar") == 0 && std::strcmp(argv[2], "--recortar") == 0 &&
        argv[3][0] != '\0')
        return trim_lessons(argv[3], stamp_now(), std::cout, std::cerr);
    if (argc >= 3 && std::strcmp(argv[1], "ajustes") == 0 && argv[2][0] != '\0')
        return settings_disk(argv[2], std::vector<std::string>(argv + 3, argv + argc), std::cout, std::cerr);
    if (argc != 3 || argv[2][0] == '\0') {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string verb = argv[1], dir = argv[2];
    if (verb == "nuevo") return new_disk(dir, find_exercise_program(), std::cout, std::cerr);
    if (verb == "reiniciar") return restart_disk(dir, stamp_now(), std::cout, std::cerr);
    if (verb == "comprobar") return check_disk(dir, std::cout, std::cerr);
    std::fprintf(stderr, "korvatex-disco: orden desconocida: %s\n", verb.c_str());
    std::fputs(usage, stderr);
    return 2;
}
