// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "classroom/workbook.hpp"

#include <xlsxwriter.h>

#include <cstring>
#include <stdexcept>

namespace korva::classroom {

namespace {
// The lowercase form sheet names are compared in: ASCII and the Latin-1 capitals.
std::string folded(const std::string& s) {
    // Only single bytes are rewritten, so the length stays the same. The result serves as a key
    // for comparing names; the name put on the sheet keeps its capitals.
    std::string out = s;
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
        // In UTF-8 the Latin-1 capitals are 0xC3 followed by 0x80 to 0x9E, and their lowercase
        // forms lie 32 higher: "Ñ" is C3 91 and becomes C3 B1, "ñ". 0x97 is left out because it is
        // the multiplication sign, which has no lowercase. The extra step of i passes over the
        // second byte, which is already dealt with.
        if (c == 0xC3 && i + 1 < out.size()) {
            unsigned char d = static_cast<unsigned char>(out[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 32);
            ++i;
        }
    }
    return out;
}

// The first `units` UTF-16 units of a UTF-8 text, whole characters only.
std::string cut_to_units(const std::string& s, std::size_t units) {
    // `used` counts UTF-16 units while `i` counts bytes; the two drift apart at the first
    // character that is not ASCII.
    std::size_t used = 0, i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte alone gives the length, so the text must be valid UTF-8. A four-byte
        // character is a surrogate pair in UTF-16 and costs two units: with 30 of 31 units used it
        // no longer fits, and the cut falls before it.
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::size_t cost = len == 4 ? 2 : 1;
        if (used + cost > units) break;
        used += cost;
        i += len;
    }
    return s.substr(0, i);
}

// A sheet holds at most this many rows (the head included).
constexpr lxw_row_t sheet_rows = 1'048'576;

// The ISO date of a lesson as the workbook's date, when it is a real day.
std::optional<lxw_datetime> date_of(const std::string& iso) {
    // The shape is checked before any number is read, so the std::stoi calls below see digits only
    // and cannot throw. A stored text that is no ISO date ends here, and add() then writes it as
    // plain text.
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (iso[static_cast<std::size_t>(i)] < '0' || iso[static_cast<std::size_t>(i)] > '9') return std::nullopt;
    const int y = std::stoi(iso.substr(0, 4)), m = std::stoi(iso.substr(5, 2)), d = std::stoi(iso.substr(8, 2));
    // February has 29 here so that the table lets a leap day through; the test two lines below
    // then refuses it in common years. 2024-02-29 and 2000-02-29 pass, 2026-02-29 and 1900-02-29
    // do not.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1 || d > days[m - 1]) return std::nullopt;
    if (m == 2 && d == 29 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))) return std::nullopt;
    // Zeroed first, so the time of day is midnight and the cell holds a whole day.
    lxw_datetime dt{};
    dt.year = y;
    dt.month = m;
    dt.day = d;
    return dt;
}

// The position in this list is the column number that add() writes to, so a column moved here must
// move there too. The widths run in parallel, and new_lesson_sheet() passes the count, 11, by
// hand.
const char* const lesson_heads[] = {"Disco", "Alumno", "Fecha", "Lección", "Tiempo (s)", "Pulsaciones",
                                    "Errores", "Brutas (pul./min)", "Netas (pul./min)", "Error %", "Aprobada"};
const double lesson_widths[] = {28, 24, 11, 11, 10, 12, 9, 16, 16, 9, 9};
// Same rule as for the lesson heads: the order matches columns 0 to 8 of the summary row in add(),
// and the constructor passes the count, 9.
const char* const summary_heads[] = {"Disco", "Alumno", "Lecciones", "Lecciones aprobadas",
                                     "Lecciones del curso aprobadas", "Netas (mejor)", "Error % (media)",
                                     "Última lección", "Avisos"};
const double summary_widths[] = {28, 24, 10, 19, 28, 13, 15, 15, 60};
}  // namespace

