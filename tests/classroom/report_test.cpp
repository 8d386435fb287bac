// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The report's text forms: RFC 4180 fields with formulas neutralised, ISO
// dates, HTML entities, names made safe to show, the workbook's sheet names.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "classroom/report.hpp"
#include "classroom/workbook.hpp"
#include "support/temp_folder.hpp"

namespace korva::classroom {
namespace {

// Checks the report from its smallest text helpers up to whole students read from disk. The first
// tests feed tables of inputs to the functions for CSV fields, shown names, sheet names, dates and
// HTML. The later ones write a student's data files into a temporary folder, read them back with
// read_student and look at the resulting rows, and one goes on to the HTML and CSV made from them.
// Sheet names are the one case where calls depend on each other, through the set of names already
// taken.
TEST(ReportText, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A comma, a quote or a line break calls for quoting; spaces and accents do not. Quotes inside
    // are doubled, so a lone quote becomes four: the outer pair and the doubled one.
    for (Case c : {Case{"", ""}, Case{"Ana Peña", "Ana Peña"}, Case{"a,b", "\"a,b\""},
                   Case{"el \"rápido\"", "\"el \"\"rápido\"\"\""}, Case{"dos\r\nlíneas", "\"dos\r\nlíneas\""},
                   Case{"fin\n", "\"fin\n\""}, Case{"\"", "\"\"\"\""}})
        EXPECT_EQ(csv_field(c.in), c.out) << c.in;
}

// What a spreadsheet would run as a formula gets a leading ' (and is then
// quoted as any field); numbers, signed ones too, stay numbers.
TEST(ReportText, CsvFieldsThatASpreadsheetWouldRunAreNeutralised) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The apostrophe goes in before the quoting is decided: "\tx" needs no quotes, while "\rx" is
    // quoted with the apostrophe inside. A sign is let through only before a well-formed number,
    // so "-12.50" stays, but "-1.2.3" with two points and "-." without digits are marked.
    for (Case c : {Case{"=1+2", "'=1+2"}, Case{"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
                   Case{"@SUM(A1:A3)", "'@SUM(A1:A3)"}, Case{"-2+3", "'-2+3"}, Case{"\tx", "'\tx"},
                   Case{"\rx", "\"'\rx\""}, Case{"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
                   Case{"-", "'-"}, Case{"+", "'+"}, Case{"-5", "-5"}, Case{"+5", "+5"}, Case{"-12.50", "-12.50"},
                   Case{"-1000000015047466219876688855040", "-1000000015047466219876688855040"},
                   Case{"-1.2.3", "'-1.2.3"}, Case{"-.", "'-."}, Case{"a=1", "a=1"}, Case{"1.98", "1.98"}})
        EXPECT_EQ(csv_field(c.in), c.out) << c.in;
}

TEST(ReportText, OutsideNamesAreShownWithoutControlsOrBrokenUtf8) {
    struct Case {
        std::string in, out;
    };
    // One question mark stands for one control character or one broken sequence, not for one byte
    // in every case: the two bytes C2 9B and the three of the surrogate give a single mark, while
    // FF FE and the overlong C0 AF give two.
    for (const Case& c : {Case{"Ana Peña", "Ana Peña"}, Case{"\x1b]0;pwned\x07x", "?]0;pwned?x"},
                          Case{"\x1b[2J", "?[2J"}, Case{"a\tb\r\n\x7f", "a?b???"},
                          Case{"\xc2\x9b" "31m", "?31m"},            // C1 CSI, as UTF-8
                          Case{"\xff\xfe ok", "?? ok"}, Case{"\xc3", "?"}, Case{"\xc0\xaf", "??"},  // overlong
                          Case{"\xed\xa0\x80", "?"},             // a surrogate
                          Case{"€ 🎹", "€ 🎹"}})
        EXPECT_EQ(shown_safely(c.in), c.out) << c.in;
}

TEST(ReportText, SheetNamesAreValidAndUnique) {
    // The set holds lower-case names and sheet_name adds each one it gives out, so the order of
    // the calls below matters: "ANA PEÑA" gets its number because "Ana Peña" came first.
    std::set<std::string> taken{"resumen", "lecciones", "notas", "history"};
    EXPECT_EQ(sheet_name("Ana Peña", taken), "Ana Peña");
    EXPECT_EQ(sheet_name("ANA PEÑA", taken), "ANA PEÑA (2)");  // the spreadsheet compares without case
    EXPECT_EQ(sheet_name("a[b]c:d*e?f/g\\h", taken), "a_b_c_d_e_f_g_h");
    // Apostrophes at the ends are dropped before the comparison, so this name meets the "resumen"
    // already in the set.
    EXPECT_EQ(sheet_name("'Resumen'", taken), "Resumen (2)");
    EXPECT_EQ(sheet_name("History", taken), "History (2)");
    // Nothing is left once the apostrophes are gone, so a stock name takes its place.
    EXPECT_EQ(sheet_name("''", taken), "Alumno");
    const std::string long_name = "María del Carmen Fernández-Villaverde López";
    // The two are initialised from left to right, so the first call gets the plain name and the
    // second the numbered one.
    const std::string first = sheet_name(long_name, taken), second = sheet_name(long_name, taken);
    EXPECT_EQ(first, "María del Carmen Fernández-Vill");
    // The suffix counts towards the limit of 31: the name is cut to 27 characters to make room for
    // the four of " (2)".
    EXPECT_EQ(second, "María del Carmen Fernández- (2)");
    for (const std::string& n : {first, second}) {
        std::size_t chars = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx; leaving them out counts characters, so
        // an accented letter counts once.
        for (unsigned char c : n) chars += (c & 0xC0) != 0x80;
        EXPECT_LE(chars, 31u) << n;
    }
    // Each of these characters takes two UTF-16 units and four UTF-8 bytes. Fifteen make 30 units
    // and a sixteenth would make 32, so 15 remain, with none cut in half.
    EXPECT_EQ(sheet_name("🎹🎹🎹🎹🎹🎹🎹🎹🎹🎹🎹🎹🎹🎹🎹🎹", taken).size(), 15u * 4);  // 31 UTF-16 units at most
}

TEST(ReportText, LessonDatesBecomeIsoAndOtherTextsStay) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Two-digit years land in the 2000s, so 99 gives 2099. The day must have two digits and the
    // separators must be dashes, or the text comes back unchanged.
    for (Case c : {Case{"05-10-26", "2026-10-05"}, Case{"31-12-99", "2099-12-31"}, Case{"05-10-2026", "2026-10-05"},
                   Case{"5-10-26", "5-10-26"}, Case{"05/10/26", "05/10/26"}, Case{"", ""}, Case{"ab-cd-ef", "ab-cd-ef"},
                   Case{"05-10-2", "05-10-2"}})
        EXPECT_EQ(iso_date(c.in), c.out) << c.in;
}

TEST(ReportText, HtmlEscapesTheFiveSpecialCharacters) {
    EXPECT_EQ(html_escape("<a href=\"x\">Ana & 'Luis'</a>"),
              "&lt;a href=&quot;x&quot;&gt;Ana &amp; &#39;Luis&#39;&lt;/a&gt;");
    EXPECT_EQ(html_escape("ñ ¿?"), "ñ ¿?");
}

// A damaged CURSO.INF may hold any float: the report shows whole numbers
// without an integer conversion and charts only finite coordinates.
TEST(ReportFigures, OutOfRangeStoredFiguresStayPrintableAndChartable) {
    testing::TempFolder disk;
    testing::write_file(disk.path / "mecgraph.ser", "N\r\n 10 \r\n 0 \r\n\r\n 20 \r\nC\r\n");
    testing::write_file(disk.path / "alumno.dat", "Ana\r\n20\r\nLeon\r\n1\r\n01-01-26\r\n1\r\n\r\n");
    std::string lessons;
    for (const char* figure : {"1E+30", "-1E+30", "3.4E+38", "12.5"})
        lessons += std::string("05-10-26\r\nVELOC1-01\r\n00:01:00\r\n") + figure + "\r\n" + figure + "\r\n" +
                   figure + "\r\n" + figure + "\r\n" + figure + "\r\n";
    testing::write_file(disk.path / "CURSO.INF", lessons);

    StudentReport student = read_student({disk.path.string(), disk.path.string()});
    student.label = "Ana";
    const auto& rows = student.rows;
    ASSERT_EQ(rows.size(), 4u);
    // A float cannot hold 1E+30 exactly; these are the digits of the nearest value it can hold.
    EXPECT_EQ(rows[0].net, "1000000015047466219876688855040");
    EXPECT_EQ(rows[1].net, "-1000000015047466219876688855040");
    // 12.5 goes up to 13; rounding halves to the even number would give 12.
    EXPECT_EQ(rows[3].net, "13");
    std::string html = html_section(student, 1);
    // The leading space character keeps a short name such as x from matching the tail of a longer
    // attribute name.
    const std::regex coordinate(R"re(\s(x|y|x1|x2|y1|y2|cx|cy|points)="([^"]*)")re");
    int coordinates = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), coordinate); it != std::sregex_iterator(); ++it) {
        ++coordinates;
        // The allowed characters include no letters, so "inf", "nan" and exponent forms such as
        // 1e+30 all fail here.
        EXPECT_TRUE(std::regex_match((*it)[2].str(), std::regex("[-0-9., ]+"))) << (*it)[0];
    }
    // Without this the loop above would pass on a page that has no chart at all.
    EXPECT_GT(coordinates, 20);
    EXPECT_NE(csv_rows(student).find("1000000015047466219876688855040"), std::string::npos);
}

}  // namespace
}  // namespace korva::classroom

