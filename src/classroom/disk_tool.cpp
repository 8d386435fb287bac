// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "classroom/disk_tool.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cwchar>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "classroom/disk.hpp"
#include "classroom/locations.hpp"
#include "classroom/owner.hpp"
#include "exercises/content/own_texts.hpp"
#include "records/course_settings.hpp"
#include "records/lesson_commit.hpp"
#include "records/locations.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/disk/files.hpp"

#ifndef KORVATEX_LIBEXEC_FROM_BIN
// Relative to the folder of the running program, not to the current folder; a build may define
// another path.
#define KORVATEX_LIBEXEC_FROM_BIN "../libexec/korvatex"
#endif

namespace korva::classroom {

namespace {
// Does not follow links: a broken link still occupies its name, and symlink() would fail on it.
bool exists_here(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool is_link(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string errno_text(int e) { return std::strerror(e); }

bool has_module_files(const std::string& dir) {
    for (std::string_view name : module_file_names)
        if (exists_here(dir + "/" + std::string(name))) return true;
    return false;
}

// "mecgraph.ser, alumno.dat, CURSO.INF, TECLAS.INF ni HISTORIA.INF": the
// disk's data files, for the messages that say a folder holds none of them.
std::string data_file_list() {
    std::string list;
    for (std::size_t i = 0; i < disk_file_table.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == disk_file_table.size() ? " ni " : ", ") +
                std::string(disk_file_table[i].name);
    return list;
}

// These values must pass the tests in check_disk, and new_disk repeats them in words when it
// creates the file (VGA, 10, 20, color), so the three places change together.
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
    // %g drops needless zeros: 10.0 prints as "10" and 2.5 as "2.5".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// Points `name` at `target` in one step: a new link beside it, renamed over it.
void relink(const std::string& name, const std::string& target) {
    // In the same folder, so that the rename stays within one file system; nivel-i.tbc gives
    // .nivel-i.tbc.tmp. A leftover of that name is removed first, because symlink() refuses an
    // existing one.
    const std::string temp = "." + name + ".tmp";
    ::unlink(temp.c_str());
    if (::symlink(target.c_str(), temp.c_str()) == -1) throw std::runtime_error(errno_text(errno));
    // rename replaces the link itself, not the file it points to, so `name` exists at every moment
    // and keeps its old target if this fails.
    if (::rename(temp.c_str(), name.c_str()) == -1) {
        // Saved before the unlink, which may change errno.
        int e = errno;
        ::unlink(temp.c_str());
        throw std::runtime_error(errno_text(e));
    }
}

// Each module a link to `exercise_program`: made when missing, re-pointed
// when it links elsewhere, kept (and said so) when it is a file.
void link_modules(const std::string& exercise_program, std::ostream& out, std::ostream& err, int& status) {
    for (std::string_view module : module_file_names) {
        const std::string name(module);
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
                    out << name << ": enlazaba con " << old << "; ahora enlaza con " << exercise_program << ".\n";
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
}

// The name a file set aside by "reiniciar" takes: NAME-`tag`.EXT.
std::string aside_name(std::string_view file, const std::string& tag) {
    const std::size_t dot = file.rfind('.');
    return std::string(file.substr(0, dot)) + "-" + tag + std::string(file.substr(dot));
}

// `stamp`, or `stamp`-2, -3 ... : the first tag under which no file set
// aside is taken yet, so that the files of one restart share it.
std::string free_tag(const std::string& stamp) {
    std::string tag = stamp;
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const DiskFile& row : disk_file_table)
            if (row.on_restart == OnRestart::set_aside && exists_here(aside_name(row.name, tag))) taken = true;
        if (!taken) return tag;
        tag = stamp + "-" + std::to_string(n);
    }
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
// A verb that changes a disk runs only on a folder holding alumno.dat: else
// says why and how to prepare it (`prepare`, the `nuevo` options to suggest),
// and gives the status to end with.
std::optional<int> refused_as_disk(const std::string& dir, const std::string& prepare, std::ostream& err) {
    if (!is_folder(dir)) {
        err << "korvatex-disco: " << dir << " no es una carpeta.\n";
        return 2;
    }
    if (!exists_here(dir + "/alumno.dat")) {
        err << "korvatex-disco: " << dir << " no es un disco de KORVA-TEX (no tiene alumno.dat); no se toca. "
            << "Prepárelo con:  korvatex-disco nuevo " << prepare << dir << "\n";
        return 1;
    }
    return std::nullopt;
}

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

// Searches from the running program's own place, not from PATH. The result is an absolute path,
// which the links need: a relative target would be resolved from the disk's folder. Empty when
// nothing is found.
std::string find_exercise_program() {
    char self[PATH_MAX];
    // On Linux this link names the running executable.
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    std::string folder = std::filesystem::path(std::string(self, static_cast<std::size_t>(n))).parent_path();
    // The installed layout is tried first, then the program's own folder. With the default path, a
    // tool in /usr/bin looks for /usr/bin/../libexec/korvatex/korvatex-ejercicios.
    for (const std::string& candidate : {folder + "/" + KORVATEX_LIBEXEC_FROM_BIN + "/korvatex-ejercicios",
                                         folder + "/korvatex-ejercicios"}) {
        if (::access(candidate.c_str(), X_OK) != 0) continue;
        char real[PATH_MAX];
        // Resolving ".." and links gives /usr/libexec/korvatex/korvatex-ejercicios in that
        // example. new_disk compares this text with the target of an existing link, so it must
        // come out the same on each run.
        if (::realpath(candidate.c_str(), real) != nullptr) return real;
    }
    return {};
}

std::string stamp_now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char buffer[32];
    // Local time in fixed-width fields, largest unit first, so names made with it sort by time.
    // The 15 characters fit the buffer.
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

namespace {
// Makes `dir` and the folders above it that are missing; `made` gets each
// one made, the outermost first.
bool make_folders(const std::string& dir, std::vector<std::string>& made, std::string& problem) {
    namespace fs = std::filesystem;
    std::vector<fs::path> missing;
    for (fs::path p = fs::path(dir).lexically_normal(); !p.empty() && !exists_here(p.string());
         p = p.parent_path()) {
        if (p.has_filename()) missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0777) == -1) {
            problem = errno_text(errno);
            return false;
        }
        made.push_back(it->string());
    }
    return true;
}

bool owned_by(const struct stat& st, const DiskOwner& owner) {
    return st.st_uid == owner.uid && st.st_gid == owner.gid;
}

// Gives the folder (open as `folder`, the current folder) and the disk's
// files in it to `owner`: links themselves, never what they point to; a
// file with other names elsewhere (hard links) is left and said so.
bool give_files(int folder, bool folder_is_link, const DiskOwner& owner, std::ostream& err) {
    bool sound = true;
    struct stat st;
    if (!folder_is_link && ::fstat(folder, &st) == 0 && !owned_by(st, owner) &&
        ::fchown(folder, owner.uid, owner.gid) == -1) {
        err << "korvatex-disco: no se puede dar la carpeta a " << owner.name << ": " << errno_text(errno) << ".\n";
        sound = false;
    }
    std::vector<std::string> names;
    for (const DiskFile& f : disk_file_table) names.emplace_back(f.name);
    names.insert(names.end(), module_file_names.begin(), module_file_names.end());
    for (const std::string& name : names) {
        // The entry itself, opened without following it, so that what is
        // checked is what changes hands.
        int fd = ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd == -1) continue;
        if (::fstat(fd, &st) == -1 || owned_by(st, owner) || (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))) {
            ::close(fd);
            continue;
        }
        if (S_ISREG(st.st_mode) && st.st_nlink > 1) {
            err << "korvatex-disco: " << name << " tiene otros nombres fuera del disco (enlaces duros): puede ser un "
                << "fichero de otro sitio, y no se le cambia el dueño. Bórrelo, o sustitúyalo por una copia hecha "
                << "por el alumno, y repita la orden.\n";
            sound = false;
        } else if (::fchownat(fd, "", owner.uid, owner.gid, AT_EMPTY_PATH) == -1) {
            err << "korvatex-disco: " << name << ": no se puede dar a " << owner.name << ": " << errno_text(errno)
                << ".\n";
            sound = false;
        }
        ::close(fd);
    }
    return sound;
}
}  // namespace