std::string sheet_name(const std::string& label, std::set<std::string>& taken) {
    std::string base;
    // std::strchr also finds the terminator of its string, so a zero byte in the label would
    // become '_' as well.
    for (char c : label) base += std::strchr("[]:*?/\\", c) != nullptr ? '_' : c;
    while (!base.empty() && (base.front() == '\'' || base.front() == ' ')) base.erase(0, 1);
    while (!base.empty() && (base.back() == '\'' || base.back() == ' ')) base.pop_back();
    // A label of nothing but spaces and apostrophes has been trimmed away by now, and a sheet
    // needs a name.
    if (base.empty()) base = "Alumno";
    std::string name = cut_to_units(base, 31);
    // Numbering starts at 2, as the plain name counts as the first: after "Ana", the label "ANA"
    // gives "ANA (2)". Each try starts again from `base`, so the tails do not pile up.
    for (int n = 2; taken.count(folded(name)); ++n) {
        const std::string tail = " (" + std::to_string(n) + ")";
        // The tail is ASCII, so its bytes equal its UTF-16 units: " (2)" takes 4 and leaves 27 for
        // the base, 31 in all. Once n reaches 10, the base gives up one unit more.
        name = cut_to_units(base, 31 - tail.size());
        while (!name.empty() && (name.back() == '\'' || name.back() == ' ')) name.pop_back();
        name += tail;
    }
    taken.insert(folded(name));
    return name;
}

struct Workbook::Impl {
    // Owned through the library: workbook_close() both writes and frees it, together with its
    // sheets and formats, so the pointers below are plain borrowed ones.
    lxw_workbook* book = nullptr;
    lxw_worksheet* summary = nullptr;
    lxw_worksheet* lessons = nullptr;
    lxw_format *head = nullptr, *date = nullptr, *hundredths = nullptr, *link = nullptr, *title = nullptr;
    // The next free row of each sheet, counted from 0; row 0 holds the heads.
    lxw_row_t summary_row = 1, lesson_row = 1;
    int lesson_sheets = 1;
    // Kept in folded form, as sheet_name() compares them. The fixed sheets are added without
    // sheet_name(), so their names must be taken beforehand: a student labelled "Notas" gets
    // "Notas (2)" and close() can still add its own sheet. "History" is a name Excel reserves for
    // itself.
    std::set<std::string> taken{"resumen", "lecciones", "alumnos", "notas", "history"};
    bool closed = false;
    bool own_sheets = true;               // a sheet per student, or all on "Alumnos"
    lxw_worksheet* students = nullptr;    // "Alumnos"
    lxw_row_t students_row = 0;

    // The library answers with null when it refuses a name, such as one already in the book; the
    // throw keeps a null sheet from reaching the write calls.
    lxw_worksheet* sheet(const std::string& name) {
        lxw_worksheet* s = workbook_add_worksheet(book, name.c_str());
        if (s == nullptr) throw std::runtime_error("no se puede añadir la hoja «" + name + "» al libro");
        return s;
    }
    void heads(lxw_worksheet* s, const char* const* names, const double* widths, int count) {
        for (int c = 0; c < count; ++c) {
            worksheet_set_column(s, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c], nullptr);
            worksheet_write_string(s, 0, static_cast<lxw_col_t>(c), names[c], head);
        }
        // Keeps row 0 in view while the rows below it scroll.
        worksheet_freeze_panes(s, 1, 0);
    }
    // The caller raises lesson_sheets before asking for a continuation, since the number chooses
    // the name. "Lecciones" itself is already in `taken`, so sheet_name() would turn it into
    // "Lecciones (2)". If a student's sheet already holds "Lecciones 2", the second lessons sheet
    // becomes "Lecciones 2 (2)".
    void new_lesson_sheet() {
        // The first is "Lecciones" (its name kept from the start); a
        // continuation takes the next free name of its own.
        lessons = sheet(lesson_sheets == 1 ? std::string("Lecciones")
                                           : sheet_name("Lecciones " + std::to_string(lesson_sheets), taken));
        heads(lessons, lesson_heads, lesson_widths, 11);
        lesson_row = 1;
    }
};

