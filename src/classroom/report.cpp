// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "classroom/report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "classroom/locations.hpp"
#include "exercises/content/course.hpp"
#include "exercises/content/own_texts.hpp"
#include "records/results.hpp"
#include "runtime/base/cp437.hpp"

namespace korva::classroom {

namespace {
// A stored figure rounded to a whole number, half away from zero, without an
// integer conversion: a damaged file may hold any float, 1e40 or inf included.
std::string whole(float v) {
    if (!std::isfinite(v)) return "";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(static_cast<double>(v)));
    return buffer;
}

// What a chart can draw of a stored figure: a finite value within its scale.
double plotted(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1e7) : 0.0; }

std::string decimals(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
    return buffer;
}

// One decimal, without printf's cost: a chart has a few coordinates per lesson.
std::string coordinate(double v) {
    long long tenths = std::llround(std::isfinite(v) ? std::clamp(v, -1e12, 1e12) * 10 : 0.0);
    std::string out = tenths < 0 ? "-" : "";
    tenths = tenths < 0 ? -tenths : tenths;
    out += std::to_string(tenths / 10);
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
    return out;
}

std::string label(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

bool digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Seconds of a stored time, read as the history shows it (hh:mm:ss).
std::string seconds_of(const std::string& stored) {
    std::string shown = format_lesson_time(stored);
    if (shown.size() != 8 || shown[2] != ':' || shown[5] != ':') return {};
    std::string_view s(shown);
    if (!digits(s.substr(0, 2)) || !digits(s.substr(3, 2)) || !digits(s.substr(6, 2))) return {};
    int h = std::stoi(shown.substr(0, 2)), m = std::stoi(shown.substr(3, 2)), sec = std::stoi(shown.substr(6, 2));
    return std::to_string(h * 3600 + m * 60 + sec);
}

// The lesson's target: a course text's, or one of the disk's own texts
// (`own`, read from its TEXTOS today).
std::optional<float> target_of(const std::string& lesson, const std::map<std::string, float>& own) {
    if (auto i = own.find(lesson); i != own.end()) return i->second;
    for (int level : {2, 3})
        for (const exercises::SpeedText& t : exercises::speed_texts(level))
            if (t.name == lesson) return t.target;
    return std::nullopt;
}

std::set<std::string> course_names() {
    std::set<std::string> names;
    for (const exercises::DrillLesson& d : exercises::drill_lessons()) names.insert(std::string(d.name));
    for (int level : {2, 3})
        for (const exercises::SpeedText& t : exercises::speed_texts(level)) names.insert(std::string(t.name));
    return names;
}

std::string trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

StudentReport report_of(const std::string& folder, const std::set<std::string>& course) {
    StudentReport s;
    s.disk = folder;
    DiskContents disk;
    try {
        disk = read_disk(folder);
    } catch (const std::runtime_error& e) {
        s.problems.push_back(e.what());
        return s;
    }
    for (const DiskFile& f : disk_file_table)
        if (disk.check(f.id).state == FileState::damaged)
            s.problems.push_back(std::string(f.name) + " está dañado: " + disk.check(f.id).problem);
    if (disk.settings_file.state == FileState::missing)
        s.problems.push_back("falta mecgraph.ser: no se sabe si las lecciones se aprueban");
    if (disk.student_file.state == FileState::missing) s.problems.push_back("falta alumno.dat: alumno sin nombre");
    s.has_record = disk.student_file.state == FileState::read;
    if (s.has_record) {
        s.free_disk = is_free_disk(disk.student);
        if (!s.free_disk) s.student = cp437_to_utf8(disk.student.name);
    }
    // The targets of the teacher's texts the disk has today; a text since
    // removed is judged by its errors alone.
    std::map<std::string, float> own;
    try {
        in_folder(folder, [&] {
            Files files;
            for (const exercises::OwnText& t : exercises::read_own_texts(files, loc::classroom_read))
                if (t.problem.empty()) own[t.name] = t.target;
        });
    } catch (const std::runtime_error&) {
        // comprobar names the folder's problem; the report goes on without it
    }
    const bool judged = disk.settings_file.state == FileState::read;
    if (judged) s.error_limit = disk.settings.error_message;
    std::set<std::string> passed;
    for (const LessonRecord& l : disk.lessons) {
        LessonRow r;
        r.date = iso_date(cp437_to_utf8(l.lesson_date));
        r.lesson = cp437_to_utf8(l.lesson_name);
        r.seconds = seconds_of(l.lesson_time);
        r.keystrokes = whole(l.keystrokes);
        r.errors = whole(l.errors);
        r.gross = whole(l.gross_rate);
        r.net = whole(l.net_rate);
        r.error_percent = decimals(l.error_percent);
        r.net_value = static_cast<float>(plotted(std::round(static_cast<double>(l.net_rate))));
        r.error_value = std::stof(r.error_percent);
        r.target = target_of(l.lesson_name, own);
        if (judged) {
            exercises::Results results;
            results.net_rate = l.net_rate;
            results.error_percent = l.error_percent;
            bool ok = exercises::judge(results, disk.settings.error_message, r.target) == exercises::Verdict::passed;
            r.passes = ok ? "sí" : "no";
            if (ok && course.count(l.lesson_name)) passed.insert(l.lesson_name);
        }
        s.rows.push_back(std::move(r));
    }
    s.passed_lessons = static_cast<int>(passed.size());
    for (char c : exercises::most_missed(disk.keys, 8)) {
        const exercises::KeyTally& t = disk.keys.at(c);
        if (t.missed == 0) continue;
        s.missed_keys.push_back({cp437_to_utf8(std::string(1, c)), t.typed, t.missed});
    }
    return s;
}

// Code points, for lining up columns of UTF-8 text.
std::size_t width_of(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string padded(const std::string& s, std::size_t width, bool right = false) {
    std::size_t w = width_of(s);
    std::string fill(w < width ? width - w : 0, ' ');
    return right ? fill + s : s + fill;
}

// The record's name, or else the disk folder's, so that no two students
// are shown alike.
std::string shown_name(const StudentReport& s) {
    if (!s.student.empty()) return s.student;
    const std::string folder = folder_name(s.disk);
    if (!s.has_record) return folder + " (sin alumno.dat)";
    return folder + (s.free_disk ? " (disco libre)" : " (sin nombre)");
}

// A chart of one value per lesson, in lesson order: a line through the
// points, one circle per lesson, and a dashed line for a limit or targets.
std::string line_chart(const std::string& kind, const std::string& title, const std::vector<float>& values,
                       const std::vector<LessonRow>& rows, const std::vector<std::optional<float>>& guide,
                       const std::string& guide_name) {
    const double w = 720, h = 240, left = 48, right = 12, top = 28, bottom = 30;
    double high = 10;
    for (float v : values) high = std::max(high, plotted(v));
    for (const auto& g : guide)
        if (g) high = std::max(high, plotted(*g));
    high = std::ceil(high * 1.1 / 20) * 20;  // quarters of whole fives
    const std::size_t n = values.size();
    auto x = [&](std::size_t i) { return left + (n <= 1 ? (w - left - right) / 2 : (w - left - right) * i / (n - 1)); };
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
    if (n > 0) {
        svg += "<text class=\"fecha\" x=\"" + coordinate(left) + "\" y=\"" + coordinate(h - 8) + "\">" +
               html_escape(rows.front().date) + "</text>";
        svg += "<text class=\"fecha fin\" x=\"" + coordinate(w - right) + "\" y=\"" + coordinate(h - 8) + "\">" +
               html_escape(rows.back().date) + "</text>";
    }
    std::string guide_points;
    for (std::size_t i = 0; i < guide.size(); ++i)
        if (guide[i]) guide_points += coordinate(x(i)) + "," + coordinate(y(plotted(*guide[i]))) + " ";
    if (!guide_points.empty()) {
        guide_points.pop_back();
        svg += "<polyline class=\"guia\" points=\"" + guide_points + "\"><title>" + html_escape(guide_name) +
               "</title></polyline>";
    }
    if (n > 1) {
        std::string points;
        for (std::size_t i = 0; i < n; ++i) points += coordinate(x(i)) + "," + coordinate(y(plotted(values[i]))) + " ";
        points.pop_back();
        svg += "<polyline class=\"linea\" points=\"" + points + "\"/>";
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& shown = kind == "netas" ? rows[i].net : rows[i].error_percent;
        svg += "<circle class=\"punto\" cx=\"" + coordinate(x(i)) + "\" cy=\"" + coordinate(y(plotted(values[i]))) +
               "\" r=\"2.5\" data-leccion=\"" + std::to_string(i + 1) + "\" data-valor=\"" + shown + "\"><title>" +
               html_escape(rows[i].date + " " + rows[i].lesson + ": " + shown) + "</title></circle>";
    }
    svg += "</svg>";
    return svg;
}

const char* style =
    "body{font-family:sans-serif;margin:2em;color:#222;max-width:62em}"
    "table{border-collapse:collapse;margin:0.5em 0 1em}"
    "th,td{border:1px solid #bbb;padding:0.15em 0.5em;text-align:right}"
    "th{background:#e6ecf5}td.texto,th.texto{text-align:left}"
    "tr.no td{background:#fbe9e9}"
    ".avisos{background:#fff4d6;border:1px solid #e0b84a;padding:0.5em 1em}"
    "svg{display:block;margin:0.5em 0}"
    "svg .eje{stroke:#ddd;stroke-width:1}svg .escala{font-size:10px;text-anchor:end;fill:#555}"
    "svg .fecha{font-size:10px;fill:#555}svg .fin{text-anchor:end}"
    "svg .titulo{font-size:12px;font-weight:bold}"
    "svg .linea{fill:none;stroke:#1f5fbf;stroke-width:1.5}svg .punto{fill:#1f5fbf}"
    "svg.errores .linea{stroke:#c0392b}svg.errores .punto{fill:#c0392b}"
    "svg .guia{fill:none;stroke:#2e8b57;stroke-width:1.5;stroke-dasharray:5,4}"
    "svg .barra{fill:#1f5fbf}svg .fondo{fill:#e6ecf5}svg .nombre{font-size:12px}";
}  // namespace

std::string csv_field(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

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

ClassReport gather(const std::vector<std::string>& folders) {
    ClassReport report;
    const std::set<std::string> course = course_names();
    report.course_lessons = static_cast<int>(course.size());
    for (const std::string& given : folders) {
        const std::string folder = trimmed(given);
        if (!is_folder(folder)) {
            report.problems.push_back(folder + ": no es una carpeta");
            continue;
        }
        if (looks_like_disk(folder)) {
            report.students.push_back(report_of(folder, course));
            continue;
        }
        bool any = false;
        for (const std::string& name : folder_entries(folder)) {
            const std::string sub = (folder == "/" ? "" : folder) + "/" + name;
            if (looks_like_disk(sub)) {
                report.students.push_back(report_of(sub, course));
                any = true;
            }
        }
        if (!any) report.problems.push_back(folder + ": no es un disco de KORVA-TEX ni contiene discos");
    }
    return report;
}

std::string csv_of(const ClassReport& report) {
    std::string out =
        "disco,alumno,fecha,leccion,tiempo_s,pulsaciones,errores,brutas,netas,error_pct,aprobada\r\n";
    for (const StudentReport& s : report.students)
        for (const LessonRow& r : s.rows) {
            for (const std::string* f : {&s.disk, &s.student, &r.date, &r.lesson, &r.seconds, &r.keystrokes,
                                         &r.errors, &r.gross, &r.net, &r.error_percent}) {
                out += csv_field(*f);
                out += ',';
            }
            out += csv_field(r.passes);
            out += "\r\n";
        }
    return out;
}

namespace {
// A student's figures in the page's summary and the printed one: the best
// net rate, the lessons passed and the mean error % (0 without lessons).
struct Totals {
    float best_net = 0;
    int passed = 0;
    float error_mean = 0;
};
Totals totals_of(const StudentReport& s) {
    Totals t;
    float sum = 0;
    for (const LessonRow& r : s.rows) {
        t.best_net = std::max(t.best_net, r.net_value);
        sum += r.error_value;
        t.passed += r.passes == "sí";
    }
    if (!s.rows.empty()) t.error_mean = sum / static_cast<float>(s.rows.size());
    return t;
}
}  // namespace

std::string html_of(const ClassReport& report, const std::string& generated) {
    std::string h;
    h.reserve(4096 + report.students.size() * 400000);
    h += "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"es\"><head><meta charset=\"utf-8\"/>"
         "<title>Informe de la clase - KORVA-TEX</title><style>";
    h += style;
    h += "</style></head><body>\n<h1>Informe de la clase</h1>\n<p>Generado el " + html_escape(generated) + " por "
         "korvatex-informe " KORVATEX_VERSION " a partir de " +
         std::to_string(report.students.size()) + (report.students.size() == 1 ? " disco" : " discos") + ".</p>\n";

    std::vector<std::string> notices = report.problems;
    for (const StudentReport& s : report.students)
        for (const std::string& p : s.problems) notices.push_back(s.disk + ": " + p);
    if (!notices.empty()) {
        h += "<div class=\"avisos\"><h2>Avisos</h2><ul>";
        for (const std::string& n : notices) h += "<li>" + html_escape(n) + "</li>";
        h += "</ul></div>\n";
    }

    // The class: a bar per student, the course lessons passed.
    h += "<h2>Progreso de la clase</h2>\n";
    const double bw = 720, row = 22, name_w = 220;
    const double bh = 20 + row * static_cast<double>(report.students.size());
    h += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"grafico progreso\" width=\"" + coordinate(bw) +
         "\" height=\"" + coordinate(bh) + "\" role=\"img\" data-barras=\"" +
         std::to_string(report.students.size()) + "\"><title>Lecciones del curso aprobadas por cada alumno (de " +
         std::to_string(report.course_lessons) + ")</title>";
    for (std::size_t i = 0; i < report.students.size(); ++i) {
        const StudentReport& s = report.students[i];
        double y = 10 + row * static_cast<double>(i);
        double full = bw - name_w - 80;
        double part = report.course_lessons ? full * s.passed_lessons / report.course_lessons : 0;
        h += "<text class=\"nombre\" x=\"0\" y=\"" + coordinate(y + 14) + "\">" + html_escape(shown_name(s)) + "</text>";
        h += "<rect class=\"fondo\" x=\"" + coordinate(name_w) + "\" y=\"" + coordinate(y) + "\" width=\"" +
             coordinate(full) + "\" height=\"16\"/>";
        h += "<rect class=\"barra\" x=\"" + coordinate(name_w) + "\" y=\"" + coordinate(y) + "\" width=\"" +
             coordinate(part) + "\" height=\"16\" data-aprobadas=\"" + std::to_string(s.passed_lessons) +
             "\"><title>" + html_escape(shown_name(s)) + ": " + std::to_string(s.passed_lessons) + " de " +
             std::to_string(report.course_lessons) + "</title></rect>";
        h += "<text class=\"nombre\" x=\"" + coordinate(name_w + full + 6) + "\" y=\"" + coordinate(y + 14) + "\">" +
             std::to_string(s.passed_lessons) + " / " + std::to_string(report.course_lessons) + "</text>";
    }
    h += "</svg>\n";

    // The summary table.
    h += "<h2>Resumen</h2>\n<table class=\"resumen\"><tr><th class=\"texto\">Disco</th><th class=\"texto\">Alumno</th>"
         "<th>Lecciones</th><th>Aprobadas</th><th>Netas (mejor)</th><th>Error % (media)</th></tr>";
    for (const StudentReport& s : report.students) {
        const Totals total = totals_of(s);
        h += "<tr><td class=\"texto\">" + html_escape(s.disk) + "</td><td class=\"texto\">" +
             html_escape(shown_name(s)) + "</td><td>" + std::to_string(s.rows.size()) + "</td><td>" +
             std::to_string(total.passed) + "</td><td>" + whole(total.best_net) + "</td><td>" +
             (s.rows.empty() ? std::string("-") : decimals(total.error_mean)) + "</td></tr>";
    }
    h += "</table>\n";

    for (std::size_t i = 0; i < report.students.size(); ++i) {
        const StudentReport& s = report.students[i];
        h += "<section class=\"alumno\" id=\"disco-" + std::to_string(i + 1) + "\" data-disco=\"" +
             html_escape(s.disk) + "\"><h2>" + html_escape(shown_name(s)) + "</h2><p>Disco: " +
             html_escape(s.disk) + ". " + std::to_string(s.rows.size()) +
             (s.rows.size() == 1 ? " lección" : " lecciones") + "; " + std::to_string(s.passed_lessons) + " de " +
             std::to_string(report.course_lessons) + " lecciones del curso aprobadas.</p>";
        for (const std::string& p : s.problems) h += "<p class=\"avisos\">" + html_escape(p) + "</p>";
        std::vector<float> net, err;
        std::vector<std::optional<float>> targets, limit;
        for (const LessonRow& r : s.rows) {
            net.push_back(r.net_value);
            err.push_back(r.error_value);
            targets.push_back(r.target);
            limit.push_back(s.error_limit);
        }
        h += line_chart("netas", "Pulsaciones netas por minuto (línea discontinua: objetivo)", net, s.rows, targets,
                        "objetivo");
        h += line_chart("errores", "Porcentaje de errores (línea discontinua: máximo para aprobar)", err, s.rows, limit,
                        "máximo para aprobar");
        if (!s.missed_keys.empty()) {
            h += "<h3>Teclas más falladas</h3><table class=\"teclas\"><tr><th class=\"texto\">Tecla</th>"
                 "<th>Pulsada</th><th>Fallada</th><th>% fallos</th></tr>";
            for (const KeyLine& k : s.missed_keys)
                h += "<tr><td class=\"texto\">" + html_escape(k.key) + "</td><td>" + std::to_string(k.typed) +
                     "</td><td>" + std::to_string(k.missed) + "</td><td>" +
                     decimals(k.typed ? 100.0f * static_cast<float>(k.missed) / static_cast<float>(k.typed) : 0) +
                     "</td></tr>";
            h += "</table>";
        }
        h += "<h3>Lecciones</h3><table class=\"lecciones\"><tr><th class=\"texto\">Fecha</th>"
             "<th class=\"texto\">Lección</th><th>Tiempo (s)</th><th>Pulsaciones</th><th>Errores</th>"
             "<th>Brutas</th><th>Netas</th><th>Error %</th><th class=\"texto\">Aprobada</th></tr>";
        for (const LessonRow& r : s.rows) {
            h += r.passes == "no" ? "<tr class=\"no\">" : "<tr>";
            h += "<td class=\"texto\">" + html_escape(r.date) + "</td><td class=\"texto\">" + html_escape(r.lesson) +
                 "</td><td>" + r.seconds + "</td><td>" + r.keystrokes + "</td><td>" + r.errors + "</td><td>" +
                 r.gross + "</td><td>" + r.net + "</td><td>" + r.error_percent + "</td><td class=\"texto\">" +
                 r.passes + "</td></tr>";
        }
        h += "</table></section>\n";
    }
    h += "</body></html>\n";
    return h;
}

std::string summary_of(const ClassReport& report) {
    struct Line {
        std::string cells[7];
    };
    std::vector<Line> lines;
    lines.push_back({{"Disco", "Alumno", "Lecciones", "Aprobadas", "Última lección", "Netas máx.", "Error % medio"}});
    for (const StudentReport& s : report.students) {
        const Totals total = totals_of(s);
        lines.push_back({{s.disk, shown_name(s), std::to_string(s.rows.size()), std::to_string(total.passed),
                          s.rows.empty() ? "-" : s.rows.back().lesson, s.rows.empty() ? "-" : whole(total.best_net),
                          s.rows.empty() ? "-" : decimals(total.error_mean)}});
    }
    std::size_t width[7] = {};
    for (const Line& l : lines)
        for (int c = 0; c < 7; ++c) width[c] = std::max(width[c], width_of(l.cells[c]));
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (int c = 0; c < 7; ++c) {
            if (c) out += "  ";
            out += padded(lines[i].cells[c], width[c], c >= 2 && c != 4);
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += "\n";
    }
    for (const std::string& p : report.problems) out += "Aviso: " + p + "\n";
    for (const StudentReport& s : report.students)
        for (const std::string& p : s.problems) out += "Aviso: " + s.disk + ": " + p + "\n";
    return out;
}

}  // namespace korva::classroom
