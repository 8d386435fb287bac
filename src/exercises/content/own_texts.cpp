// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/content/own_texts.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "exercises/content/keyboard.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/base/error_texts.hpp"

namespace korva::exercises {

namespace {

// Turns the .txt files of the teacher's folder into lessons named PROF2-nn and PROF3-nn.
// read_own_texts lists and sorts the names, reads each file and hands its bytes to parse_own_text,
// which takes the first line as level and target, the second as title and the rest as the text to
// type. Failures are not thrown on to the caller: the problem string of the entry carries the
// first one, worded in UTF-8, while titles and texts are code page 437. A level of 0 marks a text
// whose first line could not be understood, and own_texts_of gives such a text to either level.
constexpr std::size_t title_width = 34;

bool blank(char32_t cp) { return cp == ' ' || cp == '\t'; }

// How a character is named in a message: itself and its code, or its code
// alone when it does not print.
std::string shown(char32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0xFFFD) return "el carácter " + std::string(code);
    // Encodes the code point back into UTF-8 by hand, one to four bytes by its size: ñ, U+00F1,
    // gives C3 B1.
    std::string utf8;
    if (cp < 0x80) utf8 = std::string(1, static_cast<char>(cp));
    else if (cp < 0x800) utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    else if (cp < 0x10000)
        utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                static_cast<char>(0x80 | (cp & 0x3F))};
    else
        utf8 = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
    return "el carácter " + utf8 + " (" + code + ")";
}