Workbook::Workbook(const std::string& path, std::size_t students) : impl_(std::make_unique<Impl>()) {
    // Settled once from the announced size, not from the calls to add(): 40 students get a sheet
    // each, 41 share "Alumnos".
    impl_->own_sheets = students <= sheets_of_students;
    lxw_workbook_options options{};
    // In this mode a row is flushed and forgotten as soon as a later row of the same sheet is
    // written. Rows must therefore be written downwards; only cells of the current row can still
    // be added or replaced.
    options.constant_memory = LXW_TRUE;
    // Lets the file, or a sheet inside it, grow past the 4 GB limit of a plain zip.
    options.use_zip64 = LXW_TRUE;
    impl_->book = workbook_new_opt(path.c_str(), &options);
    if (impl_->book == nullptr) throw std::runtime_error("no se puede empezar informe.xlsx");
    Impl& w = *impl_;
    // Formats belong to the book, so one of each is made here and shared by the sheets.
    w.head = workbook_add_format(w.book);
    format_set_bold(w.head);
    format_set_bg_color(w.head, 0xE6ECF5);
    w.title = workbook_add_format(w.book);
    format_set_bold(w.title);
    w.date = workbook_add_format(w.book);
    format_set_num_format_index(w.date, 14);  // the short date of the reader's own language
    w.hundredths = workbook_add_format(w.book);
    format_set_num_format(w.hundredths, "0.00");
    w.link = workbook_add_format(w.book);
    format_set_underline(w.link, LXW_UNDERLINE_SINGLE);
    format_set_font_color(w.link, LXW_COLOR_BLUE);
    // Tabs stand in the order the sheets are added: these two first, then what add() creates, and
    // "Notas" last, from close().
    w.summary = w.sheet("Resumen");
    w.heads(w.summary, summary_heads, summary_widths, 9);
    w.new_lesson_sheet();
}

Workbook::~Workbook() {
    // A workbook never closed is dropped: the library frees it only by
    // writing it, into the private place it was given.
    if (impl_->book && !impl_->closed) workbook_close(impl_->book);
}

