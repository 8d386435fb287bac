// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "classroom/report.hpp"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "classroom/locations.hpp"
#include "classroom/workbook.hpp"
#include "exercises/content/course.hpp"
#include "exercises/content/keyboard.hpp"
#include "exercises/content/kinds.hpp"
#include "exercises/content/own_texts.hpp"
#include "records/course_settings.hpp"
#include "records/key_history.hpp"
#include "records/results.hpp"
#include "runtime/base/cp437.hpp"
#include "runtime/disk/file_system.hpp"
#include "runtime/disk/files.hpp"

namespace korva::classroom {

namespace {
// A stored figure rounded to a whole number, half away from zero, without an
// integer conversion: a damaged file may hold any float, 1e40 or inf included.
std::string whole(float v) {
    // An infinite or NaN figure becomes an empty text, so it shows as a blank cell.
    if (!std::isfinite(v)) return "";
    char buffer[64];
    // The explicit round matters because printf rounds an exact half to the even number: 2.5 would
    // print as 2, while std::round makes it 3 first. The largest float has 39 digits, which fits
    // the buffer with its sign.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(static_cast<double>(v)));
    return buffer;
}

// What a chart can draw of a stored figure: a finite value within its scale.
double plotted(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1e7) : 0.0; }

// Two fixed decimals, used for percentages and for mean key times in seconds: 7.5 gives 7.50.
std::string decimals(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
    return buffer;
}

// One decimal, without printf's cost: a chart has a few coordinates per lesson.
std::string coordinate(double v) {
    // Works in whole tenths. The clamp keeps the product at or below 1e13 in size, within what
    // llround can return, and a value that is not finite is drawn at 0.
    long long tenths = std::llround(std::isfinite(v) ? std::clamp(v, -1e12, 1e12) * 10 : 0.0);
    // The sign is kept apart because integer division would lose it for small values: -0.26
    // becomes -3 tenths, and -3 / 10 is 0, yet the result must read -0.3.
    std::string out = tenths < 0 ? "-" : "";
    tenths = tenths < 0 ? -tenths : tenths;
    out += std::to_string(tenths / 10);
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
    return out;
}

// Scale marks without needless zeros: 15 is written 15, not 15.00.
std::string label(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// An empty text does not count as digits. Callers rely on this before they convert or reuse the
// pieces.
bool digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Seconds of a stored time, read as the history shows it (hh:mm:ss).
std::string seconds_of(const std::string& stored) {
    // The shape is checked before anything is converted: eight characters, colons at 2 and 5,
    // digits elsewhere. Any other text gives an empty result, which the caller takes as no known
    // time, and std::stoi never sees anything but two digits.
    std::string shown = format_lesson_time(stored);
    if (shown.size() != 8 || shown[2] != ':' || shown[5] != ':') return {};
    std::string_view s(shown);
    if (!digits(s.substr(0, 2)) || !digits(s.substr(3, 2)) || !digits(s.substr(6, 2))) return {};
    int h = std::stoi(shown.substr(0, 2)), m = std::stoi(shown.substr(3, 2)), sec = std::stoi(shown.substr(6, 2));
    // For 01:02:05 this is 3600 + 120 + 5 = 3725. The largest readable time, 99:99:99, gives
    // 362439, so the sum fits an int.
    return std::to_string(h * 3600 + m * 60 + sec);
}

// The net rate a lesson needs besides the error limit, as the modules set it:
// a drill's by its place in the course, a teacher's text's by its file in
// TEXTOS today (`own`), a speed text's its own; an examination has none. The
// review has the target of the lesson the student had reached then, which the
// lesson file does not keep, and a teacher's text since removed has none:
// they are judged by their errors alone.
std::optional<float> target_of(const std::string& lesson, const std::map<std::string, float>& own) {
    // A name that matches no kind of lesson has no target, which is not an error: the row is still
    // listed and judged.
    const std::optional<exercises::LessonKind> kind = exercises::lesson_kind(lesson);
    if (!kind) return std::nullopt;
    switch (kind->kind) {
        case exercises::ExerciseKind::own_text:
            if (auto i = own.find(lesson); i != own.end()) return i->second;
            break;
        case exercises::ExerciseKind::drill:
        {
            // The position in this list is what drill_target takes, so the list must be searched
            // in its own order and not through a sorted copy.
            const auto drills = exercises::drill_lessons();
            for (std::size_t i = 0; i < drills.size(); ++i)
                if (drills[i].name == lesson) return exercises::drill_target(i);
            break;
        }
        case exercises::ExerciseKind::speed_text:
            // Only the texts of the level found in the lesson's name are searched.
            for (const exercises::SpeedText& t : exercises::speed_texts(kind->level))
                if (t.name == lesson) return t.target;
            break;
        case exercises::ExerciseKind::review:
        case exercises::ExerciseKind::examination: break;
    }
    // Reached when the name was recognised but no entry with a target was found, and for the kinds
    // that have none.
    return std::nullopt;
}

// A set, so a name found in more than one list counts once. Drills and the speed texts of levels 2
// and 3 make up the course here; reviews, examinations and teachers' texts are not added.
std::set<std::string> course_names() {
    std::set<std::string> names;
    for (const exercises::DrillLesson& d : exercises::drill_lessons()) names.insert(std::string(d.name));
    for (int level : {2, 3})
        for (const exercises::SpeedText& t : exercises::speed_texts(level)) names.insert(std::string(t.name));
    return names;
}


// Drops closing slashes but leaves a lone one: /clase/ana// becomes /clase/ana, and / stays /. The
// last part of the path can then be taken as the folder's name.
std::string trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A stored figure as the decimal number it was written as (0.2, not the
// float nearest to it): the shortest text that reads back as the same float.
std::optional<double> finite(float v) {
    // A figure that is not finite becomes an empty optional, so that its reader can tell it from a
    // stored 0.
    if (!std::isfinite(v)) return std::nullopt;
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, v).ptr;
    // to_chars writes no closing zero byte, hence the std::string between it and strtod. Widening
    // the float directly would give 0.200000003 for a stored 0.2.
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

// Code points, for lining up columns of UTF-8 text.
std::size_t width_of(const std::string& s) {
    // Bytes of the form 10xxxxxx continue a character and are not counted: the word sí takes three
    // bytes but has a width of 2.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string padded(const std::string& s, std::size_t width, bool right = false) {
    // A text already wider than the column is returned whole. The comparison comes before the
    // subtraction because both are unsigned and a negative difference would wrap to a huge fill.
    std::size_t w = width_of(s);
    std::string fill(w < width ? width - w : 0, ' ');
    return right ? fill + s : s + fill;
}

// Turns one CP437 byte, as the key statistics hold it, into printable UTF-8. A control character
// comes out as a question mark.
std::string key_text(char c) { return shown_safely(cp437_to_utf8(std::string(1, c))); }

// Keys timed fewer times than this say nothing of their speed (as in the
// exercises' statistics).
constexpr int slow_key_samples = 20;
// Upper limit on the keys listed; a student with fewer well-timed keys gets a shorter list.
constexpr std::size_t slow_keys_shown = 6;

std::vector<SlowKey> slowest(const std::map<char, exercises::KeyTime>& times) {
    std::vector<SlowKey> keys;
    // Pairs of mean time and character. A key timed 30 times for 9000 ms in all enters with 300
    // ms; one timed 19 times is left out.
    std::vector<std::pair<double, char>> order;
    for (const auto& [c, t] : times)
        if (t.count >= slow_key_samples) order.push_back({static_cast<double>(t.total_ms) / t.count, c});
    // Slowest first, with ties broken by the character, so that the same history gives the same
    // list every time.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (std::size_t i = 0; i < order.size() && i < slow_keys_shown; ++i)
        keys.push_back({key_text(order[i].second), times.at(order[i].second).count, order[i].first});
    return keys;
}

// Keystrokes and errors per finger: each character counted for the finger
// of the key that types it.
std::vector<FingerLine> finger_lines(const exercises::KeyStats& stats, const exercises::Layout& keyboard) {
    // Sums in long long because the counts of many characters are added together; they are cut to
    // two thousand million at the end to fit the int fields of FingerLine. The map also puts the
    // lines in the order of the Finger values.
    std::map<exercises::Finger, std::pair<long long, long long>> sums;
    for (const auto& [c, t] : stats) {
        // A character may come back with several keys; the last one decides the finger. A
        // character this keyboard cannot type returns no key and is left out of the sums.
        auto keys = exercises::keys_for(c, keyboard);
        if (keys.empty()) continue;
        auto& sum = sums[keys.back()->finger];
        sum.first += t.typed;
        sum.second += t.missed;
    }
    // A finger with no keystrokes gets no line, so the percentage shown for a line has a divisor
    // above zero.
    std::vector<FingerLine> lines;
    for (const auto& [finger, sum] : sums)
        if (sum.first > 0)
            lines.push_back({cp437_to_utf8(exercises::finger_name(finger)), static_cast<int>(std::min(sum.first, 2'000'000'000LL)),
                             static_cast<int>(std::min(sum.second, 2'000'000'000LL))});
    return lines;
}

std::string rate_text(int part, int whole_count) {
    // A zero total gives 0.00 instead of a division by zero. 3 errors in 40 keystrokes give 7.50.
    return decimals(whole_count ? 100.0f * static_cast<float>(part) / static_cast<float>(whole_count) : 0);
}

// Why a folder cannot be reached, for a run-time error on its way.
std::string reach_problem(const RunError& e) {
    // The two codes given their own words are those where the general cause would not tell the
    // teacher that a link on the path is to blame.
    if (e.code == err::access_denied)
        return "no se sigue el enlace simbólico de su camino: quien ejecuta el informe es root y el dueño del "
               "enlace no es el de la carpeta en que está y el de su destino";
    if (e.code == err::file_not_found) return "un enlace simbólico de su camino no lleva a ninguna parte";
    return cause_text(e.code);
}

// A chart of one value per lesson, in lesson order: a line through the
// points, one circle per lesson, and a dashed guide: the limit as one line
// across, the targets through the lessons that have one (one target alone
// as a line across).
std::string line_chart(const std::string& kind, const std::string& title, const std::vector<float>& values,
                       const std::vector<const LessonRow*>& rows, const std::vector<std::optional<float>>& guide,
                       std::optional<float> limit, const std::string& guide_name) {
    // Sizes in SVG units; the plot itself is 660 by 182. `rows` must have one entry per value,
    // since both are read with the same index, and `guide` is either empty or aligned with them
    // too.
    const double w = 720, h = 240, left = 48, right = 12, top = 28, bottom = 30;
    // Starting at 10 keeps the scale above zero even with no lessons or only zeros, so that y()
    // can divide by it. Values and guides both raise it, which keeps the dashed line inside the
    // plot.
    double high = 10;
    for (float v : values) high = std::max(high, plotted(v));
    for (const auto& g : guide)
        if (g) high = std::max(high, plotted(*g));
    if (limit) high = std::max(high, plotted(*limit));
    // A greatest value of 60 gives 66 / 20 = 3.3, rounded up to 4, so the scale ends at 80 and its
    // marks are 0, 20, 40, 60 and 80.
    high = std::ceil(high * 1.1 / 20) * 20;  // quarters of whole fives
    const std::size_t n = values.size();
    // One lesson alone is placed in the middle, at 378, which also avoids dividing by n - 1 = 0.
    // Three lessons fall at 48, 378 and 708.
    auto x = [&](std::size_t i) { return left + (n <= 1 ? (w - left - right) / 2 : (w - left - right) * i / (n - 1)); };
    // SVG counts downwards, so the value is turned over: 0 lies at 210 and the top of the scale at
    // 28.
    auto y = [&](double v) { return top + (h - top - bottom) * (1 - v / high); };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"grafico " + kind + "\" width=\"" +
                      coordinate(w) + "\" height=\"" + coordinate(h) + "\" viewBox=\"0 0 " + coordinate(w) + " " +
                      coordinate(h) + "\" role=\"img\" data-puntos=\"" + std::to_string(n) + "\">";
    svg += "<title>" + html_escape(title) + "</title>";
    svg += "<text x=\"" + coordinate(left) + "\" y=\"16\" class=\"titulo\">" + html_escape(title) + "</text>";
    for (int k = 0; k <= 4; ++k) {
        double v = high * k / 4;
        svg += "<line class=\"eje\" x1=\"" + coordinate(left) + "\" x2=\"" + coordinate(w - right) + "\" y1=\"" +
               coordinate(y(v)) + "\" y2=\"" + coordinate(y(v)) + "\"/>";
        svg += "<text class=\"escala\" x=\"" + coordinate(left - 6) + "\" y=\"" + coordinate(y(v) + 4) + "\">" +
               label(v) + "</text>";
    }
    // Only the first and last dates are written. With no rows, front() and back() must not be
    // called.
    if (n > 0) {
        svg += "<text class=\"fecha\" x=\"" + coordinate(left) + "\" y=\"" + coordinate(h - 8) + "\">" +
               html_escape(rows.front()->date) + "</text>";
        svg += "<text class=\"fecha fin\" x=\"" + coordinate(w - right) + "\" y=\"" + coordinate(h - 8) + "\">" +
               html_escape(rows.back()->date) + "</text>";
    }
    // The guide goes through plotted() like the values do, so it is limited to the same range as
    // the scale was worked out for.
    auto across = [&](double v) {
        return "<line class=\"guia\" x1=\"" + coordinate(left) + "\" x2=\"" + coordinate(w - right) + "\" y1=\"" +
               coordinate(y(plotted(v))) + "\" y2=\"" + coordinate(y(plotted(v))) + "\"><title>" +
               html_escape(guide_name) + "</title></line>";
    };
    // Lessons with a target, by position. Their x comes from this position, so the guide passes
    // straight over lessons without one and still lines up with the circles.
    std::vector<std::size_t> guided;
    for (std::size_t i = 0; i < guide.size(); ++i)
        if (guide[i]) guided.push_back(i);
    // A limit takes precedence over targets, and it is not drawn on an empty chart.
    if (n > 0 && limit) {
        svg += across(*limit);
    } else if (guided.size() == 1) {
        svg += across(*guide[guided[0]]);
    } else if (guided.size() > 1) {
        std::string points;
        for (std::size_t i : guided) points += coordinate(x(i)) + "," + coordinate(y(plotted(*guide[i]))) + " ";
        // Removes the space left after the last pair; `guided` has at least two entries here, so
        // the text is not empty.
        points.pop_back();
        svg += "<polyline class=\"guia\" points=\"" + points + "\"><title>" + html_escape(guide_name) +
               "</title></polyline>";
    }
    // A line needs two points; a single lesson is shown by its circle alone.
    if (n > 1) {
        std::string points;
        for (std::size_t i = 0; i < n; ++i) points += coordinate(x(i)) + "," + coordinate(y(plotted(values[i]))) + " ";
        points.pop_back();
        svg += "<polyline class=\"linea\" points=\"" + points + "\"/>";
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The circle sits at the limited value, but its note carries the text of the row. A figure
        // beyond the scale's bounds is therefore drawn at the edge and still read as it was
        // stored.
        const std::string& shown = kind == "netas" ? rows[i]->net : rows[i]->error_percent;
        svg += "<circle class=\"punto\" cx=\"" + coordinate(x(i)) + "\" cy=\"" + coordinate(y(plotted(values[i]))) +
               "\" r=\"2.5\" data-leccion=\"" + std::to_string(i + 1) + "\" data-valor=\"" + shown + "\"><title>" +
               html_escape(rows[i]->date + " " + rows[i]->lesson + ": " + shown) + "</title></circle>";
    }
    svg += "</svg>";
    return svg;
}

// The class names here must match those written by line_chart, html_section and the ReportWriter
// methods; the `kind` passed to line_chart is also a class, which is how the errors chart gets its
// red. The text goes into the page head unescaped.
const char* style =
    "body{font-family:sans-serif;margin:2em;color:#222;max-width:62em}"
    "table{border-collapse:collapse;margin:0.5em 0 1em}"
    "th,td{border:1px solid #bbb;padding:0.15em 0.5em;text-align:right}"
    "th{background:#e6ecf5}td.texto,th.texto{text-align:left}"
    "tr.no td{background:#fbe9e9}"
    ".avisos{background:#fff4d6;border:1px solid #e0b84a;padding:0.5em 1em}"
    ".lado{display:inline-block;vertical-align:top;margin-right:2em}"
    "svg{display:block;margin:0.5em 0}"
    "svg .eje{stroke:#ddd;stroke-width:1}svg .escala{font-size:10px;text-anchor:end;fill:#555}"
    "svg .fecha{font-size:10px;fill:#555}svg .fin{text-anchor:end}"
    "svg .titulo{font-size:12px;font-weight:bold}"
    "svg .linea{fill:none;stroke:#1f5fbf;stroke-width:1.5}svg .punto{fill:#1f5fbf}"
    "svg.errores .linea{stroke:#c0392b}svg.errores .punto{fill:#c0392b}"
    "svg .guia{fill:none;stroke:#2e8b57;stroke-width:1.5;stroke-dasharray:5,4}"
    "svg .barra{fill:#1f5fbf}svg .fondo{fill:#e6ecf5}svg .nombre{font-size:12px}";

// Opens the document and its body; whoever writes it must end the page with page_foot. The styles
// travel inside each page, so a page needs no other file to be shown.
std::string page_head(const std::string& title) {
    return "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"es\"><head><meta charset=\"utf-8\"/>"
           "<title>" + html_escape(title) + " - KORVA-TEX</title><style>" + style + "</style></head><body>\n";
}
const char* const page_foot = "</body></html>\n";

// At least three digits, more when needed: 7 gives informe-007.html and 1000 gives
// informe-1000.html. The clean-up at the end of commit() recognises old pages by this form, so
// both must change together.
std::string page_name(std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "informe-%03zu.html", index);
    return name;
}

}  // namespace

// Makes one field of a CSV line. A text that a spreadsheet would take for a formula gets an
// apostrophe in front: =A1+1 becomes '=A1+1, while the number -5.2 is left as it is so that it can
// still be added up.
std::string csv_field(const std::string& value) {
    std::string v = value;
    if (!v.empty() && std::strchr("=+-@\t\r", v[0]) != nullptr) {
        // A plain number (an optional sign, digits, one optional point) stays one.
        std::size_t i = v[0] == '+' || v[0] == '-' ? 1 : 0, digits_seen = 0, points = 0;
        // Only a leading sign leaves the chance of a plain number; a field starting with =, @, a
        // tab or a carriage return gets the apostrophe without further checks.
        bool plain = i == 1;
        for (std::size_t k = i; k < v.size() && plain; ++k) {
            if (v[k] >= '0' && v[k] <= '9') ++digits_seen;
            else if (v[k] == '.' && ++points == 1) continue;
            else plain = false;
        }
        // The digit count catches a lone sign or a sign with just a point, which pass the loop but
        // are not numbers.
        if (!plain || digits_seen == 0) v = "'" + v;
    }
    // Quoting comes after the apostrophe, so that the apostrophe ends up inside the quotes. Quotes
    // within the value are doubled, as CSV asks.
    if (v.find_first_of(",\"\r\n") == std::string::npos) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Works byte by byte, which suits UTF-8 because the bytes of a longer character are never equal to
// these five ASCII signs. Must be applied once only: a second pass would turn the ampersand of
// each entity into another entity.
std::string html_escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// Returns valid UTF-8 with no control characters, line breaks and tabs included, whatever bytes
// come in; what cannot be shown becomes a question mark. Text that already passed through comes
// out unchanged, so applying it again does no harm.
std::string shown_safely(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = s[i];
        if (c < 0x80) {
            out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
            ++i;
            continue;
        }
        // The first byte gives the length. C0, C1 and anything above F4 cannot start a character,
        // so they get length 0, and the same goes for a stray continuation byte. A sequence cut
        // off by the end of the text fails the second test.
        std::size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
        if (!ok) {
            // Steps over one byte only, so that a good character right after the bad byte
            // survives: C3 41 gives a question mark and then A.
            out += '?';
            ++i;
            continue;
        }
        // A whole sequence: one character, shown unless it is a C1 control,
        // a surrogate, an overlong form or past U+10FFFF.
        unsigned cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        // Adds six bits per following byte: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233, the
        // letter é.
        for (std::size_t k = 1; k < len; ++k) cp = cp << 6 | (s[i + k] & 0x3F);
        const unsigned least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        if (cp >= least && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && !(cp >= 0x80 && cp <= 0x9F))
            out.append(text, i, len);
        else
            out += '?';
        // A well-formed but rejected sequence is passed over whole and leaves one question mark:
        // E0 80 80 decodes to 0, below the least value for three bytes, and is replaced once.
        i += len;
    }
    return out;
}

// Turns day-month-year into year-month-day, which sorts by date as plain text: 05-03-24 gives
// 2024-03-05. Two-digit years are taken as 20xx. Day and month are checked for digits, not for
// range, and any other form is returned as stored.
std::string iso_date(const std::string& stored) {
    std::string_view s(stored);
    if (s.size() >= 8 && s[2] == '-' && s[5] == '-' && digits(s.substr(0, 2)) && digits(s.substr(3, 2))) {
        std::string_view year = s.substr(6);
        if (year.size() == 2 && digits(year))
            return "20" + std::string(year) + "-" + std::string(s.substr(3, 2)) + "-" + std::string(s.substr(0, 2));
        if (year.size() == 4 && digits(year))
            return std::string(year) + "-" + std::string(s.substr(3, 2)) + "-" + std::string(s.substr(0, 2));
    }
    return stored;
}

// Distinct names, the same set that read_student checks passed lessons against, so the count of
// passed lessons cannot exceed it.
int course_lesson_count() { return static_cast<int>(course_names().size()); }

// Each argument may be a disk or a folder that holds disks one level down. What cannot be used is
// added to `problems` and the search goes on, so one bad argument does not cost the others.
std::vector<DiskPath> disk_paths(const std::vector<std::string>& arguments, std::vector<std::string>& problems) {
    std::vector<DiskPath> disks;
    std::set<std::string> seen;  // each disk once, however it was named
    auto add = [&](const std::string& shown, const std::string& path) {
        // The resolved path serves only to recognise repeats; the disk keeps the path it was
        // reached by. When realpath fails, the path itself is compared instead.
        char buffer[PATH_MAX];
        const std::string real = ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
        if (seen.insert(real).second) disks.push_back({shown_safely(shown), path});
    };
    auto reach = [&](const std::string& shown, const std::string& path) -> std::optional<std::string> {
        // Turns a refused path into a notice and an empty result, so callers need only skip it.
        try {
            return file_system::checked_path(path, loc::classroom_read);
        } catch (const RunError& e) {
            problems.push_back(shown_safely(shown) + ": " + reach_problem(e));
            return std::nullopt;
        }
    };
    for (const std::string& given : arguments) {
        const std::string folder = trimmed(given);
        const auto path = reach(folder, folder);
        // reach() has already noted the reason.
        if (!path) continue;
        if (!is_folder(*path)) {
            problems.push_back(shown_safely(folder) + ": no es una carpeta");
            continue;
        }
        // Tested before looking inside, so a folder that is itself a disk is taken as one and its
        // own subfolders are not searched.
        if (looks_like_disk(*path)) {
            add(folder, *path);
            continue;
        }
        // Set by a disk found or by an entry that could not be reached. The latter already has its
        // own notice, and saying also that the folder has no disks could be untrue.
        bool any = false;
        for (const std::string& name : folder_entries(*path)) {
            // The root is left out when joining, or the path would start with two slashes.
            const std::string shown = (folder == "/" ? "" : folder) + "/" + name;
            const auto sub = reach(shown, (*path == "/" ? "" : *path) + "/" + name);
            any = any || !sub;
            if (sub && looks_like_disk(*sub)) {
                add(shown, *sub);
                any = true;
            }
        }
        if (!any) problems.push_back(shown_safely(folder) + ": no es un disco de KORVA-TEX ni contiene discos");
    }
    return disks;
}

// Gathers everything the report says of one disk. Trouble with a part of it goes into `problems`
// and leaves that part empty. `label` is not set here: ReportWriter::add chooses it, as it must
// differ between students.
StudentReport read_student(const DiskPath& where) {
    StudentReport s;
    s.disk = where.shown;
    s.folder_name = file_system::name_of(trimmed(where.shown));
    // Gives ReportWriter::add something to build a label from when the path has no last part.
    if (s.folder_name.empty()) s.folder_name = s.disk;
    DiskContents disk;
    try {
        disk = read_disk(where.path);
    } catch (const std::runtime_error& e) {
        s.problems.push_back(shown_safely(e.what()));
        // `read` is still false and there are no rows; the notice is all that is left to report of
        // this disk.
        return s;
    }
    // From here on the disk counts as read, even if some of its files are damaged or missing.
    s.read = true;
    for (const DiskFile& f : disk_file_table)
        if (disk.check(f.id).state == FileState::damaged)
            s.problems.push_back(std::string(f.name) + " está dañado: " + disk.check(f.id).problem);
    if (disk.settings_file.state == FileState::missing)
        s.problems.push_back("falta mecgraph.ser: no se sabe si las lecciones se aprueban");
    if (disk.student_file.state == FileState::missing) s.problems.push_back("falta alumno.dat: alumno sin nombre");
    s.has_record = disk.student_file.state == FileState::read;
    if (s.has_record) {
        s.free_disk = is_free_disk(disk.student);
        // A free disk leaves `student` empty, and ReportWriter::add then labels it by its folder.
        if (!s.free_disk) s.student = shown_safely(cp437_to_utf8(disk.student.name));
        s.last_lesson = shown_safely(cp437_to_utf8(disk.student.last_lesson));
    }
    // The slowest keys, from the key history as the exercise modules read it.
    try {
        // The reading is done from within the disk's folder, and Files lives only inside the call,
        // so nothing is open once it ends.
        in_folder(where.path, [&] {
            Files files;
            s.slow_keys = slowest(exercises::read_key_history(files, loc::classroom_read, loc::classroom_read).times);
        });
    } catch (const RunError& e) {
        // A RunError carries only a code, so the file's name and the cause are put together here;
        // the other exception brings its own message.
        s.problems.push_back(std::string(exercises::key_history_file) + " no se puede leer: " + cause_text(e.code));
    } catch (const std::runtime_error& e) {
        s.problems.push_back(shown_safely(e.what()));
    }
    // The targets of the teacher's texts the disk has today.
    std::map<std::string, float> own;
    try {
        in_folder(where.path, [&] {
            Files files;
            for (const exercises::OwnText& t : exercises::read_own_texts(files, loc::classroom_read))
                if (t.problem.empty()) own[t.name] = t.target;
        });
    } catch (const std::runtime_error&) {
        // comprobar names the folder's problem; the report goes on without it
    }
    // Without the settings there is no error limit: `passes` stays empty in every row, which
    // differs from a no, and the errors chart gets no guide.
    const bool judged = disk.settings_file.state == FileState::read;
    if (judged) s.error_limit = disk.settings.error_message;
    // Built at the first call and kept, because it is the same for every disk.
    static const std::set<std::string> course = course_names();
    std::set<std::string> passed;
    s.rows.reserve(disk.lessons.size());
    for (const LessonRecord& l : disk.lessons) {
        LessonRow r;
        r.date = shown_safely(iso_date(cp437_to_utf8(l.lesson_date)));
        r.lesson = shown_safely(cp437_to_utf8(l.lesson_name));
        r.seconds = seconds_of(l.lesson_time);
        // The text is made of digits and at most 362439, so the conversion cannot fail.
        if (!r.seconds.empty()) r.seconds_value = std::stoi(r.seconds);
        r.keystrokes = whole(l.keystrokes);
        r.errors = whole(l.errors);
        r.gross = whole(l.gross_rate);
        r.net = whole(l.net_rate);
        r.error_percent = decimals(l.error_percent);
        // The order here fixes the meaning of each position in `figures`, so it must stay in step
        // with whoever reads them.
        const float stored[] = {l.keystrokes, l.errors, l.gross_rate, l.net_rate, l.error_percent};
        for (int f = 0; f < 5; ++f) r.figures[f] = finite(stored[f]);
        // Rounded the same way as the text beside it, so that charts, best rate and mean error
        // agree with the figures shown. Infinite or negative values become 0.
        r.net_value = static_cast<float>(plotted(std::round(static_cast<double>(l.net_rate))));
        r.error_value = static_cast<float>(plotted(std::round(static_cast<double>(l.error_percent) * 100) / 100));
        // Looked up by the stored name, not by r.lesson, which has been converted for display and
        // might no longer match.
        r.target = target_of(l.lesson_name, own);
        if (judged) {
            // The verdict comes from the exercises' own judge(), given the stored rate and error
            // percentage as they are, not the rounded ones. A pass within 0.005 of the limit is
            // therefore not changed by rounding.
            exercises::Results results;
            results.net_rate = l.net_rate;
            results.error_percent = l.error_percent;
            bool ok = exercises::judge(results, disk.settings.error_message, r.target) == exercises::Verdict::passed;
            r.passes = ok ? "sí" : "no";
            // A set, so a lesson passed five times counts as one step through the course. Passed
            // lessons outside the course show as passed in their row but do not count here.
            if (ok && course.count(l.lesson_name)) passed.insert(l.lesson_name);
        }
        s.rows.push_back(std::move(r));
    }
    s.passed_lessons = static_cast<int>(passed.size());
    // At most eight keys; those never missed are dropped, so a student without errors gets an
    // empty list.
    for (char c : exercises::most_missed(disk.keys, 8)) {
        const exercises::KeyTally& t = disk.keys.at(c);
        if (t.missed == 0) continue;
        s.missed_keys.push_back({key_text(c), t.typed, t.missed});
    }
    // Each key's finger on the keyboard the disk's course settings name.
    KeyboardLayout keyboard = KeyboardLayout::es;
    try {
        in_folder(where.path, [&] {
            Files files;
            keyboard = read_course_settings(files, loc::classroom_read).keyboard;
        });
    } catch (const std::runtime_error&) {
        // comprobar names the file's problem; Spain's keyboard stands in
    }
    s.fingers = finger_lines(disk.keys, exercises::layout(keyboard));
    return s;
}

// The order of the columns must match the order in which csv_rows writes the fields.
const char* const csv_header =
    "disco,alumno,fecha,leccion,tiempo_s,pulsaciones,errores,brutas,netas,error_pct,aprobada\r\n";

// Needs the label that ReportWriter::add sets. The first two fields are the same on every line and
// are built once.
std::string csv_rows(const StudentReport& s) {
    std::string out;
    const std::string disk = csv_field(s.disk) + "," + csv_field(s.label) + ",";
    for (const LessonRow& r : s.rows) {
        out += disk;
        for (const std::string* f : {&r.date, &r.lesson, &r.seconds, &r.keystrokes, &r.errors, &r.gross, &r.net,
                                     &r.error_percent}) {
            out += csv_field(*f);
            out += ',';
        }
        // Empty when the lesson could not be judged, which leaves the last column blank.
        out += csv_field(r.passes);
        out += "\r\n";
    }
    return out;
}

// `index` counts from 1 and becomes part of the section's id; the summary table of commit() links
// to that same id, so the two must be built alike. Also needs the label set beforehand.
std::string html_section(const StudentReport& s, std::size_t index) {
    const std::size_t shown = std::min(s.rows.size(), page_lessons);
    std::vector<const LessonRow*> rows;
    rows.reserve(shown);
    // Takes the last rows, the newest ones, still in their stored order. With 500 rows and a limit
    // of 300 it would start at row 200. The pointers lead into `s`, which must not change while
    // they are in use.
    for (std::size_t i = s.rows.size() - shown; i < s.rows.size(); ++i) rows.push_back(&s.rows[i]);
    std::string h = "<section class=\"alumno\" id=\"disco-" + std::to_string(index) + "\" data-disco=\"" +
                    html_escape(s.disk) + "\"><h2>" + html_escape(s.label) + "</h2><p>Disco: " +
                    html_escape(s.disk) + ". Última lección: " +
                    html_escape(s.last_lesson.empty() ? "-" : s.last_lesson) + ". " +
                    count_of(s.rows.size(), "lección", "lecciones") + "; " + std::to_string(s.passed_lessons) +
                    " de " + std::to_string(course_lesson_count()) + " lecciones del curso aprobadas.";
    if (shown < s.rows.size())
        h += " Aquí se muestran las " + std::to_string(shown) +
             " más recientes; todas están en informe.csv e informe.xlsx.";
    h += "</p>";
    for (const std::string& p : s.problems) h += "<p class=\"avisos\">" + html_escape(p) + "</p>";
    // Filled side by side with `rows`, one entry per lesson shown, because line_chart reads them
    // by the same index.
    std::vector<float> net, err;
    std::vector<std::optional<float>> targets;
    for (const LessonRow* r : rows) {
        net.push_back(r->net_value);
        err.push_back(r->error_value);
        targets.push_back(r->target);
    }
    // The net rate is guided by each lesson's own target, the errors by the single limit of the
    // disk, so each call leaves the other kind of guide empty.
    h += line_chart("netas", "Pulsaciones netas por minuto (línea discontinua: objetivo)", net, rows, targets,
                    std::nullopt, "objetivo");
    h += line_chart("errores", "Porcentaje de errores (línea discontinua: máximo para aprobar)", err, rows, {},
                    s.error_limit, "máximo para aprobar");
    h += "<div class=\"lado\"><h3>Teclas más falladas</h3>";
    if (s.missed_keys.empty()) {
        h += "<p class=\"ninguna teclas\">-</p>";
    } else {
        h += "<table class=\"teclas\"><tr><th class=\"texto\">Tecla</th><th>Pulsada</th><th>Fallada</th>"
             "<th>% fallos</th></tr>";
        for (const KeyLine& k : s.missed_keys)
            h += "<tr><td class=\"texto\">" + html_escape(k.key == " " ? "espacio" : k.key) + "</td><td>" +
                 std::to_string(k.typed) + "</td><td>" + std::to_string(k.missed) + "</td><td>" +
                 rate_text(k.missed, k.typed) + "</td></tr>";
        h += "</table>";
    }
    h += "</div><div class=\"lado\"><h3>Errores por dedo</h3>";
    if (s.fingers.empty()) {
        h += "<p class=\"ninguna dedos\">-</p>";
    } else {
        h += "<table class=\"dedos\"><tr><th class=\"texto\">Dedo</th><th>Pulsaciones</th><th>Errores</th>"
             "<th>% errores</th></tr>";
        for (const FingerLine& f : s.fingers)
            h += "<tr><td class=\"texto\">" + html_escape(f.finger) + "</td><td>" + std::to_string(f.typed) +
                 "</td><td>" + std::to_string(f.missed) + "</td><td>" + rate_text(f.missed, f.typed) + "</td></tr>";
        h += "</table>";
    }
    h += "</div><div class=\"lado\"><h3>Teclas más lentas</h3>";
    if (s.slow_keys.empty()) {
        h += "<p class=\"ninguna lentas\">-</p>";
    } else {
        h += "<table class=\"lentas\"><tr><th class=\"texto\">Tecla</th><th>Veces medidas</th>"
             "<th>Media (s)</th></tr>";
        for (const SlowKey& k : s.slow_keys)
            h += "<tr><td class=\"texto\">" + html_escape(k.key == " " ? "espacio" : k.key) + "</td><td>" +
                 std::to_string(k.count) + "</td><td>" + decimals(static_cast<float>(k.mean_ms / 1000.0)) +
                 "</td></tr>";
        h += "</table>";
    }
    h += "</div>";
    h += "<h3>Lecciones</h3><table class=\"lecciones\"><tr><th class=\"texto\">Fecha</th>"
         "<th class=\"texto\">Lección</th><th>Tiempo (s)</th><th>Pulsaciones</th><th>Errores</th>"
         "<th>Brutas</th><th>Netas</th><th>Error %</th><th class=\"texto\">Aprobada</th></tr>";
    for (const LessonRow* r : rows) {
        // Only a no is coloured; a row that could not be judged has an empty text and looks like
        // any other.
        h += r->passes == "no" ? "<tr class=\"no\">" : "<tr>";
        // Date and lesson come from the disk's text and are escaped; the figures were written by
        // whole(), decimals() and seconds_of(), which do not copy that text.
        h += "<td class=\"texto\">" + html_escape(r->date) + "</td><td class=\"texto\">" + html_escape(r->lesson) +
             "</td><td>" + r->seconds + "</td><td>" + r->keystrokes + "</td><td>" + r->errors + "</td><td>" +
             r->gross + "</td><td>" + r->net + "</td><td>" + r->error_percent + "</td><td class=\"texto\">" +
             r->passes + "</td></tr>";
    }
    h += "</table></section>\n";
    return h;
}

// The same summary as plain text, for a display with characters of equal width.
std::string summary_of(const std::vector<StudentSummary>& students, const std::vector<std::string>& problems) {
    struct Line {
        std::string cells[7];
    };
    std::vector<Line> lines;
    // The headings are an ordinary first line, so they take part in the widths and are lined up
    // with the rest.
    lines.push_back({{"Disco", "Alumno", "Lecciones", "Aprobadas", "Última lección", "Netas máx.", "Error % medio"}});
    for (const StudentSummary& s : students)
        lines.push_back({{s.disk, s.label, std::to_string(s.lessons), std::to_string(s.passed_rows),
                          s.last_lesson.empty() ? "-" : s.last_lesson, s.best_net, s.mean_error}});
    std::size_t width[7] = {};
    for (const Line& l : lines)
        for (int c = 0; c < 7; ++c) width[c] = std::max(width[c], width_of(l.cells[c]));
    std::string out;
    for (const Line& l : lines) {
        std::string line;
        for (int c = 0; c < 7; ++c) {
            if (c) line += "  ";
            // Counts and figures are set to the right, texts to the left; column 4 is the last
            // lesson, a text among the figures.
            line += padded(l.cells[c], width[c], c >= 2 && c != 4);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // The line break is added after the cleaning, which would otherwise turn it into a
        // question mark.
        out += shown_safely(line) + "\n";
    }
    for (const std::string& p : problems) out += shown_safely("Aviso: " + p) + "\n";
    for (const StudentSummary& s : students)
        for (const std::string& p : s.problems) out += shown_safely("Aviso: " + s.disk + ": " + p) + "\n";
    return out;
}

// The outputs while they are written: unnamed temporary files (the CSV, the
// students' sections one after another) and the workbook in a private folder.
struct ReportWriter::Impl {
    std::string generated;
    FILE* csv = nullptr;
    FILE* sections = nullptr;
    std::vector<std::pair<long, long>> spans;  // each student's section in `sections`
    // Where the next section will start; kept by hand as sections are added.
    long sections_size = 0;
    std::string book_folder, book_path;
    std::unique_ptr<Workbook> book;
    std::set<std::string> labels;
    std::string index_body;  // the class's part of the first page, without its links
    std::vector<std::string> problems;
    int course_lessons = 0;

    // Also runs when the constructor of ReportWriter or a later step throws. The workbook goes
    // first, then its file and then the folder, because rmdir removes only an empty folder.
    ~Impl() {
        if (csv) std::fclose(csv);
        if (sections) std::fclose(sections);
        book.reset();
        if (!book_path.empty()) ::unlink(book_path.c_str());
        if (!book_folder.empty()) ::rmdir(book_folder.c_str());
    }
};

namespace {
// The system removes a tmpfile() by itself when it is closed.
FILE* temporary() {
    FILE* f = std::tmpfile();
    if (f == nullptr) throw std::runtime_error(std::string("no se puede crear un fichero temporal: ") + std::strerror(errno));
    return f;
}

void put(FILE* f, const std::string& text) {
    // Fewer bytes written than asked, as on a full disk, stops the report instead of leaving it
    // short.
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size())
        throw std::runtime_error(std::string("no se puede escribir un fichero temporal: ") + std::strerror(errno));
}

// Copies `length` bytes of `from` at `offset` to file 1 of `files`.
void copy_part(FILE* from, long offset, long length, Files& files) {
    // A stream that was being written must be flushed or repositioned before it is read; this does
    // both.
    if (std::fflush(from) != 0 || std::fseek(from, offset, SEEK_SET) != 0)
        throw std::runtime_error(std::string("no se puede leer un fichero temporal: ") + std::strerror(errno));
    // Copies a megabyte at a time, so a large class does not have to fit in memory.
    std::string buffer(1 << 20, '\0');
    while (length > 0) {
        std::size_t want = static_cast<std::size_t>(std::min<long>(length, static_cast<long>(buffer.size())));
        std::size_t got = std::fread(buffer.data(), 1, want, from);
        // Without this check a file shorter than expected would keep the loop going for ever.
        if (got == 0) throw std::runtime_error("un fichero temporal se acaba antes de tiempo");
        files.write_bytes(std::string_view(buffer.data(), got), loc::classroom_write);
        length -= static_cast<long>(got);
    }
}
}  // namespace

// Sets up the three outputs before any student is read. The calls must follow this order: add()
// for each student, then finish(), then commit(), which is where the report's files are written to
// the current folder.
ReportWriter::ReportWriter(std::string generated, std::size_t students) : impl_(std::make_unique<Impl>()) {
    Impl& w = *impl_;
    w.generated = std::move(generated);
    w.csv = temporary();
    w.sections = temporary();
    put(w.csv, csv_header);
    // mkdtemp replaces the six X in place, so the string must be a modifiable copy, and it makes a
    // folder only its owner can enter. book_folder is set only once that worked, so the destructor
    // does not try to remove a folder that was never made.
    std::string folder = (std::filesystem::temp_directory_path() / "korvatex-informe-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        throw std::runtime_error(std::string("no se puede crear una carpeta temporal: ") + std::strerror(errno));
    w.book_folder = folder;
    w.book_path = folder + "/informe.xlsx";
    w.book = std::make_unique<Workbook>(w.book_path, students);
}

// Defined here because destroying impl_ needs the whole type Impl, which only this file knows.
ReportWriter::~ReportWriter() = default;

// Gives the student a label, then writes them to all three outputs and keeps only a short summary,
// so memory does not grow with the lessons of the whole class. Changes `s`: its label must be set
// before csv_rows, html_section and the workbook use it.
void ReportWriter::add(StudentReport& s) {
    Impl& w = *impl_;
    std::string label = s.student;
    if (label.empty()) label = s.folder_name + (s.free_disk ? " (disco libre)" : "");
    // A second Ana gets her disk in brackets. If that is taken as well, the loop adds #2, then
    // cuts that ending off and tries #3, so the numbers do not pile up.
    if (w.labels.count(label)) label += " (" + s.disk + ")";
    for (int n = 2; w.labels.count(label); ++n) label = (n == 2 ? label : label.substr(0, label.rfind(" #"))) + " #" + std::to_string(n);
    w.labels.insert(label);
    s.label = label;

    StudentSummary sum;
    sum.disk = s.disk;
    sum.label = s.label;
    sum.last_lesson = s.last_lesson;
    sum.lessons = s.rows.size();
    sum.passed_lessons = s.passed_lessons;
    sum.problems = s.problems;
    // Zero is a sound start because net_value was limited to 0 or more.
    float best = 0;
    double errors = 0;
    for (const LessonRow& r : s.rows) {
        best = std::max(best, r.net_value);
        errors += r.error_value;
        // Counts rows passed, repeats and lessons outside the course included; passed_lessons
        // counts distinct lessons of the course.
        sum.passed_rows += r.passes == "sí";
    }
    // A student without lessons gets a dash, since a 0 would read as a result; this also avoids
    // dividing by zero for the mean.
    sum.best_net = s.rows.empty() ? "-" : whole(best);
    sum.mean_error = s.rows.empty() ? "-" : decimals(static_cast<float>(errors / static_cast<double>(s.rows.size())));

    put(w.csv, csv_rows(s));
    // The summary is added at the very end, so the size plus one is this student's number,
    // starting from 1.
    const std::string section = html_section(s, summaries_.size() + 1);
    put(w.sections, section);
    // The start is noted before the size grows: sections of 5000 and 3000 bytes give the spans 0,
    // 5000 and 5000, 3000.
    w.spans.push_back({w.sections_size, static_cast<long>(section.size())});
    w.sections_size += static_cast<long>(section.size());
    w.book->add(s, sum);
    // Moves `sum` away, so it has to come after the workbook has used it.
    summaries_.push_back(std::move(sum));
}

// Called once all students are added. It closes the workbook, so that commit() can read the
// finished file, prepares the class's part of the first page and decides whether the students get
// pages of their own.
void ReportWriter::finish(const std::vector<std::string>& problems, int course_lessons) {
    Impl& w = *impl_;
    w.problems = problems;
    w.course_lessons = course_lessons;
    w.book->close(course_lessons);
    const std::size_t n = summaries_.size();
    std::string h = "<h1>Informe de la clase</h1>\n<p>Generado el " + html_escape(w.generated) +
                    " por korvatex-informe " KORVATEX_VERSION " a partir de " + count_of(n, "disco", "discos") +
                    ". Todas las lecciones están también en informe.csv e informe.xlsx.</p>\n";
    // The general notices first, then those of each disk with its path in front.
    std::vector<std::string> notices = problems;
    for (const StudentSummary& s : summaries_)
        for (const std::string& p : s.problems) notices.push_back(s.disk + ": " + p);
    if (!notices.empty()) {
        h += "<div class=\"avisos\"><h2>Avisos</h2><ul>";
        for (const std::string& note : notices) h += "<li>" + html_escape(note) + "</li>";
        h += "</ul></div>\n";
    }
    // The class: a bar per student, the course lessons passed.
    h += "<h2>Progreso de la clase</h2>\n";
    const double bw = 720, row = 22, name_w = 220;
    // Ten units of margin above and below and 22 per student: three students need a height of 86.
    const double bh = 20 + row * static_cast<double>(n);
    h += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"grafico progreso\" width=\"" + coordinate(bw) +
         "\" height=\"" + coordinate(bh) + "\" role=\"img\" data-barras=\"" + std::to_string(n) +
         "\"><title>Lecciones del curso aprobadas por cada alumno (de " + std::to_string(course_lessons) +
         ")</title>";
    for (std::size_t i = 0; i < n; ++i) {
        const StudentSummary& s = summaries_[i];
        double y = 10 + row * static_cast<double>(i);
        // What the names and the counts at the right leave for the bar, 420 units. A student with
        // 10 of 40 lessons gets 105; a course of no lessons gives a bar of no width, not a
        // division by zero.
        double full = bw - name_w - 80;
        double part = course_lessons ? full * s.passed_lessons / course_lessons : 0;
        std::string name = s.label;
        // Names over 32 characters are cut to 31 and an ellipsis. The character count rises only
        // when the next byte starts a new one, so a letter of several bytes is not split. The
        // bar's note keeps the full label.
        if (width_of(name) > 32) {
            std::string cut;
            for (std::size_t k = 0, chars = 0; k < name.size() && chars < 31; ++k) {
                cut += name[k];
                if (k + 1 == name.size() || (static_cast<unsigned char>(name[k + 1]) & 0xC0) != 0x80) ++chars;
            }
            name = cut + "…";
        }
        h += "<text class=\"nombre\" x=\"0\" y=\"" + coordinate(y + 14) + "\">" + html_escape(name) + "</text>";
        h += "<rect class=\"fondo\" x=\"" + coordinate(name_w) + "\" y=\"" + coordinate(y) + "\" width=\"" +
             coordinate(full) + "\" height=\"16\"/>";
        h += "<rect class=\"barra\" x=\"" + coordinate(name_w) + "\" y=\"" + coordinate(y) + "\" width=\"" +
             coordinate(part) + "\" height=\"16\" data-aprobadas=\"" + std::to_string(s.passed_lessons) +
             "\" data-alumno=\"" + html_escape(s.label) + "\"><title>" + html_escape(s.label) + ": " +
             std::to_string(s.passed_lessons) + " de " + std::to_string(course_lessons) + "</title></rect>";
        h += "<text class=\"nombre\" x=\"" + coordinate(name_w + full + 6) + "\" y=\"" + coordinate(y + 14) + "\">" +
             std::to_string(s.passed_lessons) + " / " + std::to_string(course_lessons) + "</text>";
    }
    h += "</svg>\n";
    w.index_body = h;
    // An estimate of the page if everything went into it, with some 200 bytes for each row of the
    // summary table, which is only built in commit().
    const std::size_t one_page = page_head("").size() + h.size() + 200 * n + static_cast<std::size_t>(w.sections_size);
    split_ = n > one_page_students || one_page > page_bytes_cap;
}

// Writes the files to the current folder and returns their names in the order written. Relies on
// finish() for the closed workbook, index_body and the choice in split_.
std::vector<std::string> ReportWriter::commit() {
    Impl& w = *impl_;
    FolderFlushes flushes;  // the folder flushed once, after every file
    std::vector<std::string> written;
    // Opens, fills and closes one file. The name is recorded only after the close succeeded, so an
    // exception on the way leaves it out of the list.
    auto write = [&](const std::string& name, auto&& body) {
        Files files;
        files.open_write(name, loc::classroom_write);
        body(files);
        files.close_all(loc::classroom_write);
        written.push_back(name);
    };
    // Writing left the position at the end, so ftell gives the length of the whole CSV. It is
    // taken before copy_part moves the position.
    write("informe.csv", [&](Files& f) { copy_part(w.csv, 0, std::ftell(w.csv), f); });
    write("informe.xlsx", [&](Files& f) {
        FILE* book = std::fopen(w.book_path.c_str(), "rb");
        if (book == nullptr) throw std::runtime_error(std::string("no se puede leer informe.xlsx: ") + std::strerror(errno));
        std::fseek(book, 0, SEEK_END);
        const long size = std::ftell(book);
        // A FILE pointer does not close itself, so it is closed here before the exception goes on.
        try {
            copy_part(book, 0, size, f);
        } catch (...) {
            std::fclose(book);
            throw;
        }
        std::fclose(book);
    });
    // The summary table: every student, linked to their section or page.
    std::string table = "<h2>Resumen</h2>\n<table class=\"resumen\"><tr><th class=\"texto\">Disco</th>"
                        "<th class=\"texto\">Alumno</th><th>Lecciones</th><th>Aprobadas</th><th>Netas (mejor)</th>"
                        "<th>Error % (media)</th><th class=\"texto\">Última lección</th></tr>";
    for (std::size_t i = 0; i < summaries_.size(); ++i) {
        const StudentSummary& s = summaries_[i];
        // Must agree with what follows below: a page name when the students are split, otherwise
        // the id that html_section gave the section, both counted from 1.
        const std::string target = split_ ? page_name(i + 1) : "#disco-" + std::to_string(i + 1);
        table += "<tr><td class=\"texto\">" + html_escape(s.disk) + "</td><td class=\"texto\"><a href=\"" + target +
                 "\">" + html_escape(s.label) + "</a></td><td>" + std::to_string(s.lessons) + "</td><td>" +
                 std::to_string(s.passed_rows) + "</td><td>" + s.best_net + "</td><td>" + s.mean_error +
                 "</td><td class=\"texto\">" + html_escape(s.last_lesson.empty() ? "-" : s.last_lesson) +
                 "</td></tr>";
    }
    table += "</table>\n";
    write("informe.html", [&](Files& f) {
        f.write_bytes(page_head("Informe de la clase") + w.index_body + table, loc::classroom_write);
        // On a single page the sections follow the table as they were stored, in one copy.
        if (!split_) copy_part(w.sections, 0, w.sections_size, f);
        f.write_bytes(page_foot, loc::classroom_write);
    });
    // One page per student, with a link back to the first page; the span noted by add() picks out
    // that student's section.
    if (split_)
        for (std::size_t i = 0; i < summaries_.size(); ++i)
            write(page_name(i + 1), [&](Files& f) {
                f.write_bytes(page_head(summaries_[i].label) +
                                  "<p><a href=\"informe.html\">Informe de la clase</a></p>\n",
                              loc::classroom_write);
                copy_part(w.sections, w.spans[i].first, w.spans[i].second, f);
                f.write_bytes(page_foot, loc::classroom_write);
            });
    // Comes before old pages are removed, so the new report is flushed by the time anything is
    // deleted.
    flushes.flush(loc::classroom_write);
    // Students' pages of an earlier, larger report would be left behind,
    // out of date: the plain files of that form this report did not write go.
    const std::set<std::string> ours(written.begin(), written.end());
    for (const std::string& name : folder_entries(".")) {
        // The start takes 8 characters, the ending 5 and the number at least 3, hence 16. The
        // length is tested first so that the cuts below stay within the name.
        if (name.size() < 16 || name.rfind("informe-", 0) != 0 || name.substr(name.size() - 5) != ".html") continue;
        // The part between, size less 13, must be digits only: informe-012.html qualifies,
        // informe-final.html does not.
        if (!digits(std::string_view(name).substr(8, name.size() - 13)) || ours.count(name)) continue;
        struct stat st;
        // lstat looks at the entry itself, so a symbolic link or a folder with such a name is left
        // alone. A failed removal is ignored, as the new report is already complete.
        if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(name.c_str());
    }
    return written;
}

}  // namespace korva::classroom
