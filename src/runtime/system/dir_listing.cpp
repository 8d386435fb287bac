// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/system/dir_listing.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "runtime/base/cp437.hpp"

namespace korva {

namespace {

constexpr std::size_t listing_width = 52;

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string trim(std::string_view text) {
    auto begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

// A name from the file system as code page 437, with `?` for every control
// character: each file stays one line of the listing file (no CR, LF or the
// Ctrl-Z that ends a text file), and nothing but glyphs reaches the screen.
// Glyphs whose code page 437 codes are control codes (such as ◙, code 10)
// become `?` as well.
std::string listed_name(std::string_view utf8) {
    std::string text = utf8_to_cp437(utf8);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

}  // namespace

bool parse_dir_command(std::string_view command, DirCommand& out) {
    std::string text = trim(command);
    if (text.size() < 4) return false;
    if (ascii_upper(text[0]) != 'D' || ascii_upper(text[1]) != 'I' || ascii_upper(text[2]) != 'R') return false;
    std::size_t i = 3;
    if (text[i] != ' ') return false;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i + 1 >= text.size()) return false;
    char drive = ascii_upper(text[i]);
    if (drive < 'A' || drive > 'Z' || text[i + 1] != ':') return false;
    i += 2;
    if (i < text.size() && text[i] == '\\') ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size() || text[i] != '>') return false;
    std::string file = trim(std::string_view(text).substr(i + 1));
    if (file.empty()) return false;
    out = {drive, file};
    return true;
}

namespace {

// 1234567 -> "1.234.567", as Spanish DOS groups thousands.
std::string grouped(unsigned long long value) {
    std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) out += '.';
        out += digits[k];
    }
    return out;
}

std::string right(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string left(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// A name that DOS could hold: up to 8 characters, optionally a dot and up to
// 3 more, no blanks.
bool fits_8_3(const std::string& name, std::string& base, std::string& ext) {
    if (name.empty() || name.find(' ') != std::string::npos) return false;
    auto dot = name.find('.');
    base = name.substr(0, dot);
    ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (dot != std::string::npos && ext.find('.') != std::string::npos) return false;
    return !base.empty() && base.size() <= 8 && ext.size() <= 3;
}

struct Entry {
    std::string name;  // code page 437
    bool directory;
    unsigned long long size;
    std::time_t modified;
};

std::string entry_line(const Entry& e) {
    // Name columns (12, or up to 22 for a name DOS could not hold), the size
    // right-aligned in 14, then date and time: at most 52 characters.
    std::string base, ext, name_area;
    if (fits_8_3(e.name, base, ext))
        name_area = left(base, 8) + " " + left(ext, 3);
    else
        name_area = left(e.name.substr(0, 22), 12);
    std::string size_area = e.directory ? std::string("    <DIR>     ") : right(grouped(e.size), 13);
    if (size_area.size() < 14) size_area.insert(0, 1, ' ');
    std::tm local{};
    localtime_r(&e.modified, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, " %02d-%02d-%02d  %02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year % 100, local.tm_hour, local.tm_min);
    return name_area + size_area + stamp;
}

// Keeps the end of a long path, which names the folder itself.
std::string fitted_path(const std::string& prefix, const std::string& path) {
    if (prefix.size() + path.size() <= listing_width) return prefix + path;
    std::size_t room = listing_width - prefix.size() - 3;
    return prefix + "..." + path.substr(path.size() - room);
}

}  // namespace

std::string drive_folder(char drive) {
    drive = ascii_upper(drive);
    if (drive < 'A' || drive > 'Z') return {};
    std::string variable = std::string("KORVATEX_DRIVE_") + drive;
    if (const char* mapped = std::getenv(variable.c_str())) return mapped;
    if (drive == 'A') {
        char cwd[PATH_MAX];
        return ::getcwd(cwd, sizeof cwd) ? cwd : ".";
    }
    if (drive == 'C') {
        const char* home = std::getenv("HOME");
        return home ? home : "";
    }
    return {};
}

std::vector<std::string> drive_listing(char drive) {
    drive = ascii_upper(drive);
    const std::vector<std::string> absent = {"", std::string(" Especificación de unidad no válida"_cp)};
    std::string folder = drive_folder(drive);
    if (folder.empty()) return absent;
    char resolved[PATH_MAX];
    if (!::realpath(folder.c_str(), resolved)) return absent;
    std::string real = resolved;
    DIR* dir = ::opendir(real.c_str());
    if (!dir) return absent;

    // Hidden names (a leading dot) are left out, as DOS leaves out hidden
    // files; this also covers "." and "..", since a drive is shown as a root.
    std::vector<Entry> entries;
    while (dirent* d = ::readdir(dir)) {
        std::string name = d->d_name;
        if (name.empty() || name[0] == '.') continue;
        struct stat st;
        if (::fstatat(::dirfd(dir), d->d_name, &st, 0) == -1) continue;
        bool directory = S_ISDIR(st.st_mode);
        if (!directory && !S_ISREG(st.st_mode)) continue;
        entries.push_back({listed_name(name), directory, static_cast<unsigned long long>(st.st_size), st.st_mtime});
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        std::string ua = a.name, ub = b.name;
        std::transform(ua.begin(), ua.end(), ua.begin(), ascii_upper);
        std::transform(ub.begin(), ub.end(), ub.begin(), ascii_upper);
        return ua != ub ? ua < ub : a.name < b.name;
    });

    std::string label = listed_name(real.substr(real.rfind('/') + 1));
    std::transform(label.begin(), label.end(), label.begin(), ascii_upper);
    label = label.substr(0, 11);
    std::string letter(1, drive);

    std::vector<std::string> lines;
    lines.push_back("");
    lines.push_back(label.empty() ? " El volumen de la unidad " + letter + " no tiene etiqueta"
                                  : " El volumen de la unidad " + letter + " es " + label);
    lines.push_back(fitted_path(" Carpeta: ", listed_name(real)));
    lines.push_back(" Directorio de " + letter + ":\\");
    lines.push_back("");
    unsigned long long files = 0, bytes = 0;
    for (const auto& e : entries) {
        lines.push_back(entry_line(e));
        if (!e.directory) ++files, bytes += e.size;
    }
    struct statvfs fs;
    unsigned long long free_bytes = 0;
    if (::statvfs(real.c_str(), &fs) == 0)
        free_bytes = static_cast<unsigned long long>(fs.f_bavail) * static_cast<unsigned long long>(fs.f_frsize);
    lines.push_back(right(std::to_string(files), 8) + " archivo(s)" + right(grouped(bytes), 15) + " bytes");
    lines.push_back(right(grouped(free_bytes), 34) + " bytes libres");
    return lines;
}

}  // namespace korva
