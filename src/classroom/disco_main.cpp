// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// korvatex-disco: the disk tool's entry, with its verbs.
#include <cstdio>
#include <cstring>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

#include "classroom/disk_tool.hpp"
#include "records/keyboard_layout.hpp"

namespace {
constexpr const char* usage =
    "Uso: korvatex-disco nuevo [--teclado es|latam] CARPETA\n"
    "     korvatex-disco reiniciar|comprobar CARPETA\n"
    "     korvatex-disco comprobar --recortar CARPETA\n"
    "     korvatex-disco ajustes CARPETA [pasar_sin_superar=si|no] [teclado=es|latam]\n"
    "     korvatex-disco teclado CARPETA es|latam\n"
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
    "  teclado    el teclado de los alumnos del disco: es (España, por omisión) o latam\n"
    "             (latinoamericano); el dibujo, las indicaciones y las lecciones lo siguen\n"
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
    // The keyboard of a disk: set on its own, or with a new disk (made first,
    // then the setting written; a wrong name stops before anything is made).
    auto keyboard_pair = [](const char* name) -> std::optional<std::string> {
        if (!korva::keyboard_layout_named(name)) {
            std::fprintf(stderr, "korvatex-disco: teclado desconocido: %s (es o latam)\n", name);
            return std::nullopt;
        }
        return std::string("teclado=") + name;
    };
    if (argc == 4 && std::strcmp(argv[1], "teclado") == 0 && argv[2][0] != '\0') {
        std::optional<std::string> pair = keyboard_pair(argv[3]);
        return pair ? settings_disk(argv[2], {*pair}, std::cout, std::cerr) : 2;
    }
    if (argc == 5 && std::strcmp(argv[1], "nuevo") == 0 && std::strcmp(argv[2], "--teclado") == 0 &&
        argv[4][0] != '\0') {
        std::optional<std::string> pair = keyboard_pair(argv[3]);
        if (!pair) return 2;
        int status = new_disk(argv[4], find_exercise_program(), std::cout, std::cerr);
        return status != 0 ? status : settings_disk(argv[4], {*pair}, std::cout, std::cerr);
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