namespace korva::classroom {
namespace {

// A teacher's text is judged by the target its file in TEXTOS names today;
// one whose file is gone, by its errors alone.
TEST(ReportFigures, TeachersTextsAreJudgedByTheirOwnTargets) {
    testing::TempFolder disk;
    testing::write_file(disk.path / "mecgraph.ser", "N\r\n 10 \r\n 0 \r\n\r\n 20 \r\nC\r\n");
    testing::write_file(disk.path / "alumno.dat", "Ana\r\n20\r\nLeon\r\n1\r\n01-01-26\r\n1\r\n\r\n");
    std::filesystem::create_directory(disk.path / "TEXTOS");
    testing::write_file(disk.path / "TEXTOS" / "uno.txt", "nivel 2, objetivo 120\nUno\nTexto.\n");
    std::string lessons;
    // Both lessons carry the same figures, so a different verdict can come only from the target.
    for (const char* name : {"PROF2-01", "PROF2-02"})
        lessons += std::string("05-10-26\r\n") + name + "\r\n00:01:00\r\n100\r\n0\r\n100\r\n100\r\n0\r\n";
    testing::write_file(disk.path / "CURSO.INF", lessons);

    const StudentReport student = read_student({disk.path.string(), disk.path.string()});
    const auto& rows = student.rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].target, 120.0f);
    EXPECT_EQ(rows[0].passes, "no") << "100 net keystrokes a minute, below the file's 120";
    EXPECT_EQ(rows[1].target, std::nullopt);
    // With no target to reach, the same 100 that failed above passes, as the lesson has no errors.
    EXPECT_EQ(rows[1].passes, "sí");
}

}  // namespace
}  // namespace korva::classroom
