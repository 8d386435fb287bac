// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/course_settings.hpp"

#include <algorithm>

namespace korva {

namespace {

// The CR is cut only at the back, where `each_line` leaves it after splitting at the LF. The
// result points into the caller's bytes and is valid only as long as they are.
std::string_view trimmed_view(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Only the letters A to Z change. Bytes above 127 pass through, so accented letters of the code
// page keep their codes and can be compared as they stand.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A line's key and value; nothing for a comment, a blank line or a line
// without '='.
struct Entry {
    std::string key;
    // A view into the line handed to `entry_of`, so it must not outlive those bytes. The key is a
    // string of its own because it is changed to lower case.
    std::string_view value;
};
std::optional<Entry> entry_of(std::string_view line) {
    line = trimmed_view(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') return std::nullopt;
    // The first '=' splits the line, so "a=b=c" gives the key "a" and the value "b=c".
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Entry{lower(trimmed_view(line.substr(0, eq))), trimmed_view(line.substr(eq + 1))};
}

// Each line of `bytes` with where it starts and ends (its LF excluded).
template <class Visit>
void each_line(std::string_view bytes, Visit visit) {
    // `visit` returns false to stop the walk. For "a\nbc\n" it gets the offsets 0-1 and 2-4. A
    // final LF adds no empty line, and empty bytes give no call at all.
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        if (!visit(bytes.substr(start, end - start), start, end)) return;
        start = end + 1;
    }
}

}  // namespace

std::optional<std::string_view> setting_key(std::string_view key) {
    const std::string k = lower(trimmed_view(key));
    // The view returned is that of the constant, not of the local `k`, which is gone after the
    // return.
    for (std::string_view known : {move_on_key, keyboard_key, text_set_key})
        if (k == known) return known;
    return std::nullopt;
}

// The parser, the list of unknown settings and any other caller share this check, so a value
// reported as unknown is exactly one that the parser replaces with the default.
std::optional<std::string> setting_value(std::string_view key, std::string_view value) {
    const std::string k = lower(trimmed_view(key));
    std::string v = lower(trimmed_view(value));
    if (k == keyboard_key) {
        if (keyboard_layout_named(v)) return v;
        return std::nullopt;
    }
    if (k == text_set_key) {
        if (text_set_named(v)) return v;
        return std::nullopt;
    }
    if (k != move_on_key) return std::nullopt;
    // \xA1 is "í" in code page 437. Both spellings come out as "si", so the parser has one form to
    // compare with.
    if (v == "si" || v == "s\xA1") return std::string("si");
    if (v == "no") return std::string("no");
    return std::nullopt;
}

CourseSettings parse_course_settings(std::string_view bytes) {
    CourseSettings settings;
    // The first line of each key counts.
    bool seen_move_on = false, seen_keyboard = false, seen_texts = false;
    each_line(bytes, [&](std::string_view line, std::size_t, std::size_t) {
        std::optional<Entry> e = entry_of(line);
        if (!e) return true;
        if (e->key == move_on_key && !seen_move_on) {
            // The key counts as seen before its value is checked. With "teclado=xx" followed by
            // "teclado=latam", the first line uses up the key and the keyboard stays at its
            // default, es.
            seen_move_on = true;
            if (std::optional<std::string> v = setting_value(e->key, e->value)) settings.move_on_unpassed = *v == "si";
        } else if (e->key == keyboard_key && !seen_keyboard) {
            seen_keyboard = true;
            // `setting_value` returns a keyboard name only when `keyboard_layout_named` knows it,
            // so the second lookup can be dereferenced.
            if (std::optional<std::string> v = setting_value(e->key, e->value))
                settings.keyboard = *keyboard_layout_named(*v);
        } else if (e->key == text_set_key && !seen_texts) {
            seen_texts = true;
            if (std::optional<std::string> v = setting_value(e->key, e->value)) settings.texts = text_set_named(*v);
        }
        return true;
    });
    return settings;
}

TextSet text_set_in_force(const CourseSettings& settings) {
    if (settings.texts) return *settings.texts;
    return settings.keyboard == KeyboardLayout::latam ? TextSet::america : TextSet::es;
}

std::vector<std::string> unknown_settings(std::string_view bytes) {
    std::vector<std::string> unknown, seen;
    each_line(bytes, [&](std::string_view line, std::size_t, std::size_t) {
        std::optional<Entry> e = entry_of(line);
        if (!e || !setting_key(e->key) || std::find(seen.begin(), seen.end(), e->key) != seen.end()) return true;
        // The key is noted even when its value is good, because a later line of the same key has
        // no effect and must not be reported.
        seen.push_back(e->key);
        if (!setting_value(e->key, e->value)) unknown.push_back(e->key + "=" + std::string(e->value));
        return true;
    });
    return unknown;
}

CourseSettings read_course_settings(Files& files, Location location) {
    std::optional<std::string> bytes =
        read_whole_file(files, course_settings_file, course_settings_read_cap, location);
    return bytes ? parse_course_settings(*bytes) : CourseSettings{};
}

std::string with_setting(std::string_view bytes, std::string_view key, std::string_view value) {
    const std::string wanted = lower(key);
    const std::string line = std::string(key) + "=" + std::string(value);
    std::string out;
    bool done = false;
    each_line(bytes, [&](std::string_view text, std::size_t start, std::size_t end) {
        std::optional<Entry> e = entry_of(text);
        if (!e || e->key != wanted) return true;
        // `end` lies before the LF, so the tail brings its own LF along. The CR belongs to `text`
        // and has to be put back by hand, which keeps the line ending the file had.
        out = std::string(bytes.substr(0, start)) + line + (text.ends_with('\r') ? "\r" : "") +
              std::string(bytes.substr(end));
        done = true;
        return false;
    });
    if (done) return out;
    out = std::string(bytes);
    // Without this, a last line "teclado=es" lacking its line end would run together with the new
    // one.
    if (!out.empty() && out.back() != '\n') out += "\r\n";
    return out + line + "\r\n";
}

// The new text is complete before `start_rewrite`, since it is built from the old contents. `key`
// and `value` are written as given; `setting_key` and `setting_value` yield the forms that the
// parser accepts.
void write_course_setting(Files& files, std::string_view key, std::string_view value, Location location) {
    files.open_change(course_settings_file, location, course_settings_read_cap);
    std::string updated = with_setting(files.read_rest(location), key, value);
    files.start_rewrite(location);
    files.write_bytes(updated, location);
    files.close_all(location);
}

}  // namespace korva
