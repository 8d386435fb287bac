// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The report's text forms: RFC 4180 fields, ISO dates, HTML entities.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "classroom/report.hpp"
#include "support/temp_folder.hpp"

namespace korva::classroom {
namespace {

TEST(ReportText, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (Case c : {Case{"", ""}, Case{"Ana Peña", "Ana Peña"}, Case{"a,b", "\"a,b\""},
                   Case{"el \"rápido\"", "\"el \"\"rápido\"\"\""}, Case{"dos\r\nlíneas", "\"dos\r\nlíneas\""},
                   Case{"fin\n", "\"fin\n\""}, Case{"\"", "\"\"\"\""}})
        EXPECT_EQ(csv_field(c.in), c.out) << c.in;
}

TEST(ReportText, LessonDatesBecomeIsoAndOtherTextsStay) {
    struct Case {
        const char* in;
        const char* out;
    };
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

    ClassReport report = gather(std::vector<std::string>{disk.path.string()});
    ASSERT_EQ(report.students.size(), 1u);
    const auto& rows = report.students[0].rows;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].net, "1000000015047466219876688855040");
    EXPECT_EQ(rows[1].net, "-1000000015047466219876688855040");
    EXPECT_EQ(rows[3].net, "13");
    std::string html = html_of(report, "2026-12-20");
    const std::regex coordinate(R"re(\s(x|y|x1|x2|y1|y2|cx|cy|points)="([^"]*)")re");
    int coordinates = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), coordinate); it != std::sregex_iterator(); ++it) {
        ++coordinates;
        EXPECT_TRUE(std::regex_match((*it)[2].str(), std::regex("[-0-9., ]+"))) << (*it)[0];
    }
    EXPECT_GT(coordinates, 20);
    EXPECT_NE(csv_of(report).find("1000000015047466219876688855040"), std::string::npos);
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
    for (const char* name : {"PROF2-01", "PROF2-02"})
        lessons += std::string("05-10-26\r\n") + name + "\r\n00:01:00\r\n100\r\n0\r\n100\r\n100\r\n0\r\n";
    testing::write_file(disk.path / "CURSO.INF", lessons);

    ClassReport report = gather(std::vector<std::string>{disk.path.string()});
    ASSERT_EQ(report.students.size(), 1u);
    const auto& rows = report.students[0].rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].target, 120.0f);
    EXPECT_EQ(rows[0].passes, "no") << "100 net keystrokes a minute, below the file's 120";
    EXPECT_EQ(rows[1].target, std::nullopt);
    EXPECT_EQ(rows[1].passes, "sí");
}

}  // namespace
}  // namespace korva::classroom
