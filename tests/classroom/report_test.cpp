// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The report's text forms: RFC 4180 fields, ISO dates, HTML entities.
#include <gtest/gtest.h>

#include "classroom/report.hpp"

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

}  // namespace
}  // namespace korva::classroom