namespace {
// Whether `owner` can use the disk: enter, read and write its folder, read
// and write each of its data files. What is wrong goes to `problem` with the
// command that mends it.
template <class Problem>
void check_access(const std::string& dir, const DiskOwner& owner, Problem&& problem, std::ostream& out) {
    if (owner.is_root()) {
        struct stat st;
        if (::stat(dir.c_str(), &st) == 0 && st.st_uid == 0)
            out << "AVISO: el disco es de root: un alumno no puede usarlo así (no podrá grabar su ficha ni sus "
                   "lecciones). Para dárselo (como root):  chown -R -h ALUMNO: "
                << shell_quoted(dir) << "\n";
        return;
    }
    const std::string who = owner.name;
    std::vector<std::string> not_theirs;  // what another user owns and `owner` cannot write
    struct Mode {
        std::string path, missing;  // what `owner` owns without a permission it needs ("rw", "w" ...)
    };
    std::vector<Mode> modes;
    auto look = [&](const std::string& path, const std::string& shown, int want) {
        struct stat st;
        if (::stat(path.c_str(), &st) == -1 || user_can(owner, st, want)) return;
        if (st.st_uid != owner.uid) {
            not_theirs.push_back(shown + " (de " + user_of(st.st_uid, st.st_gid).name + ")");
            return;
        }
        std::string missing;
        for (auto [bit, letter] : {std::pair{4, 'r'}, std::pair{2, 'w'}, std::pair{1, 'x'}})
            if ((want & bit) && !(((st.st_mode >> 6) & 7) & static_cast<unsigned>(bit))) missing += letter;
        modes.push_back({path, missing});
    };
    look(dir, "la carpeta", 7);
    // What the student's programs write must be writable; the rest readable.
    for (const DiskFile& f : disk_file_table)
        look(dir + "/" + std::string(f.name), std::string(f.name), f.written_by & (front_end | modules) ? 6 : 4);
    if (!not_theirs.empty()) {
        std::string list;
        for (const std::string& n : not_theirs) list += (list.empty() ? "" : ", ") + n;
        problem(who + " no puede escribir en " + list + ": KORVA-TEX no podrá grabar (ERROR N.: 75). "
                "Déle el disco (como root) con:  chown -R -h " + owner.chown_spec() + " " + shell_quoted(dir));
    }
    for (const Mode& m : modes) {
        const bool folder = m.path == dir;
        problem((folder ? "la carpeta " + m.path : m.path) + " es de " + who + " pero le falta el permiso «" +
                m.missing + "» para su dueño: KORVA-TEX no podrá " +
                (m.missing.find('r') != std::string::npos ? "leerlo" : "grabarlo") +
                ". Arréglelo con:  chmod u+" + m.missing + " " + shell_quoted(m.path));
    }
}
}  // namespace

