// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// korvatex-disco: the disk tool's entry, with its verbs.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "classroom/disk_tool.hpp"
#include "records/course_settings.hpp"
#include "records/keyboard_layout.hpp"
#include "records/text_set.hpp"

namespace {
constexpr const char* usage =
    "Uso: korvatex-disco nuevo [--usuario USUARIO] [--alumno NOMBRE]\n"
    "                          [--teclado es|latam] [--textos es|america] CARPETA\n"
    "     korvatex-disco asignar CARPETA NOMBRE\n"
    "     korvatex-disco reiniciar CARPETA\n"
    "     korvatex-disco comprobar [--usuario USUARIO] CARPETA\n"
    "     korvatex-disco comprobar --recortar CARPETA\n"
    "     korvatex-disco ajustes CARPETA [pasar_sin_superar=si|no]\n"
    "                            [teclado=es|latam] [textos=es|america]\n"
    "     korvatex-disco teclado CARPETA es|latam\n"
    "     korvatex-disco textos CARPETA es|america\n"
    "     korvatex-disco --version | --help\n"
    "  nuevo      prepara un disco de alumno en CARPETA (configuración inicial,\n"
    "             disco libre, módulos de ejercicios enlazados) y conserva lo que\n"
    "             ya haya; como root, da el disco a USUARIO, o si no al dueño de la\n"
    "             carpeta donde se crea\n"
    "  asignar    pone el nombre del alumno en la ficha (alumno.dat) y conserva\n"
    "             lo demás\n"
    "  reiniciar  empieza de nuevo el curso del alumno: guarda aparte CURSO.INF,\n"
    "             TECLAS.INF e HISTORIA.INF con la fecha en el nombre, borra la\n"
    "             última lección y conserva la configuración\n"
    "  comprobar  lee todos los ficheros del disco y dice qué falta o está dañado,\n"
    "             qué no puede leer o escribir su dueño (o USUARIO), y qué hacer;\n"
    "             con --recortar guarda aparte las lecciones más antiguas de un\n"
    "             CURSO.INF demasiado grande\n"
    "  ajustes    muestra o cambia los ajustes del curso (CURSO.CFG): con\n"
    "             pasar_sin_superar=no el alumno debe superar cada lección antes\n"
    "             de pasar a la siguiente\n"
    "  teclado    el teclado de los alumnos del disco: es (España, por omisión) o\n"
    "             latam (latinoamericano); el dibujo, las indicaciones y las\n"
    "             lecciones lo siguen\n"
    "  textos     los textos de velocidad y de examen: es (de España) o america\n"
    "             (de América, con ustedes); sin elegirlos, los del teclado (latam:\n"
    "             los de América)\n"
    "  --alumno NOMBRE    el nombre del alumno: hasta 38 caracteres, sin comas\n"
    "                     ni comillas\n"
    "  --usuario USUARIO  el usuario del alumno, dueño del disco\n"
    "  --teclado es|latam el teclado del disco nuevo (como la orden teclado)\n"
    "  --textos es|america los textos del disco nuevo (como la orden textos)\n"
    "Más información: man korvatex-disco\n";

int refuse(const char* what, const std::string& arg) {
    if (!arg.empty()) std::fprintf(stderr, "korvatex-disco: %s: %s\n", what, arg.c_str());
    std::fputs(usage, stderr);
    return 2;
}

// "teclado=NAME" for a known keyboard; nothing (and said why) for another.
std::optional<std::string> keyboard_pair(const std::string& name) {
    if (!korva::keyboard_layout_named(name)) {
        std::fprintf(stderr, "korvatex-disco: teclado desconocido: %s (es o latam)\n", name.c_str());
        return std::nullopt;
    }
    return "teclado=" + name;
}

// "textos=NAME" for a known text set; nothing (and said why) for another.
std::optional<std::string> text_set_pair(const std::string& name) {
    if (!korva::text_set_named(name)) {
        std::fprintf(stderr, "korvatex-disco: textos desconocidos: %s (es o america)\n", name.c_str());
        return std::nullopt;
    }
    return "textos=" + name;
}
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
    if (argc < 2) return refuse("", "");
    const std::string verb = argv[1];
    if (!verb.empty() && verb[0] == '-') return refuse("opción no válida", verb);
    if (verb != "nuevo" && verb != "asignar" && verb != "reiniciar" && verb != "comprobar" && verb != "ajustes" &&
        verb != "teclado" && verb != "textos")
        return refuse("orden desconocida", verb);