// Writes to three sheets in turn, each with its own row counter that only moves down, as the
// constant-memory mode needs. `sum` must be the summary of this same student, because its texts
// are read back as numbers.
void Workbook::add(const StudentReport& s, const StudentSummary& sum) {
    Impl& w = *impl_;
    // Where the student's figures go: their own sheet, or their block on "Alumnos".
    lxw_worksheet* p = nullptr;
    lxw_row_t pr = 0;
    std::string anchor;
    if (w.own_sheets) {
        const std::string name = sheet_name(s.label, w.taken);
        std::string quoted;
        // Inside a quoted sheet name an apostrophe is written twice: the sheet D'Or gives
        // 'D''Or'!A1. The quotes also let names with spaces or brackets work in a link.
        for (char ch : name) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
        anchor = "'" + quoted + "'!A1";
        p = w.sheet(name);
    } else {
        if (w.students == nullptr) w.students = w.sheet("Alumnos");
        p = w.students;
        pr = w.students_row;
        // Cell addresses count rows from 1, pr from 0.
        anchor = "Alumnos!A" + std::to_string(pr + 1);
    }
    worksheet_set_column(p, 0, 0, 30, nullptr);
    worksheet_set_column(p, 1, 3, 14, nullptr);

    // The class's summary: a row, the student's name a link to their sheet.
    lxw_worksheet* c = w.summary;
    const lxw_row_t r = w.summary_row++;
    worksheet_write_string(c, r, 0, s.disk.c_str(), nullptr);
    // The link must come first: it also writes its target as the cell's text, which the next call
    // replaces with the label while the link stays. Both fall in the same row, so the cell can
    // still be replaced.
    worksheet_write_url(c, r, 1, ("internal:" + anchor).c_str(), w.link);
    worksheet_write_string(c, r, 1, s.label.c_str(), w.link);
    worksheet_write_number(c, r, 2, static_cast<double>(s.rows.size()), nullptr);
    worksheet_write_number(c, r, 3, sum.passed_rows, nullptr);
    worksheet_write_number(c, r, 4, sum.passed_lessons, nullptr);
    // Without lessons the summary holds "-" in both texts, on which std::stod would throw; the two
    // cells stay blank.
    if (!s.rows.empty()) {
        worksheet_write_number(c, r, 5, std::stod(sum.best_net), nullptr);
        worksheet_write_number(c, r, 6, std::stod(sum.mean_error), w.hundredths);
    }
    if (!s.last_lesson.empty()) worksheet_write_string(c, r, 7, s.last_lesson.c_str(), nullptr);
    std::string notes;
    // Within this loop `p` is a problem's text and hides the sheet `p`.
    for (const std::string& p : s.problems) notes += (notes.empty() ? "" : "; ") + p;
    if (!notes.empty()) worksheet_write_string(c, r, 8, notes.c_str(), nullptr);

    // Every lesson, on the lessons sheet (and its continuations).
    for (const LessonRow& row : s.rows) {
        // Rows run from 0 to 1,048,575, so a counter equal to sheet_rows means a full sheet. The
        // test is made for each lesson, so one student's lessons may run over onto the next sheet.
        if (w.lesson_row == sheet_rows) {
            ++w.lesson_sheets;
            w.new_lesson_sheet();
        }
        lxw_worksheet* l = w.lessons;
        const lxw_row_t lr = w.lesson_row++;
        worksheet_write_string(l, lr, 0, s.disk.c_str(), nullptr);
        worksheet_write_string(l, lr, 1, s.label.c_str(), nullptr);
        if (auto d = date_of(row.date)) {
            worksheet_write_datetime(l, lr, 2, &*d, w.date);
        } else if (!row.date.empty()) {
            worksheet_write_string(l, lr, 2, row.date.c_str(), nullptr);
        }
        if (!row.lesson.empty()) worksheet_write_string(l, lr, 3, row.lesson.c_str(), nullptr);
        if (row.seconds_value) worksheet_write_number(l, lr, 4, *row.seconds_value, nullptr);
        // The five figures fill columns 5 to 9 in the order of LessonRow::figures; the last, the
        // error percentage, takes two decimals. A missing figure leaves its cell blank, not 0, so
        // it does not pull down an average made in the spreadsheet.
        for (int f = 0; f < 5; ++f)
            if (row.figures[f])
                worksheet_write_number(l, lr, static_cast<lxw_col_t>(5 + f), *row.figures[f],
                                       f == 4 ? w.hundredths : nullptr);
        if (!row.passes.empty()) worksheet_write_string(l, lr, 10, row.passes.c_str(), nullptr);
    }

    // The student's figures, then keys and fingers.
    worksheet_write_string(p, pr++, 0, s.label.c_str(), w.title);
    // These helpers share `p` and `pr` by reference and leave pr on the next free row, so the
    // order of the calls is the order on the sheet.
    auto line = [&](const char* what, const std::string& text) {
        worksheet_write_string(p, pr, 0, what, nullptr);
        if (!text.empty()) worksheet_write_string(p, pr, 1, text.c_str(), nullptr);
        ++pr;
    };
    auto figure = [&](const char* what, double value, lxw_format* format) {
        worksheet_write_string(p, pr, 0, what, nullptr);
        worksheet_write_number(p, pr, 1, value, format);
        ++pr;
    };
    line("Disco", s.disk);
    line("Última lección (alumno.dat)", s.last_lesson.empty() ? "-" : s.last_lesson);
    figure("Lecciones", static_cast<double>(s.rows.size()), nullptr);
    figure("Lecciones aprobadas", sum.passed_rows, nullptr);
    figure("Lecciones del curso aprobadas", sum.passed_lessons, nullptr);
    if (s.rows.empty()) {
        line("Netas (mejor)", "-");
        line("Error % (media)", "-");
    } else {
        figure("Netas (mejor)", std::stod(sum.best_net), nullptr);
        figure("Error % (media)", std::stod(sum.mean_error), w.hundredths);
    }
    for (const std::string& problem : s.problems) line("Aviso", problem);
    // Leaves pr on the first data row: from pr = 10, row 10 stays blank as a gap, or rather the
    // title lands on 11, the heads on 12 and the data starts at 13. A table with no data still
    // shows its title and heads.
    auto table = [&](const char* title, std::initializer_list<const char*> names) {
        ++pr;
        worksheet_write_string(p, pr++, 0, title, w.title);
        lxw_col_t col = 0;
        for (const char* n : names) worksheet_write_string(p, pr, col++, n, w.head);
        ++pr;
    };
    // A key or finger with no presses gives 0 instead of a division by zero. 100.0 makes the sum
    // floating point: 3 of 40 is 7.5, where whole numbers would give 7.
    auto share = [](int part, int whole) { return whole ? 100.0 * part / whole : 0.0; };
    table("Teclas más falladas (TECLAS.INF)", {"Tecla", "Pulsada", "Fallada", "% fallos"});
    for (const KeyLine& k : s.missed_keys) {
        // A bare space would look like an empty cell. pr moves on only in the last write of the
        // row, so a column added to this table must go before that call or take over the step.
        worksheet_write_string(p, pr, 0, k.key == " " ? "espacio" : k.key.c_str(), nullptr);
        worksheet_write_number(p, pr, 1, k.typed, nullptr);
        worksheet_write_number(p, pr, 2, k.missed, nullptr);
        worksheet_write_number(p, pr++, 3, share(k.missed, k.typed), w.hundredths);
    }
    table("Errores por dedo (TECLAS.INF)", {"Dedo", "Pulsaciones", "Errores", "% errores"});
    for (const FingerLine& f : s.fingers) {
        worksheet_write_string(p, pr, 0, f.finger.c_str(), nullptr);
        worksheet_write_number(p, pr, 1, f.typed, nullptr);
        worksheet_write_number(p, pr, 2, f.missed, nullptr);
        worksheet_write_number(p, pr++, 3, share(f.missed, f.typed), w.hundredths);
    }
    table("Teclas más lentas (HISTORIA.INF)", {"Tecla", "Pulsaciones medidas", "Media (s)"});
    for (const SlowKey& k : s.slow_keys) {
        worksheet_write_string(p, pr, 0, k.key == " " ? "espacio" : k.key.c_str(), nullptr);
        worksheet_write_number(p, pr, 1, k.count, nullptr);
        // Milliseconds to seconds, as the head says: 420 becomes 0.42.
        worksheet_write_number(p, pr++, 2, k.mean_ms / 1000.0, w.hundredths);
    }
    // Two blank rows part this block from the next: if the last row written is 30, pr is 31 and
    // the next student starts at 33, linked as A34.
    w.students_row = pr + 2;
}

