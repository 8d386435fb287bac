// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// What the error window says about each run-time error: the message of row
// 15, and row 16 on the main error screen, and the start-up error screen's
// wording where it differs. The front end's error screens and the exercise
// modules' error window both take their texts from here.
#pragma once

#include <string_view>

#include "runtime/base/cp437.hpp"
#include "runtime/base/error.hpp"

namespace korva {

struct ErrorTexts {
    int code;
    std::string_view message;
    std::string_view startup_message;  // empty: as `message`
    std::string_view second_line;      // main error screen only
};

inline constexpr std::string_view general_error_message = "COMPRUEBE LAS POSIBILIDADES DEL ERROR.";
// Code 53 while the lesson history file is being opened.
inline constexpr std::string_view no_lessons_message = "IMPOSIBLE!  NO EXISTE NINGUNA LECCION GRABADA";

inline constexpr ErrorTexts error_message_table[] = {
    {err::illegal_argument, "ERROR DE DISPOSITIVO GRAFICO ó"_cp, general_error_message,
     " FICHERO DE TEXTOS INCORRECTO"},
    {err::division_by_zero, "DIVISION POR CERO IMPOSIBLE RESULTADOS", {}, {}},
    {err::printer_offline, "IMPRESORA DESCONECTADA O SIN PAPEL", {}, {}},
    {err::out_of_paper, "IMPRESORA DESCONECTADA O SIN PAPEL", {}, {}},
    {err::file_not_found, "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA", {}, {}},
    // Another program (a second window, a module) is saving the file.
    {err::file_in_use, "FICHERO EN USO", {}, {}},
    {err::disk_full, "ESPACIO INSUFUCIENTE EN DISCO", {}, {}},
    {err::write_protected, "DISCO PROTEGIDO CONTRA ESCRITURA", " DISCO PROTEGIDO CONTRA ESCRITURA", {}},
    {err::drive_not_ready, "UNIDAD DE DISCO NO PREPARADA ", " UNIDAD DE DISCO NO PREPARADA ", {}},
    {err::disk_media, "ERROR FATAL DE DISCO", {}, {}},
};

// The texts of `code`; a code the table lacks gets the general message.
constexpr ErrorTexts error_texts(int code) {
    for (const ErrorTexts& texts : error_message_table)
        if (texts.code == code) return texts;
    return {code, general_error_message, {}, {}};
}

}  // namespace korva
