// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// What is said about each run-time error, one row per code: the error
// window's message (row 15; row 16 on the main error screen; the start-up
// error screen's wording where it differs), which the front end's error
// screens and the exercise modules' error window share; the few words of the
// short report; the disk tool's words for a file it cannot read or write; and
// the exercise modules' words when the student record cannot take the last
// lesson. All in code page 437.
#pragma once

#include <cerrno>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "runtime/base/cp437.hpp"
#include "runtime/base/error.hpp"

namespace korva {

struct ErrorTexts {
    int code;
    std::string_view message;
    std::string_view startup_message;  // empty: as `message`
    std::string_view second_line;      // main error screen only
    std::string_view cause;            // the short report's few words (empty: none)
    std::string_view file_cause;       // the disk tool's, about a file (empty: as `cause`)
    std::string_view record_cause;     // the modules', about alumno.dat (empty: as `cause`)
};

inline constexpr std::string_view general_error_message = "COMPRUEBE LAS POSIBILIDADES DEL ERROR.";
// Code 53 while the lesson history file is being opened.
inline constexpr std::string_view no_lessons_message = "IMPOSIBLE!  NO EXISTE NINGUNA LECCION GRABADA";

inline constexpr ErrorTexts error_message_table[] = {
    {err::illegal_argument, "ERROR DE DISPOSITIVO GRAFICO ó"_cp, general_error_message,
     " FICHERO DE TEXTOS INCORRECTO", {}, {}, {}},
    {err::out_of_memory, general_error_message, {}, {}, "memoria insuficiente",
     "es mucho mayor que cualquier fichero de un disco", {}},
    {err::division_by_zero, "DIVISION POR CERO IMPOSIBLE RESULTADOS", {}, {}, {}, {}, {}},
    {err::printer_offline, "IMPRESORA DESCONECTADA O SIN PAPEL", {}, {}, {}, {}, {}},
    {err::out_of_paper, "IMPRESORA DESCONECTADA O SIN PAPEL", {}, {}, {}, {}, {}},
    {err::file_not_found, "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA", {}, {}, "fichero no encontrado", "no existe",
     {}},
    // Another program (a second window, a module) is saving the file.
    {err::file_in_use, "FICHERO EN USO", {}, {}, "fichero en uso", {}, {}},
    {err::disk_full, "ESPACIO INSUFUCIENTE EN DISCO", {}, {}, "disco lleno", {}, {}},
    {err::read_past_end, general_error_message, {}, {}, "fichero incompleto",
     "está incompleto (cortado antes de su final)"_cp, "le faltan líneas"_cp},
    {err::write_protected, "DISCO PROTEGIDO CONTRA ESCRITURA", " DISCO PROTEGIDO CONTRA ESCRITURA", {},
     "disco protegido contra escritura", {}, {}},
    {err::drive_not_ready, "UNIDAD DE DISCO NO PREPARADA ", " UNIDAD DE DISCO NO PREPARADA ", {},
     "unidad no preparada", {}, {}},
    {err::disk_media, "ERROR FATAL DE DISCO", {}, {}, {}, {}, {}},
    {err::access_denied, general_error_message, {}, {}, "acceso denegado",
     "no es un fichero normal o no se tiene permiso para leerlo", {}},
};

constexpr bool codes_once() {
    for (std::size_t a = 0; a < std::size(error_message_table); ++a)
        for (std::size_t b = a + 1; b < std::size(error_message_table); ++b)
            if (error_message_table[a].code == error_message_table[b].code) return false;
    return true;
}
static_assert(codes_once(), "a code stands twice in the table of error texts");

// The texts of `code`; a code the table lacks gets the general message.
constexpr ErrorTexts error_texts(int code) {
    for (const ErrorTexts& texts : error_message_table)
        if (texts.code == code) return texts;
    return {code, general_error_message, {}, {}, {}, {}, {}};
}

// The few words the short report, which ends the program when no error
// screen can take an error, gives on the commonest causes ("" for the rest).
constexpr std::string_view error_cause(int code) { return error_texts(code).cause; }
// The same for `error`: its code's words, or those of a system failure with
// words of its own (ESTALE: a file the network server no longer knows, the
// drive to be opened again).
inline std::string_view error_cause(const RunError& error) {
    if (error.os_error == ESTALE) return "fichero cambiado en el servidor de red; vuelva a abrir el disco";
    return error_cause(error.code);
}

}  // namespace korva
