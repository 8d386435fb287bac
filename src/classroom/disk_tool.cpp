// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "classroom/disk_tool.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "classroom/disk.hpp"
#include "classroom/locations.hpp"
#include "exercises/content/own_texts.hpp"
#include "records/course_settings.hpp"
#include "records/lesson_commit.hpp"
#include "records/locations.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/disk/files.hpp"

#ifndef KORVATEX_LIBEXEC_FROM_BIN
#define KORVATEX_LIBEXEC_FROM_BIN "../libexec/korvatex"
#endif

namespace korva::classroom {

namespace {
bool exists_here(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool is_link(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string link_target(const std::string& path) {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

std::string errno_text(int e) { return std::strerror(e); }

bool has_module_files(const std::string& dir) {
    for (const char* name : module_files)
        if (exists_here(dir + "/" + name)) return true;
    return false;
}

Configuration default_settings() {
    Configuration c;
    c.adapter = "N";
    c.error_penalty = 10;
    c.reserved_number = 0;
    c.error_message = 20;
    c.monitor_mode = "C";
    return c;
}

std::string number_text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// Points `name` at `target` in one step: a new link beside it, renamed over it.
void relink(const std::string& name, const std::string& target) {
    const std::string temp = "." + name + ".tmp";
    ::unlink(temp.c_str());
    if (::symlink(target.c_str(), temp.c_str()) == -1) throw std::runtime_error(errno_text(errno));
    if (::rename(temp.c_str(), name.c_str()) == -1) {
        int e = errno;
        ::unlink(temp.c_str());
        throw std::runtime_error(errno_text(e));
    }
}

// `base`-`stamp``ext`, or with -2, -3 ... when that name is taken.
std::string free_name(const std::string& base, const std::string& ext, const std::string& stamp) {
    std::string name = base + "-" + stamp + ext;
    for (int n = 2; exists_here(name); ++n) name = base + "-" + stamp + "-" + std::to_string(n) + ext;
    return name;
}
// A lesson end that a module left half done (killed between its files) is
// finished before the disk is read or changed, and said so. Run in the disk's
// folder; false when it cannot be finished.
bool finish_half_done(std::ostream& out, std::ostream& err) {
    try {
        switch (finish_lesson_end(loc::classroom_write)) {
            case Files::Interrupted::none: break;
            case Files::Interrupted::finished:
                out << "CURSO.INF, TECLAS.INF, HISTORIA.INF: la última lección quedó a medias al cortarse el "
                       "programa; se ha terminado de grabar en los tres.\n";
                break;
            case Files::Interrupted::dropped:
                out << cp437_to_utf8(intent_file) << ": no se podía leer; se ha quitado sin cambiar nada.\n";
                break;
        }
        return true;
    } catch (const RunError& e) {
        err << "korvatex-disco: la última lección quedó a medias y no se puede terminar de grabar: "
            << cause_text(e.code) << ".\n";
        return false;
    }
}
// Whether the disk's file system takes record locks: one of its files is
// locked as a save locks it (and left as it is). Run in the disk's folder.
bool locks_taken() {
    for (std::string_view name : {std::string_view(configuration_file), student_file}) {
        if (!exists_here(std::string(name))) continue;
        Files probe;
        try {
            probe.open_change(name, loc::classroom_read, Files::no_cap, false);
            probe.close_all(loc::classroom_read);
        } catch (const RunError&) {
            probe.discard_all();  // not writable: the save says why
        }
        break;
    }
    return !Files::locks_refused();
}
// "17,3 MB" (mebibytes, one decimal, as the disk's listing groups digits).
std::string megabytes(std::uint64_t bytes) {
    const std::uint64_t tenths = (bytes * 10 + Files::MiB / 2) / Files::MiB;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " MB";
}
}  // namespace

std::string find_exercise_program() {
    char self[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    std::string folder = std::filesystem::path(std::string(self, static_cast<std::size_t>(n))).parent_path();
    for (const std::string& candidate : {folder + "/" + KORVATEX_LIBEXEC_FROM_BIN + "/korvatex-ejercicios",
                                         folder + "/korvatex-ejercicios"}) {
        if (::access(candidate.c_str(), X_OK) != 0) continue;
        char real[PATH_MAX];
        if (::realpath(candidate.c_str(), real) != nullptr) return real;
    }
    return {};
}

std::string stamp_now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

int new_disk(const std::string& dir, const std::string& exercise_program, std::ostream& out, std::ostream& err) {
    if (exists_here(dir) && !is_folder(dir)) {
        err << "korvatex-disco: " << dir << " no es una carpeta.\n";
        return 2;
    }
    if (!exists_here(dir)) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            err << "korvatex-disco: no se puede crear la carpeta " << dir << ": " << ec.message() << "\n";
            return 1;
        }
        out << dir << ": carpeta creada.\n";
    } else if (!folder_entries(dir).empty() && !looks_like_disk(dir) && !has_module_files(dir)) {
        err << "korvatex-disco: " << dir << " no está vacía y no es un disco de KORVA-TEX (no tiene mecgraph.ser, "
            << "alumno.dat, CURSO.INF ni TECLAS.INF); no se toca. Use una carpeta nueva o vacía.\n";
        return 1;
    }
    int status = 0;
    try {
        in_folder(dir, [&] {
            Files files;
            if (!finish_half_done(out, err)) status = 1;
            try {
                if (exists_here(configuration_file)) {
                    out << "mecgraph.ser: ya existe; se conserva.\n";
                } else {
                    save_configuration(default_settings(), files);
                    out << "mecgraph.ser: creado con la configuración inicial (VGA, penalización 10, "
                           "mensaje de error 20, color).\n";
                }
            } catch (const RunError& e) {
                files.discard_all();
                err << "korvatex-disco: mecgraph.ser: no se puede escribir: " << cause_text(e.code) << ".\n";
                status = 1;
            }
            try {
                if (exists_here(std::string(student_file))) {
                    out << "alumno.dat: ya existe; se conserva.\n";
                } else {
                    StudentRecord free_disk;
                    free_disk.name = free_disk_name;
                    write_student_record(free_disk, files);
                    out << "alumno.dat: creado como disco libre (sin alumno asignado).\n";
                }
            } catch (const RunError& e) {
                files.discard_all();
                err << "korvatex-disco: alumno.dat: no se puede escribir: " << cause_text(e.code) << ".\n";
                status = 1;
            }
            if (exercise_program.empty()) {
                err << "korvatex-disco: no se encuentra el programa de ejercicios (korvatex-ejercicios); "
                       "los módulos nivel-i.tbc y nivel-ii.tbc no se han enlazado. Reinstale KORVA-TEX.\n";
                status = 1;
                return;
            }
            for (const char* module : module_files) {
                const std::string name = module;
                try {
                    if (!exists_here(name)) {
                        if (::symlink(exercise_program.c_str(), name.c_str()) == -1)
                            throw std::runtime_error(errno_text(errno));
                        out << name << ": enlace al programa de ejercicios " << exercise_program << ".\n";
                    } else if (is_link(name)) {
                        std::string old = link_target(name);
                        if (old == exercise_program) {
                            out << name << ": ya enlaza con " << exercise_program << ".\n";
                        } else {
                            relink(name, exercise_program);
                            out << name << ": enlazaba con " << old << "; ahora enlaza con " << exercise_program
                                << ".\n";
                        }
                    } else {
                        out << name << ": ya existe (un fichero, no un enlace); se conserva. Bórrelo y repita la "
                            << "orden para enlazarlo con " << exercise_program << ".\n";
                    }
                } catch (const std::runtime_error& e) {
                    err << "korvatex-disco: " << name << ": no se puede enlazar: " << e.what() << ".\n";
                    status = 1;
                }
            }
        });
    } catch (const std::runtime_error& e) {
        err << "korvatex-disco: " << e.what() << "\n";
        return 1;
    }
    if (status == 0) out << "Disco preparado en " << dir << ". Para empezar:  cd " << dir << " && korvatex\n";
    return status;
}

int restart_disk(const std::string& dir, const std::string& stamp, std::ostream& out, std::ostream& err) {
    if (!is_folder(dir)) {
        err << "korvatex-disco: " << dir << " no es una carpeta.\n";
        return 2;
    }
    if (!exists_here(dir + "/alumno.dat")) {
        err << "korvatex-disco: " << dir << " no es un disco de KORVA-TEX (no tiene alumno.dat); no se toca. "
            << "Prepárelo con:  korvatex-disco nuevo " << dir << "\n";
        return 1;
    }
    int status = 0;
    try {
        in_folder(dir, [&] {
            Files files;
            StudentRecord record;
            if (!finish_half_done(out, err)) {
                err << "korvatex-disco: el curso no se ha reiniciado.\n";
                status = 1;
                return;
            }
            try {
                // The record is read, and its new form made, before anything moves.
                files.open_read(student_file, loc::classroom_read);
                std::string bytes = files.read_rest(loc::classroom_read);
                files.close_all(loc::classroom_read);
                with_last_lesson(bytes, "", loc::classroom_read);
                read_student_record(record, files);
            } catch (const RunError& e) {
                files.discard_all();
                err << "korvatex-disco: alumno.dat " << cause_text(e.code) << "; no se ha cambiado nada. "
                    << "Compruebe el disco con:  korvatex-disco comprobar " << dir << "\n";
                status = 1;
                return;
            }
            struct Aside {
                const char* name;
                const char* base;
                const char* ext;
            };
            for (Aside a : {Aside{"CURSO.INF", "CURSO", ".INF"}, Aside{"TECLAS.INF", "TECLAS", ".INF"}}) {
                if (!exists_here(a.name)) {
                    out << a.name << ": no había; nada que guardar.\n";
                    continue;
                }
                std::string kept = free_name(a.base, a.ext, stamp);
                if (::renameat2(AT_FDCWD, a.name, AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == -1) {
                    err << "korvatex-disco: " << a.name << ": no se puede guardar aparte: " << errno_text(errno)
                        << "; el curso no se ha reiniciado.\n";
                    status = 1;
                    return;
                }
                out << a.name << ": guardado aparte como " << kept << ".\n";
            }
            try {
                write_last_lesson(files, "", loc::classroom_write);
            } catch (const RunError& e) {
                files.discard_all();
                err << "korvatex-disco: alumno.dat: no se puede escribir: " << cause_text(e.code) << ".\n";
                status = 1;
                return;
            }
            out << "alumno.dat: última lección borrada (era «" << cp437_to_utf8(record.last_lesson)
                << "»); los demás datos del alumno se conservan.\n";
            out << "mecgraph.ser: la configuración se conserva.\n";
        });
    } catch (const std::runtime_error& e) {
        err << "korvatex-disco: " << e.what() << "\n";
        return 1;
    }
    if (status == 0) out << "Curso reiniciado en " << dir << ".\n";
    return status;
}

namespace {
std::string_view keyboard_description(KeyboardLayout k) {
    return k == KeyboardLayout::latam ? "teclado latinoamericano (¿ sin Mayús, @ con AltGr + Q)"
                                      : "teclado de España (¡ sin Mayús, @ con AltGr + 2)";
}
}  // namespace

int settings_disk(const std::string& dir, const std::vector<std::string>& pairs, std::ostream& out,
                  std::ostream& err) {
    if (!is_folder(dir)) {
        err << "korvatex-disco: " << dir << " no es una carpeta.\n";
        return 2;
    }
    if (!exists_here(dir + "/alumno.dat")) {
        err << "korvatex-disco: " << dir << " no es un disco de KORVA-TEX (no tiene alumno.dat); no se toca. "
            << "Prepárelo con:  korvatex-disco nuevo " << dir << "\n";
        return 1;
    }
    // Every pair is checked before anything is written.
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const std::string& pair : pairs) {
        std::size_t eq = pair.find('=');
        std::optional<std::string> value =
            eq == std::string::npos ? std::nullopt
                                    : setting_value(pair.substr(0, eq), utf8_to_cp437(pair.substr(eq + 1)));
        if (!value) {
            err << "korvatex-disco: ajuste desconocido: " << pair << "; no se ha cambiado nada. "
                << "Ajustes:  " << move_on_key << "=si|no  " << keyboard_key << "=es|latam\n";
            return 2;
        }
        // The values of the two keys differ: the value says which key it set.
        const bool keyboard = keyboard_layout_named(*value).has_value();
        wanted.emplace_back(std::string(keyboard ? keyboard_key : move_on_key), *value);
    }
    int status = 0;
    try {
        in_folder(dir, [&] {
            Files files;
            try {
                for (const auto& [key, value] : wanted) {
                    write_course_setting(files, key, value, loc::write_course_settings);
                    out << "CURSO.CFG: " << key << "=" << value << ".\n";
                }
                CourseSettings now = read_course_settings(files, loc::read_course_settings);
                out << move_on_key << "=" << (now.move_on_unpassed ? "si" : "no") << ": el alumno "
                    << (now.move_on_unpassed ? "puede pasar a la siguiente lección sin superar la que hizo (se le "
                                               "pregunta antes)\n"
                                             : "debe superar cada lección antes de pasar a la siguiente\n");
                out << keyboard_key << "=" << keyboard_layout_name(now.keyboard) << ": "
                    << keyboard_description(now.keyboard) << "\n";
            } catch (const RunError& e) {
                files.discard_all();
                err << "korvatex-disco: CURSO.CFG " << cause_text(e.code) << ".\n";
                status = 1;
            }
        });
    } catch (const std::runtime_error& e) {
        err << "korvatex-disco: " << e.what() << "\n";
        return 1;
    }
    return status;
}

namespace {

// The teacher's own texts in TEXTOS, as the modules read them: each file
// offered or the reason it is not; returns how many are refused.
int check_own_texts(const std::string& dir, std::ostream& out) {
    std::vector<exercises::OwnText> texts;
    in_folder(dir, [&] {
        Files files;
        texts = exercises::read_own_texts(files, loc::classroom_read);
    });
    int refused = 0;
    for (const exercises::OwnText& t : texts) {
        const std::string file = std::string(exercises::own_texts_folder) + (t.file.empty() ? "" : "/" + t.file);
        if (!t.problem.empty()) {
            ++refused;
            out << "PROBLEMA: " << file << ": " << t.problem << ".\n";
            continue;
        }
        out << file << ": " << t.name << ", nivel " << t.level << ", objetivo " << static_cast<int>(t.target)
            << ", «" << cp437_to_utf8(t.title) << "» (" << t.text.size() << " caracteres).\n";
    }
    return refused;
}

}  // namespace

int check_disk(const std::string& dir, std::ostream& out, std::ostream& err) {
    if (!is_folder(dir)) {
        err << "korvatex-disco: " << dir << " no es una carpeta.\n";
        return 2;
    }
    if (!looks_like_disk(dir) && !has_module_files(dir)) {
        err << "korvatex-disco: " << dir << " no es un disco de KORVA-TEX: no tiene ninguno de sus ficheros "
            << "(mecgraph.ser, alumno.dat, CURSO.INF, TECLAS.INF). Prepárelo con:  korvatex-disco nuevo " << dir
            << "\n";
        return 1;
    }
    DiskContents disk;
    bool finished = true, locks = true;
    std::uint64_t lessons_size = 0;
    try {
        in_folder(dir, [&] {
            finished = finish_half_done(out, err);
            locks = locks_taken();
            struct stat st {};
            if (::stat(std::string(lesson_file).c_str(), &st) == 0 && S_ISREG(st.st_mode))
                lessons_size = static_cast<std::uint64_t>(st.st_size);
        });
        disk = read_disk(dir);
    } catch (const std::runtime_error& e) {
        err << "korvatex-disco: " << e.what() << "\n";
        return 1;
    }
    int problems = 0;
    auto problem = [&](const std::string& text) {
        ++problems;
        out << "PROBLEMA: " << text << "\n";
    };
    const std::string remake = "korvatex-disco nuevo " + dir;
    if (!finished) ++problems;
    if (!locks)
        problem("el sistema de ficheros de " + dir + " no admite bloqueos de registros: los programas graban sin "
                "ellos y dos a la vez podrían pisarse. Móntelo con bloqueos: NFS con su servicio de bloqueos "
                "(rpc.statd; sin la opción nolock), CIFS sin la opción nobrl (vea LEEME).");

    switch (disk.settings_file.state) {
        case FileState::missing:
            problem("falta mecgraph.ser: sin él KORVA-TEX no arranca. Créelo (los demás ficheros se conservan) "
                    "con:  " + remake);
            break;
        case FileState::damaged:
            problem("mecgraph.ser está dañado: " + disk.settings_file.problem + ". Bórrelo y créelo de nuevo con:  " +
                    remake + "  (la configuración vuelve a la inicial).");
            break;
        case FileState::read: {
            const Configuration& c = disk.settings;
            bool sound = true;
            auto bad = [&](const std::string& what) {
                sound = false;
                problem("mecgraph.ser: " + what + ". Corríjalo en KORVA-TEX, Configuración > Modificar.");
            };
            if (c.adapter != "S" && c.adapter != "N" && c.adapter != "s" && c.adapter != "n")
                bad("el adaptador gráfico es «" + cp437_to_utf8(c.adapter) + "» (debe ser S o N)");
            if (c.error_penalty == 0 || c.error_penalty > 100)
                bad("la penalización de errores vale " + number_text(c.error_penalty) + " (debe ser distinta de 0 "
                    "y no mayor que 100)");
            if (c.error_message < 6 || c.error_message > 50)
                bad("el mensaje de error vale " + number_text(c.error_message) + " (debe estar entre 6 y 50)");
            if (c.monitor_mode != "C" && c.monitor_mode != "M" && c.monitor_mode != "c" && c.monitor_mode != "m")
                bad("el monitor es «" + cp437_to_utf8(c.monitor_mode) + "» (debe ser C o M)");
            if (sound)
                out << "mecgraph.ser: correcto (" << (c.adapter == "S" || c.adapter == "s" ? "Hercules" : "VGA")
                    << ", penalización " << number_text(c.error_penalty) << ", mensaje de error "
                    << number_text(c.error_message) << ", "
                    << (c.monitor_mode == "M" || c.monitor_mode == "m" ? "monocromo" : "color") << ").\n";
            break;
        }
    }
    switch (disk.student_file.state) {
        case FileState::missing:
            problem("falta alumno.dat: la ficha del alumno y la consulta de lecciones fallarán. Créelo (un disco "
                    "libre) con:  " + remake);
            break;
        case FileState::damaged:
            problem("alumno.dat está dañado: " + disk.student_file.problem + ". Debe tener siete líneas; "
                    "corríjalo con un editor, o bórrelo y cree un disco libre con:  " + remake);
            break;
        case FileState::read:
            if (is_free_disk(disk.student))
                out << "alumno.dat: disco libre (sin alumno asignado).\n";
            else
                out << "alumno.dat: alumno «" << cp437_to_utf8(disk.student.name) << "», última lección «"
                    << cp437_to_utf8(disk.student.last_lesson) << "».\n";
            break;
    }
    switch (disk.lessons_file.state) {
        case FileState::missing: out << "CURSO.INF: aún no hay lecciones grabadas.\n"; break;
        case FileState::damaged:
            if (lessons_size > lesson_file_read_cap) {
                problem("CURSO.INF mide " + megabytes(lessons_size) + ", más de los " + megabytes(lesson_file_read_cap) +
                        " que leen KORVA-TEX y sus módulos. Guarde aparte las lecciones más antiguas (las recientes "
                        "se quedan) con:  korvatex-disco comprobar --recortar " + dir);
                break;
            }
            problem("CURSO.INF está dañado: " + disk.lessons_file.problem + ". Para guardarlo aparte y empezar "
                    "el curso de nuevo:  korvatex-disco reiniciar " + dir);
            break;
        case FileState::read:
            out << "CURSO.INF: " << count_of(disk.lessons.size(), "lección grabada", "lecciones grabadas") << ".\n";
            break;
    }
    switch (disk.keys_file.state) {
        case FileState::missing: out << "TECLAS.INF: aún no hay recuentos de teclas.\n"; break;
        case FileState::damaged:
            problem("TECLAS.INF está dañado: " + disk.keys_file.problem + ". Bórrelo (el repaso empezará de "
                    "cero) o guárdelo aparte con:  korvatex-disco reiniciar " + dir);
            break;
        case FileState::read:
            out << "TECLAS.INF: recuentos de " << count_of(disk.keys.size(), "tecla", "teclas") << ".\n";
            break;
    }
    // The modules' own course settings: optional, read as the modules read them.
    try {
        in_folder(dir, [&] {
            Files files;
            std::optional<std::string> bytes =
                read_whole_file(files, course_settings_file, course_settings_read_cap, loc::classroom_read);
            const CourseSettings c = bytes ? parse_course_settings(*bytes) : CourseSettings{};
            out << "CURSO.CFG: " << (bytes ? "" : "no hay; por omisión ") << move_on_key << "="
                << (c.move_on_unpassed ? "si" : "no") << ".\n";
            out << "CURSO.CFG: " << keyboard_key << "=" << keyboard_layout_name(c.keyboard) << ", "
                << keyboard_description(c.keyboard) << ".\n";
        });
    } catch (const RunError& e) {
        problem("CURSO.CFG no se puede leer (" + cause_text(e.code) + "); los ejercicios usan los ajustes por "
                "omisión. Bórrelo y vuelva a poner los ajustes con:  korvatex-disco ajustes " + dir);
    } catch (const std::runtime_error& e) {
        problem(e.what());
    }
    try {
        problems += check_own_texts(dir, out);
    } catch (const std::runtime_error& e) {
        problem(e.what());
    }
    for (const char* module : module_files) {
        const std::string path = dir + "/" + module;
        struct stat st;
        if (!exists_here(path)) {
            problem(std::string("falta ") + module + ": los niveles de ejercicios no se pueden iniciar. Créelo "
                    "con:  " + remake);
        } else if (::stat(path.c_str(), &st) == -1) {
            problem(std::string(module) + " es un enlace roto (a " + link_target(path) + "). Rehágalo con:  " +
                    remake);
        } else if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) {
            problem(std::string(module) + " no es un programa ejecutable. Bórrelo y créelo de nuevo con:  " +
                    remake);
        } else {
            out << module << ": correcto";
            if (is_link(path)) out << " (enlace a " << link_target(path) << ")";
            out << ".\n";
        }
    }
    if (problems == 0) {
        out << "El disco " << dir << " está en orden.\n";
        return 0;
    }
    out << "El disco " << dir << " tiene " << count_of(problems, "problema", "problemas") << ".\n";
    return 1;
}

int trim_lessons(const std::string& dir, const std::string& stamp, std::ostream& out, std::ostream& err) {
    if (!is_folder(dir)) {
        err << "korvatex-disco: " << dir << " no es una carpeta.\n";
        return 2;
    }
    int status = 0;
    try {
        in_folder(dir, [&] {
            if (!finish_half_done(out, err)) {
                status = 1;
                return;
            }
            if (!exists_here(std::string(lesson_file))) {
                out << "CURSO.INF: no hay; nada que recortar.\n";
                return;
            }
            // Under the lesson file's lock: a module's lesson end waits.
            Files lessons;
            try {
                lessons.open_change(lesson_file, loc::classroom_write, Files::no_cap, false);
                const std::uint64_t size = lessons.change_size();
                if (size <= lesson_file_read_cap) {
                    out << "CURSO.INF: mide " << megabytes(size) << ", no pasa de " << megabytes(lesson_file_read_cap)
                        << "; nada que recortar.\n";
                    return;
                }
                // The newest half of what the programs read stays: room for years more.
                const RecordCut cut = first_record_from(lessons, size - lesson_file_read_cap / 2, loc::classroom_read);
                const std::string kept = free_name("CURSO", ".INF", stamp);
                Files aside;
                aside.open_write(kept, loc::classroom_write);
                char buffer[65536];
                for (std::uint64_t at = 0; at < cut.offset;) {
                    std::size_t n = lessons.read_part(
                        at, buffer, static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, cut.offset - at)),
                        loc::classroom_read);
                    if (n == 0) break;
                    aside.write_bytes(std::string_view(buffer, n), loc::classroom_write);
                    at += n;
                }
                aside.close_all(loc::classroom_write);
                lessons.start_rewrite(loc::classroom_write);
                lessons.copy_changed(cut.offset, size - cut.offset, loc::classroom_write);
                lessons.close_all(loc::classroom_write);
                out << "CURSO.INF: " << count_of(cut.records_before, "lección antigua", "lecciones antiguas") << " ("
                    << megabytes(cut.offset) << ") guardadas aparte en " << kept << "; quedan las más recientes ("
                    << megabytes(size - cut.offset) << ").\n";
            } catch (const RunError& e) {
                lessons.discard_all();
                err << "korvatex-disco: CURSO.INF: no se puede recortar: " << cause_text(e.code)
                    << "; no se ha cambiado nada.\n";
                status = 1;
            }
        });
    } catch (const std::runtime_error& e) {
        err << "korvatex-disco: " << e.what() << "\n";
        return 1;
    }
    return status;
}

}  // namespace korva::classroom