// The file's lines, without their line ends (CR LF or LF).
std::vector<std::string_view> lines_of(std::string_view bytes) {
    // The lines are views into `bytes`, which must outlive them. A line end at the very end of the
    // file adds no empty line, and an empty file gives no lines at all.
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

// Changes ASCII capitals only; accented letters and code page 437 bytes pass through as they are.
std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// "nivel 2, objetivo 120": the level and the target, or nothing.
bool read_first_line(std::string_view line, int& level, float& target) {
    // Commas separate words just as blanks do, so "Nivel 2, objetivo 120" becomes nivel, 2,
    // objetivo, 120. The blank added to the line pushes out the last word.
    std::vector<std::string> words;
    std::string word;
    for (char c : lowered(line) + " ") {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // At most three digits get through, so stoi cannot overflow. `out` is written before the range
    // is checked, so a refused line may still have changed `level`; parse_own_text sets it back to
    // 0.
    auto number = [](const std::string& w, int low, int high, int& out) {
        if (w.empty() || w.size() > 3 || !std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        out = std::stoi(w);
        return out >= low && out <= high;
    };
    int t = 0;
    if (words.size() != 4 || words[0] != "nivel" || words[2] != "objetivo") return false;
    if (!number(words[1], 2, 3, level) || !number(words[3], 1, 999, t)) return false;
    target = static_cast<float>(t);
    return true;
}

// Line `number` into code page 437; each character must be in the code page
// and, when `typed`, on the keyboard. Blanks and tabs are kept as blanks.
std::string converted(std::string_view line, std::size_t number, const CourseSettings* typed,
                      std::string& problem) {
    std::string out;
    std::size_t i = 0, column = 0;
    while (i < line.size()) {
        const std::size_t at = i;
        char32_t cp = utf8_next(line, i);
        ++column;
        // Callers tell failure by `problem`, not by the empty string returned with it, since an
        // empty line also converts to an empty string.
        auto refuse = [&](const std::string& why) {
            problem = "línea " + std::to_string(number) + ", columna " + std::to_string(column) + ": " + why;
        };
        // The mark is dropped and not counted, so the columns in messages match what an editor
        // shows.
        if (cp == 0xFEFF && number == 1 && at == 0) {  // a byte-order mark
            --column;
            continue;
        }
        // U+FFFD stands for bytes that do not decode, but a file may also hold that character
        // itself, as EF BF BD. Only the first case is reported as a bad byte; the second is
        // refused below as missing from the code page.
        if (cp == 0xFFFD && line.substr(at, 3) != "\xEF\xBF\xBD") {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(line[at]));
            refuse(std::string("el byte ") + byte + " no es texto UTF-8 (guarde el fichero como UTF-8)");
            return {};
        }
        if (blank(cp)) {
            out += ' ';
            continue;
        }
        int code = cp >= 0x20 && cp != 0x7F ? cp437_from_codepoint(cp) : -1;
        if (code < 0) {
            refuse(shown(cp) + " no existe en la página de códigos 437 del curso");
            return {};
        }
        char ch = static_cast<char>(code);
        if (typed && !disk_keyboard_types(ch, *typed)) {
            refuse(shown(cp) + " no se puede escribir con el teclado del disco");
            return {};
        }
        out += ch;
    }
    return out;
}

// Runs of blanks as one, none at either end.
std::string single_blanks(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// An out-of-memory error is told as a file over the size limit. Otherwise the cause worded for
// files comes before the general one, and an error with neither shows its number.
std::string read_problem(const RunError& e) {
    if (e.code == err::out_of_memory) return "no se puede leer: pasa de 64 KiB";
    const ErrorTexts& t = error_texts(e.code);
    std::string_view cause = t.file_cause.empty() ? t.cause : t.file_cause;
    return "no se puede leer: " + (cause.empty() ? "error " + std::to_string(e.code) : cp437_to_utf8(cause));
}

// The length test comes first because it keeps the substr from starting before the name; it also
// leaves out a file called just ".txt". Names with a leading dot are skipped.
bool text_file_name(const std::string& name) {
    return name.size() > 4 && name[0] != '.' && lowered(name.substr(name.size() - 4)) == ".txt";
}

}  // namespace

// The keyboard the disk's lessons teach, as its CURSO.CFG names it.
bool disk_keyboard_types(char ch, const CourseSettings& disk) { return can_type(ch, layout(disk.keyboard)); }

OwnText parse_own_text(std::string_view file, std::string_view bytes, const CourseSettings& disk) {
    OwnText t;
    t.file = std::string(file);
    std::vector<std::string_view> lines = lines_of(bytes);
    // The settings are passed as null here and for the title, so those lines need only fit the
    // code page, not the keyboard. If the conversion fails, its own message is kept instead of the
    // general one.
    if (lines.empty() || !read_first_line(single_blanks(converted(lines[0], 1, nullptr, t.problem)), t.level, t.target)) {
        if (t.problem.empty())
            t.problem = "línea 1: debe decir el nivel y el objetivo, como «nivel 2, objetivo 120» (nivel 2 o 3; "
                        "objetivo de 1 a 999 pulsaciones netas por minuto)";
        t.level = 0;
        return t;
    }
    t.title = lines.size() > 1 ? single_blanks(converted(lines[1], 2, nullptr, t.problem)) : std::string();
    if (!t.problem.empty()) return t;
    if (t.title.empty()) {
        t.problem = "línea 2: falta el título del texto";
        return t;
    }
    // Cutting may leave a blank at the end, which single_blanks removes.
    if (t.title.size() > title_width) t.title = single_blanks(t.title.substr(0, title_width));
    std::string text;
    for (std::size_t n = 2; n < lines.size(); ++n) {
        text += converted(lines[n], n + 1, &disk, t.problem);
        if (!t.problem.empty()) return t;
        // A line end counts as a blank, so words on neighbouring lines stay apart and empty lines
        // vanish once the runs are joined.
        text += ' ';
    }
    t.text = single_blanks(text);
    if (t.text.empty()) t.problem = "no tiene texto que escribir (el texto empieza en la línea 3)";
    return t;
}

std::vector<OwnText> read_own_texts(Files& files, Location location) {
    namespace fs = std::filesystem;
    std::vector<OwnText> texts;
    std::error_code ec;
    const fs::path folder{own_texts_folder};
    // A missing folder is no problem and gives no texts. The link itself is looked at, not its
    // target, so a broken link goes on to the listing and is reported there.
    if (!fs::exists(fs::symlink_status(folder, ec))) return texts;
    std::vector<std::string> names;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (text_file_name(name)) names.push_back(name);
    }
    // An error partway through the listing also ends here: the names already found are dropped for
    // this one entry.
    if (ec) {
        OwnText t;
        t.problem = "no es una carpeta que se pueda leer";
        texts.push_back(t);
        return texts;
    }
    // The order of a directory listing is unspecified; sorting makes the lesson numbers follow the
    // file names.
    std::sort(names.begin(), names.end());
    CourseSettings disk;
    try {
        disk = read_course_settings(files, location);
    } catch (const RunError&) {
        // as the modules do: the defaults
    }
    // Indexed by level, of which only 2 and 3 are used.
    int counted[4] = {};
    for (const std::string& name : names) {
        OwnText t;
        try {
            std::optional<std::string> bytes =
                read_whole_file(files, std::string(own_texts_folder) + "/" + name, own_text_read_cap, location);
            if (!bytes) continue;  // gone since the listing
            t = parse_own_text(name, *bytes, disk);
        } catch (const RunError& e) {
            t.file = name;
            t.problem = read_problem(e);
        }
        if (t.level != 0) {
            // A text with a problem after its first line still takes its number, so correcting it
            // does not rename the ones that follow. The second level 2 file is PROF2-02 either
            // way.
            int n = ++counted[t.level];
            char lesson[16];
            std::snprintf(lesson, sizeof lesson, "PROF%d-%02d", t.level, n);
            t.name = lesson;
            if (static_cast<std::size_t>(n) > own_texts_per_level && t.problem.empty())
                t.problem = "el nivel " + std::to_string(t.level) + " ya tiene " + std::to_string(own_texts_per_level) +
                            " textos del profesor: este no se ofrece";
        }
        texts.push_back(std::move(t));
    }
    return texts;
}

// Keeps the order of `all` and stops at own_texts_per_level entries, those of level 0 included.
std::vector<OwnText> own_texts_of(const std::vector<OwnText>& all, int level) {
    std::vector<OwnText> mine;
    for (const OwnText& t : all)
        if ((t.level == level || t.level == 0) && mine.size() < own_texts_per_level) mine.push_back(t);
    return mine;
}

}  // namespace korva::exercises