namespace {
std::string_view keyboard_description(KeyboardLayout k) {
    return k == KeyboardLayout::latam ? "teclado latinoamericano (¿ sin Mayús, @ con AltGr + Q)"
                                      : "teclado de España (¡ sin Mayús, @ con AltGr + 2)";
}

std::string_view text_set_description(TextSet t) {
    return t == TextSet::america ? "textos de América (ustedes; computadora, auto, jugo)"
                                 : "textos de España (vosotros; ordenador, coche, zumo)";
}

// The texts in force, and whether they are the keyboard's for want of a key.
std::string text_set_said(const CourseSettings& c) {
    const TextSet t = text_set_in_force(c);
    return std::string(text_set_key) + "=" + std::string(text_set_name(t)) + (c.texts ? "" : " (los del teclado)") +
           ": " + std::string(text_set_description(t));
}
}  // namespace

namespace {
// A file "nuevo" makes (a row with made_by_new): made when missing, kept
// (and said so) when there; a record there takes `name` when one is given.
void make_file(const DiskFile& row, const std::string& name, Files& files, std::ostream& out) {
    const std::string file(row.name);
    switch (row.id) {
        case DiskFileId::settings:
            if (exists_here(file)) {
                out << file << ": ya existe; se conserva.\n";
            } else {
                save_configuration(default_settings(), files);
                out << file << ": creado con la configuración inicial (VGA, penalización 10, mensaje de error 20, "
                               "color).\n";
            }
            return;
        case DiskFileId::student:
            if (exists_here(file) && !name.empty()) {
                save_student_name(files, name);
                out << file << ": ya existe; se conserva, con el nombre del alumno «" << cp437_to_utf8(name)
                    << "».\n";
            } else if (exists_here(file)) {
                out << file << ": ya existe; se conserva.\n";
            } else {
                StudentRecord fresh;
                fresh.name = name.empty() ? std::string(free_disk_name) : name;
                write_student_record(fresh, files);
                if (name.empty())
                    out << file << ": creado como disco libre (sin alumno asignado).\n";
                else
                    out << file << ": creado para el alumno «" << cp437_to_utf8(name) << "».\n";
            }
            return;
        case DiskFileId::lessons:
        case DiskFileId::keys:
        case DiskFileId::history: return;  // the exercise modules make them
        case DiskFileId::course_settings: return;  // "ajustes" makes it
    }
}
}  // namespace