    // The verb's options (each one it takes, anywhere before "--") and its operands.
    NewDiskOptions options;
    std::string keyboard;  // nuevo --teclado
    std::string texts;     // nuevo --textos
    bool trim = false;     // comprobar --recortar
    std::vector<std::string> operands;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--") {
            for (++i; i < argc; ++i) operands.push_back(argv[i]);
            break;
        }
        if (a.empty() || a[0] != '-') {
            operands.push_back(a);
            continue;
        }
        std::string value;
        const std::size_t equals = a.find('=');
        const std::string option = a.substr(0, equals);
        if (a == "--recortar" && verb == "comprobar") {
            trim = true;
            continue;
        }
        const bool takes_user = option == "--usuario" && (verb == "nuevo" || verb == "comprobar");
        const bool takes_student = option == "--alumno" && verb == "nuevo";
        const bool takes_keyboard = option == "--teclado" && verb == "nuevo";
        const bool takes_texts = option == "--textos" && verb == "nuevo";
        if (!takes_user && !takes_student && !takes_keyboard && !takes_texts) return refuse("opción no válida", a);
        if (equals != std::string::npos) {
            value = a.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return refuse("falta el valor de la opción", a);
        }
        if (value.empty()) return refuse("falta el valor de la opción", option);
        (takes_user ? options.user : takes_student ? options.student : takes_keyboard ? keyboard : texts) = value;
    }
    // "ajustes" takes its settings after the folder; the others a set number.
    const std::size_t wanted = verb == "asignar" || verb == "teclado" || verb == "textos" ? 2 : 1;
    if (operands.empty() || operands[0].empty() || (verb != "ajustes" && operands.size() != wanted))
        return refuse("", "");
    const std::string& dir = operands[0];
    if (verb == "ajustes")
        return settings_disk(dir, std::vector<std::string>(operands.begin() + 1, operands.end()), std::cout,
                             std::cerr);
    if (verb == "teclado") {
        std::optional<std::string> pair = keyboard_pair(operands[1]);
        return pair ? settings_disk(dir, {*pair}, std::cout, std::cerr) : 2;
    }
    if (verb == "textos") {
        std::optional<std::string> pair = text_set_pair(operands[1]);
        return pair ? settings_disk(dir, {*pair}, std::cout, std::cerr) : 2;
    }
    if (verb == "nuevo") {
        // The keyboard and the texts of a new disk, written as it is made; a
        // wrong name stops before anything is made. Without --textos the
        // file names none, so the texts follow the keyboard.
        if (!keyboard.empty()) {
            if (!keyboard_pair(keyboard)) return 2;
            options.course_settings.emplace_back(std::string(korva::keyboard_key), keyboard);
        }
        if (!texts.empty()) {
            if (!text_set_pair(texts)) return 2;
            options.course_settings.emplace_back(std::string(korva::text_set_key), texts);
        }
        return new_disk(dir, find_exercise_program(), options, std::cout, std::cerr);
    }
    if (verb == "asignar") return assign_student(dir, operands[1], std::cout, std::cerr);
    if (verb == "reiniciar") return restart_disk(dir, stamp_now(), std::cout, std::cerr);
    if (trim) {
        if (!options.user.empty()) return refuse("opción no válida con --recortar", "--usuario");
        return trim_lessons(dir, stamp_now(), std::cout, std::cerr);
    }
    return check_disk(dir, options.user, std::cout, std::cerr);
}
