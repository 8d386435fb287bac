// Run-time errors: one type with the error code and the fixed number of the
// place in the program where the failing operation stands.
#pragma once

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/cp437.hpp"

namespace korva {

namespace err {
inline constexpr int illegal_argument = 5;
inline constexpr int overflow = 6;
inline constexpr int out_of_memory = 7;
inline constexpr int division_by_zero = 11;
inline constexpr int device_timeout = 24;
inline constexpr int printer_offline = 25;  // named by the error screens; nothing raises it
inline constexpr int out_of_paper = 27;
inline constexpr int other_failure = 51;
inline constexpr int bad_file_number = 52;  // file 1 used while closed
inline constexpr int file_not_found = 53;
inline constexpr int bad_file_mode = 54;    // file 1 used in the other direction
inline constexpr int file_in_use = 55;      // another program holds the file's lock
inline constexpr int device_io = 57;
inline constexpr int disk_full = 61;
inline constexpr int read_past_end = 62;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int write_protected = 70;
inline constexpr int drive_not_ready = 71;
inline constexpr int disk_media = 72;
inline constexpr int rename_across_disks = 74;
inline constexpr int access_denied = 75;
inline constexpr int path_not_found = 76;
}  // namespace err

// What the program says about an error: the message of the error screen (row
// 15, and row 16 when `second_line` is set), the start-up error screen's
// wording where it differs, and the few words of the short report that ends
// the program when no error screen can take the error.
struct ErrorInfo {
    int code;
    std::string_view name;
    std::string_view message;
    std::string_view startup_message;  // empty: as `message`
    std::string_view second_line;      // main error screen only
    std::string_view cause;            // empty: the report names no cause
};

inline constexpr std::string_view general_error_message = "COMPRUEBE LAS POSIBILIDADES DEL ERROR.";
// Code 53 while the lesson history file is being opened.
inline constexpr std::string_view no_lessons_message = "IMPOSIBLE!  NO EXISTE NINGUNA LECCION GRABADA";

inline constexpr ErrorInfo error_table[] = {
    {err::illegal_argument, "illegal_argument", "ERROR DE DISPOSITIVO GRAFICO ó"_cp, general_error_message,
     " FICHERO DE TEXTOS INCORRECTO", {}},
    {err::overflow, "overflow", general_error_message, {}, {}, {}},
    {err::out_of_memory, "out_of_memory", general_error_message, {}, {}, "memoria insuficiente"},
    {err::division_by_zero, "division_by_zero", "DIVISION POR CERO IMPOSIBLE RESULTADOS", {}, {}, {}},
    {err::device_timeout, "device_timeout", general_error_message, {}, {}, {}},
    {err::printer_offline, "printer_offline", "IMPRESORA DESCONECTADA O SIN PAPEL", {}, {}, {}},
    {err::out_of_paper, "out_of_paper", "IMPRESORA DESCONECTADA O SIN PAPEL", {}, {}, {}},
    {err::other_failure, "other_failure", general_error_message, {}, {}, {}},
    {err::bad_file_number, "bad_file_number", general_error_message, {}, {}, {}},
    {err::file_not_found, "file_not_found", "FICHERO NO LOCALIZADO EN LA UNIDAD ASIGNADA", {}, {},
     "fichero no encontrado"},
    {err::bad_file_mode, "bad_file_mode", general_error_message, {}, {}, {}},
    {err::file_in_use, "file_in_use", "FICHERO EN USO", {}, {}, "fichero en uso"},
    {err::device_io, "device_io", general_error_message, {}, {}, {}},
    {err::disk_full, "disk_full", "ESPACIO INSUFUCIENTE EN DISCO", {}, {}, "disco lleno"},
    {err::read_past_end, "read_past_end", general_error_message, {}, {}, "fichero incompleto"},
    {err::bad_file_name, "bad_file_name", general_error_message, {}, {}, {}},
    {err::too_many_files, "too_many_files", general_error_message, {}, {}, {}},
    {err::write_protected, "write_protected", "DISCO PROTEGIDO CONTRA ESCRITURA", " DISCO PROTEGIDO CONTRA ESCRITURA",
     {}, "disco protegido contra escritura"},
    {err::drive_not_ready, "drive_not_ready", "UNIDAD DE DISCO NO PREPARADA ", " UNIDAD DE DISCO NO PREPARADA ", {},
     "unidad no preparada"},
    {err::disk_media, "disk_media", "ERROR FATAL DE DISCO", {}, {}, {}},
    {err::rename_across_disks, "rename_across_disks", general_error_message, {}, {}, {}},
    {err::access_denied, "access_denied", general_error_message, {}, {}, "acceso denegado"},
    {err::path_not_found, "path_not_found", general_error_message, {}, {}, {}},
};

// The entry of `code`; a code the table lacks gets the general message.
constexpr ErrorInfo error_info(int code) {
    for (const ErrorInfo& info : error_table)
        if (info.code == code) return info;
    return {code, "unknown", general_error_message, {}, {}, {}};
}

// Location numbers: each operation that can fail passes a fixed number naming
// its place in the program. Every subsystem numbers from its own range, and
// every number or block in use is registered here, so none is used twice.
namespace loc {
struct Range {
    int first, last;
};
inline constexpr Range console_range{100, 199};
inline constexpr Range frame_range{200, 299};
inline constexpr Range students_range{300, 399};
inline constexpr Range settings_range{400, 499};
inline constexpr Range errors_range{500, 599};
inline constexpr Range presentation_range{600, 699};
inline constexpr Range files_range{700, 799};
inline constexpr Range commands_range{800, 899};  // commands and the hand-over
inline constexpr Range exercises_range{900, 989};
inline constexpr Range test_range{990, 999};

// Console
inline constexpr int number_overflow = 100;
inline constexpr int set_colour = 101;
inline constexpr int move_cursor = 102;
inline constexpr int soft_key = 103;
inline constexpr int tone = 104;
inline constexpr int repeat_char = 105;
inline constexpr int wait_keys = 106;
// Frame
inline constexpr int dos_shell = 250;
// Students: the record's read and save number their steps from here (open,
// the seven fields, close); the lesson fields are numbered in order.
inline constexpr int read_student_record = 300;
inline constexpr int write_student_record = 310;
inline constexpr int lesson_fields = 330;
inline constexpr int open_lessons = 340;
inline constexpr int close_lessons = 341;
// Errors: memory that could not be had, in the work of the place the
// program loop runs, or of an error screen.
inline constexpr int allocation = 500;
inline constexpr int allocation_in_error = 501;
// Settings: the load and the save number their steps from here (open, the
// six fields, close).
inline constexpr int load_configuration = 410;
inline constexpr int save_configuration = 420;
inline constexpr int hand_over = 430;
// The file listing: the directory command, then reading "ascii" (open, a
// line, close).
inline constexpr int list_command = 440;
inline constexpr int read_listing = 441;
// Exercise modules: the lesson file, the student record, the per-key counts.
inline constexpr int exercise_memory = 900;
inline constexpr int exercise_lessons = 910;  // 910 read, 911 append
inline constexpr int exercise_student = 920;  // 920 read, 921 write
inline constexpr int exercise_key_stats = 930;  // 930 read, 931 write
// Tests: a failure scripted in the headless backend.
inline constexpr int scripted_failure = 999;

// Blocks in use: first number and how many follow from it.
struct Block {
    int first, count;
};
inline constexpr Block registered[] = {
    {number_overflow, 1},    {set_colour, 1}, {move_cursor, 1}, {soft_key, 1},         {tone, 1},
    {repeat_char, 1},        {wait_keys, 1},  {dos_shell, 1},   {load_configuration, 8}, {save_configuration, 8},
    {hand_over, 1},          {exercise_memory, 1}, {exercise_lessons, 2}, {exercise_student, 2},
    {exercise_key_stats, 2}, {scripted_failure, 1},
    {read_student_record, 9}, {write_student_record, 9}, {lesson_fields, 8}, {open_lessons, 1}, {close_lessons, 1},
    {list_command, 1}, {read_listing, 3},
    {allocation, 2},
};

constexpr bool inside_one_range(const Block& b) {
    for (Range r : {console_range, frame_range, students_range, settings_range, errors_range, presentation_range,
                    files_range, commands_range, exercises_range, test_range})
        if (b.first >= r.first && b.first + b.count - 1 <= r.last) return true;
    return false;
}

constexpr bool register_is_sound() {
    for (const Block& a : registered) {
        if (a.count < 1 || !inside_one_range(a)) return false;
        for (const Block& b : registered)
            if (&a != &b && a.first < b.first + b.count && b.first < a.first + a.count) return false;
    }
    return true;
}
static_assert(register_is_sound(), "a location number is used twice or lies outside its subsystem's range");
}  // namespace loc

class RunError : public std::runtime_error {
public:
    RunError(int code, int location)
        : std::runtime_error("run-time error " + std::to_string(code) + " at " + std::to_string(location)),
          code(code), location(location) {}
    int code;
    int location;
};

// The run-time error code of an operating-system failure (errno value).
int error_code_for_errno(int errno_value);

[[noreturn]] void raise_error(int code, int location);
[[noreturn]] void raise_errno(int errno_value, int location);

// Decides what happens to a device time-out: true means "try the operation
// again", false lets the error go on to the error screen. Unset, a time-out
// is an ordinary error.
using TimeoutHandler = std::function<bool(const RunError&)>;

// Runs `operation`; a device time-out is offered to `handler`, which may have it
// run again. Every other error, and a refused retry, propagates.
template <class Operation>
auto with_retry(const TimeoutHandler& handler, Operation&& operation) {
    for (;;) {
        try {
            return operation();
        } catch (const RunError& e) {
            if (e.code != err::device_timeout || !handler || !handler(e)) throw;
        }
    }
}

// Runs `work`; a failure to allocate memory inside it becomes run-time error
// 7 at `location`, so that it reaches the error screen in force like any
// other failure instead of ending the program.
template <class Work>
decltype(auto) memory_checked(int location, Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        raise_error(err::out_of_memory, location);
    }
}

}  // namespace korva