int new_disk(const std::string& dir, const std::string& exercise_program, const NewDiskOptions& options,
             std::ostream& out, std::ostream& err) {
    const bool as_root = ::geteuid() == 0;
    DiskOwner owner;
    if (!options.user.empty()) {
        std::optional<DiskOwner> named = user_named(options.user);
        if (!named) {
            err << "korvatex-disco: no existe el usuario " << options.user << ".\n";
            return 2;
        }
        if (!as_root && named->uid != ::geteuid()) {
            err << "korvatex-disco: solo root puede preparar un disco para otro usuario (" << options.user
                << "); hágalo como root o que lo prepare el propio alumno.\n";
            return 2;
        }
        owner = *named;
    } else {
        owner = as_root ? owner_of_place(dir) : user_of(::geteuid(), ::getegid());
    }
    std::string name;
    if (!options.student.empty()) {
        std::string problem;
        name = student_name_of(options.student, problem);
        if (name.empty()) {
            err << "korvatex-disco: el nombre del alumno " << problem << "; no se ha hecho nada.\n";
            return 2;
        }
    }
    if (exists_here(dir) && !is_folder(dir)) {
        err << "korvatex-disco: " << dir << " no es una carpeta.\n";
        return 2;
    }
    std::vector<std::string> made;
    if (!exists_here(dir)) {
        std::string problem;
        if (!make_folders(dir, made, problem)) {
            err << "korvatex-disco: no se puede crear la carpeta " << dir << ": " << problem << "\n";
            return 1;
        }
        out << dir << ": carpeta creada.\n";
    } else if (!folder_entries(dir).empty() && !looks_like_disk(dir) && !has_module_files(dir)) {
        err << "korvatex-disco: " << dir << " no está vacía y no es un disco de KORVA-TEX (no tiene "
            << data_file_list() << "); no se toca. Use una carpeta nueva o vacía.\n";
        return 1;
    }
    std::string bare = dir;
    while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
    const bool folder_is_link = is_link(bare);
    int status = 0;
    // A data file that is a link to nothing: the link is left as it is and
    // nothing is made where it points.
    auto broken = [&](const char* file) {
        if (!is_broken_link(file)) return false;
        err << "korvatex-disco: " << file << " es un enlace roto (a " << link_target(file) << "): con él el disco "
            << "no puede usarse, y no se crea nada a donde apunta. Bórrelo (rm " << shell_quoted(dir + "/" + file)
            << ") y repita la orden.\n";
        status = 1;
        return true;
    };
    try {
        in_folder(dir, [&] {
            Files files;
            if (!finish_half_done(out, err)) status = 1;
            for (const DiskFile& row : disk_file_table) {
                if (!row.made_by_new) continue;
                const std::string file(row.name);
                try {
                    if (!broken(file.c_str())) make_file(row, name, files, out);
                } catch (const RunError& e) {
                    files.discard_all();
                    err << "korvatex-disco: " << file << ": no se puede escribir: " << cause_text(e.code) << ".\n";
                    status = 1;
                }
            }
            for (const auto& [key, value] : options.course_settings) {
                try {
                    write_course_setting(files, key, value, loc::write_course_settings);
                    out << "CURSO.CFG: " << key << "=" << value;
                    if (std::optional<KeyboardLayout> k = keyboard_layout_named(value); k && key == keyboard_key)
                        out << ": " << keyboard_description(*k);
                    if (std::optional<TextSet> t = text_set_named(value); t && key == text_set_key)
                        out << ": " << text_set_description(*t);
                    out << ".\n";
                } catch (const RunError& e) {
                    files.discard_all();
                    err << "korvatex-disco: CURSO.CFG: no se puede escribir: " << cause_text(e.code) << ".\n";
                    status = 1;
                }
            }
            // A keyboard given without texts: the texts it brings (or those
            // the file already names).
            auto given = [&](std::string_view key) {
                return std::any_of(options.course_settings.begin(), options.course_settings.end(),
                                   [&](const auto& kv) { return kv.first == key; });
            };
            if (status == 0 && given(keyboard_key) && !given(text_set_key)) {
                try {
                    out << "CURSO.CFG: " << text_set_said(read_course_settings(files, loc::read_course_settings))
                        << ".\n";
                } catch (const RunError&) {
                    // comprobar names the file's problem
                }
            }
            if (exercise_program.empty()) {
                err << "korvatex-disco: no se encuentra el programa de ejercicios (korvatex-ejercicios); "
                       "los módulos nivel-i.tbc y nivel-ii.tbc no se han enlazado. Reinstale KORVA-TEX.\n";
                status = 1;
            } else {
                link_modules(exercise_program, out, err, status);
            }
            if (!as_root || owner.is_root()) return;
            int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder == -1) throw std::runtime_error("no se puede abrir la carpeta " + dir);
            if (!give_files(folder, folder_is_link, owner, err)) status = 1;
            ::close(folder);
        });
        // The folders made above the disk go with it to the owner of the
        // folder they were made in; a user named gets the disk alone (a class
        // folder made for it stays root's).
        if (as_root && !owner.is_root() && options.user.empty())
            for (const std::string& m : made)
                if (::lchown(m.c_str(), owner.uid, owner.gid) == -1) {
                    err << "korvatex-disco: no se puede dar la carpeta " << m << " a " << owner.name << ": "
                        << errno_text(errno) << ".\n";
                    status = 1;
                }
    } catch (const std::runtime_error& e) {
        err << "korvatex-disco: " << e.what() << "\n";
        return 1;
    }
    // What the owner still cannot write (a file root could not give, or one
    // that a user other than root cannot take) is said, with its cure.
    if (!owner.is_root())
        check_access(dir, owner, [&](const std::string& text) {
            err << "korvatex-disco: " << text << "\n";
            status = 1;
        }, out);
    if (owner.is_root())
        out << "AVISO: el disco es de root: un alumno no puede usarlo así (no podrá grabar su ficha ni sus "
               "lecciones). Para dárselo:  korvatex-disco nuevo --usuario ALUMNO "
            << shell_quoted(dir) << "\n";
    else
        out << "El disco es de " << owner.name << " (la carpeta y sus ficheros).\n";
    if (status == 0) out << "Disco preparado en " << dir << ". Para empezar:  cd " << dir << " && korvatex\n";
    return status;
}