// To be called once, after the last add(): the book is freed here and its pointers are dead
// afterwards.
void Workbook::close(int course_lessons) {
    Impl& w = *impl_;
    lxw_worksheet* n = w.sheet("Notas");
    worksheet_set_column(n, 0, 0, 110, nullptr);
    // One row of the sheet per element. Literals with no comma between them join into one, so a
    // lost comma would merge two notes.
    const std::string lines[] = {
        "Cómo se obtienen las cifras",
        "Lecciones: una fila por lección guardada en CURSO.INF de cada disco, en el orden en que se hicieron.",
        "Tiempo (s): el tiempo de la lección en segundos enteros, tal como lo guarda CURSO.INF.",
        "Brutas y netas: pulsaciones por minuto que el curso calculó al acabar la lección con su tiempo exacto "
        "(con fracciones de segundo) y guardó redondeadas;",
        "por eso Pulsaciones × 60 / Tiempo (s) puede diferir en unas pocas pulsaciones de la columna Brutas.",
        "Netas: descuentan la penalización de cada error (la de los ajustes del disco, mecgraph.ser).",
        "Error %: errores por cada cien pulsaciones, con dos decimales.",
        "Aprobada: según los ajustes del disco hoy (máximo de errores) y el objetivo de netas de la lección (el de "
        "un texto del profesor, el de su fichero en TEXTOS hoy; el repaso, solo por sus errores); "
        "vacía si el disco no tiene ajustes legibles.",
        "Lecciones del curso aprobadas: lecciones distintas del curso (de " + std::to_string(course_lessons) +
            ") aprobadas alguna vez.",
        "Teclas más lentas: tiempo medio desde la tecla anterior, de HISTORIA.INF (solo las pulsadas bien 20 veces "
        "o más; las pausas de más de 3 s no cuentan).",
        "Las fechas son fechas y las cifras números: se pueden ordenar, filtrar y promediar sin cambiar nada.",
    };
    lxw_row_t r = 0;
    for (const std::string& l : lines) {
        worksheet_write_string(n, r, 0, l.c_str(), r == 0 ? w.title : nullptr);
        ++r;
    }
    // Set before the call, because workbook_close() frees the book even when it reports an error;
    // when the throw below leads to the destructor, it must not close the book a second time.
    w.closed = true;
    lxw_error e = workbook_close(w.book);
    if (e != LXW_NO_ERROR) throw std::runtime_error(std::string("no se puede escribir informe.xlsx: ") + lxw_strerror(e));
}

}  // namespace korva::classroom