std::string student_name_of(const std::string& text, std::string& problem) {
    // The locale's character set: UTF-8 (the plain C locale counted as
    // UTF-8, as terminals today pair it with UTF-8), or an 8-bit set whose
    // bytes the C library turns into characters.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = ::nl_langinfo(CODESET);
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    const bool utf8 =
        (codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0)) ||
        ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0;
    std::string name;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t at = i;
        int code;
        if (utf8) {
            char32_t cp = utf8_next(text, i);
            if (cp == 0xFFFD && text.compare(at, 3, "\xEF\xBF\xBD") != 0) {
                problem = "no es un texto UTF-8 válido";
                return {};
            }
            code = cp == 0x7F || (cp >= 0x80 && cp < 0xA0) ? 0 : cp437_from_codepoint(cp);
            if (code < 0) {
                problem = "tiene «" + text.substr(at, i - at) + "», que la ficha no puede guardar (no está en la "
                          "página de códigos 437)";
                return {};
            }
        } else {
            const char byte = text[i++];
            wchar_t wc = 0;
            std::mbstate_t state{};
            const bool one = std::mbrtowc(&wc, &byte, 1, &state) == 1;
            code = !one || wc == 0x7F || (wc >= 0x80 && wc < 0xA0) ? -1
                                                                  : cp437_from_codepoint(static_cast<char32_t>(wc));
            if (code < 0) {
                problem = "tiene un carácter que la ficha no puede guardar (no está en la página de códigos 437)";
                return {};
            }
        }
        if (code < 32) {
            problem = "tiene un carácter de control";
            return {};
        }
        if (code == ',' || code == '"') {
            problem = "tiene una coma o unas comillas (\"), que la ficha no admite";
            return {};
        }
        name += static_cast<char>(code);
    }
    // The record's reading skips the blanks before a field.
    std::size_t first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    if (name.empty()) {
        problem = "está vacío";
        return {};
    }
    if (name.size() > student_name_length) {
        problem = "tiene " + std::to_string(name.size()) + " caracteres; la ficha admite " +
                  std::to_string(student_name_length);
        return {};
    }
    if (name == free_disk_name) {
        problem = "es el de un disco libre (" + std::string(free_disk_name) + ")";
        return {};
    }
    return name;
}

int assign_student(const std::string& dir, const std::string& student, std::ostream& out, std::ostream& err) {
    std::string problem;
    const std::string name = student_name_of(student, problem);
    if (name.empty()) {
        err << "korvatex-disco: el nombre del alumno " << problem << "; no se ha cambiado nada.\n";
        return 2;
    }
    if (auto refused = refused_as_disk(dir, "--alumno " + shell_quoted(student) + " ", err)) return *refused;
    int status = 0;
    try {
        in_folder(dir, [&] {
            Files files;
            StudentRecord before;
            try {
                read_student_record(before, files);
                save_student_name(files, name);
            } catch (const RunError& e) {
                files.discard_all();
                err << "korvatex-disco: alumno.dat " << cause_text(e.code) << "; no se ha cambiado nada. "
                    << "Compruebe el disco con:  korvatex-disco comprobar " << dir << "\n";
                status = 1;
                return;
            }
            if (is_free_disk(before))
                out << "alumno.dat: era un disco libre; ahora es del alumno «" << cp437_to_utf8(name) << "».\n";
            else
                out << "alumno.dat: el alumno era «" << cp437_to_utf8(before.name) << "»; ahora es «"
                    << cp437_to_utf8(name) << "».\n";
            out << "Los demás datos de la ficha se conservan; el alumno los rellena en KORVA-TEX, Ficheros > "
                   "Fichero de alumno > Actualizar.\n";
        });
    } catch (const std::runtime_error& e) {
        err << "korvatex-disco: " << e.what() << "\n";
        return 1;
    }
    return status;
}

int restart_disk(const std::string& dir, const std::string& stamp, std::ostream& out, std::ostream& err) {
    if (auto refused = refused_as_disk(dir, "", err)) return *refused;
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
            const std::string tag = free_tag(stamp);
            for (const DiskFile& row : disk_file_table) {
                if (row.on_restart != OnRestart::set_aside) continue;
                const std::string file(row.name);
                if (!exists_here(file)) {
                    out << file << ": no había; nada que guardar.\n";
                    continue;
                }
                const std::string kept = aside_name(file, tag);
                if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == -1) {
                    err << "korvatex-disco: " << file << ": no se puede guardar aparte: " << errno_text(errno)
                        << "; el curso no se ha reiniciado del todo.\n";
                    status = 1;
                    return;
                }
                out << file << ": guardado aparte como " << kept << ".\n";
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

int settings_disk(const std::string& dir, const std::vector<std::string>& pairs, std::ostream& out,
                  std::ostream& err) {
    if (auto refused = refused_as_disk(dir, "", err)) return *refused;
    // Every pair is checked before anything is written.
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const std::string& pair : pairs) {
        std::size_t eq = pair.find('=');
        std::optional<std::string> value =
            eq == std::string::npos ? std::nullopt
                                    : setting_value(pair.substr(0, eq), utf8_to_cp437(pair.substr(eq + 1)));
        if (!value) {
            err << "korvatex-disco: ajuste desconocido: " << pair << "; no se ha cambiado nada. "
                << "Ajustes:  " << move_on_key << "=si|no  " << keyboard_key << "=es|latam  " << text_set_key
                << "=es|america\n";
            return 2;
        }
        wanted.emplace_back(std::string(*setting_key(pair.substr(0, eq))), *value);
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
                out << text_set_said(now) << "\n";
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


namespace {
// What the check says of each data file: what is lost without it (missing,
// or a link to nothing), what it says while the course has not made it yet,
// and the cure of a damaged one with the command that applies it.
struct FileAdvice {
    std::string without, not_yet, cure;
    std::string made_as = "los demás ficheros se conservan";  // what "nuevo" makes of a missing one
};

FileAdvice advice_for(DiskFileId id, const std::string& dir) {
    const std::string remake = "korvatex-disco nuevo " + dir, restart = "korvatex-disco reiniciar " + dir;
    switch (id) {
        case DiskFileId::settings:
            return {"sin él KORVA-TEX no arranca", "",
                    ". Bórrelo y créelo de nuevo con:  " + remake + "  (la configuración vuelve a la inicial)."};
        case DiskFileId::student:
            return {"la ficha del alumno y la consulta de lecciones fallarán", "",
                    ". Debe tener siete líneas; corríjalo con un editor, o bórrelo y cree un disco libre con:  " +
                        remake,
                    "un disco libre"};
        case DiskFileId::lessons:
            return {"las lecciones no se pueden consultar", "aún no hay lecciones grabadas",
                    ". Para guardarlo aparte y empezar el curso de nuevo:  " + restart};
        case DiskFileId::keys:
            return {"los recuentos de teclas no se pueden leer", "aún no hay recuentos de teclas",
                    ". Bórrelo (el repaso empezará de cero) o guárdelo aparte con:  " + restart};
        case DiskFileId::history:
            return {"el repaso y la rotación de los textos no se pueden leer", "aún no hay historia de las teclas",
                    "; los ejercicios no lo usan y empiezan la historia de nuevo desde TECLAS.INF. Bórrelo o "
                    "guárdelo aparte con:  " + restart};
        case DiskFileId::course_settings:
            return {"los ejercicios usan los ajustes del curso por omisión",
                    "no hay; por omisión " + std::string(move_on_key) + "=si",
                    "; los ejercicios usan los ajustes por omisión. Bórrelo y vuelva a poner los ajustes con:  "
                    "korvatex-disco ajustes " + dir};
    }
    return {};
}

// The course settings as the modules take them: the file's (or the defaults).
void say_course_settings(const CourseSettings& c, bool in_file, std::ostream& out) {
    out << "CURSO.CFG: " << (in_file ? "" : "no hay; por omisión ") << move_on_key << "="
        << (c.move_on_unpassed ? "si" : "no") << ".\n";
    out << "CURSO.CFG: " << keyboard_key << "=" << keyboard_layout_name(c.keyboard) << ", "
        << keyboard_description(c.keyboard) << ".\n";
    out << "CURSO.CFG: " << text_set_said(c) << ".\n";
}

// The cure of a known key's unknown value: the verb that sets it.
std::string setting_cure(std::string_view key, const std::string& dir) {
    if (key == keyboard_key) return "korvatex-disco teclado " + shell_quoted(dir) + " es|latam";
    if (key == text_set_key) return "korvatex-disco textos " + shell_quoted(dir) + " es|america";
    return "korvatex-disco ajustes " + shell_quoted(dir) + " " + std::string(move_on_key) + "=si|no";
}

// What a file read whole holds, or what of it is out of range.
template <class Problem>
void say_read(DiskFileId id, const DiskContents& disk, Problem&& problem, std::ostream& out) {
    switch (id) {
        case DiskFileId::settings: {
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
            return;
        }
        case DiskFileId::student:
            if (is_free_disk(disk.student))
                out << "alumno.dat: disco libre (sin alumno asignado).\n";
            else
                out << "alumno.dat: alumno «" << cp437_to_utf8(disk.student.name) << "», última lección «"
                    << cp437_to_utf8(disk.student.last_lesson) << "».\n";
            return;
        case DiskFileId::lessons:
            out << "CURSO.INF: " << count_of(disk.lessons.size(), "lección grabada", "lecciones grabadas") << ".\n";
            return;
        case DiskFileId::keys:
            out << "TECLAS.INF: recuentos de " << count_of(disk.keys.size(), "tecla", "teclas") << ".\n";
            return;
        case DiskFileId::history:
            out << "HISTORIA.INF: historia de " << count_of(disk.history.keys.size(), "tecla", "teclas") << ", "
                << count_of(disk.history.finished.size(), "texto terminado", "textos terminados") << ".\n";
            return;
        case DiskFileId::course_settings: say_course_settings(disk.course, true, out); return;
    }
}
}  // namespace

int check_disk(const std::string& dir, const std::string& user, std::ostream& out, std::ostream& err) {
    std::optional<DiskOwner> owner = user.empty() ? owner_of_place(dir) : user_named(user);
    if (!owner) {
        err << "korvatex-disco: no existe el usuario " << user << ".\n";
        return 2;
    }
    if (!is_folder(dir)) {
        err << "korvatex-disco: " << dir << " no es una carpeta.\n";
        return 2;
    }
    if (!looks_like_disk(dir) && !has_module_files(dir)) {
        err << "korvatex-disco: " << dir << " no es un disco de KORVA-TEX: no tiene ninguno de sus ficheros "
            << "(" << data_file_list() << "). Prepárelo con:  korvatex-disco nuevo " << dir << "\n";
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
    out << "Se comprueba para " << (owner->is_root() ? std::string("root") : owner->name)
        << (user.empty() ? ", el dueño del disco" : "") << ".\n";
    for (const DiskFile& row : disk_file_table) {
        const std::string name(row.name);
        const FileCheck& check = disk.check(row.id);
        const FileAdvice advice = advice_for(row.id, dir);
        if (check.state == FileState::missing) {
            if (row.made_by_new)
                problem("falta " + name + ": " + advice.without + ". Créelo (" + advice.made_as + ") con:  " + remake);
            else if (row.id == DiskFileId::course_settings)
                say_course_settings(CourseSettings{}, false, out);
            else
                out << name << ": " << advice.not_yet << ".\n";
        } else if (check.broken_link) {
            problem(name + " es un enlace roto (a " + link_target(dir + "/" + name) + "): " + advice.without +
                    ". Bórrelo (rm " + shell_quoted(dir + "/" + name) + ")" +
                    (row.made_by_new ? " y créelo de nuevo con:  " + remake : "") + ".");
        } else if (row.id == DiskFileId::lessons && check.state == FileState::damaged &&
                   lessons_size > lesson_file_read_cap) {
            problem("CURSO.INF mide " + megabytes(lessons_size) + ", más de los " + megabytes(lesson_file_read_cap) +
                    " que leen KORVA-TEX y sus módulos. Guarde aparte las lecciones más antiguas (las recientes "
                    "se quedan) con:  korvatex-disco comprobar --recortar " + dir);
        } else if (check.state == FileState::damaged) {
            problem(name + " está dañado: " + check.problem + advice.cure);
        } else {
            say_read(row.id, disk, problem, out);
            if (row.id == DiskFileId::course_settings)
                for (const std::string& line : disk.course_unknown)
                    problem("CURSO.CFG: «" + cp437_to_utf8(line) + "» no es un valor conocido; los ejercicios "
                            "usan el de omisión. Póngalo con:  " + setting_cure(line.substr(0, line.find('=')), dir));
        }
    }
    try {
        problems += check_own_texts(dir, out);
    } catch (const std::runtime_error& e) {
        problem(e.what());
    }
    for (std::string_view module_name : module_file_names) {
        const std::string module(module_name);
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
    check_access(dir, *owner, problem, out);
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
                const std::string kept = aside_name(lesson_file, free_tag(stamp));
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
