// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// CURSO.INF with any bytes, read as the program reads it: the scan of the
// records from the start and the walk back from the end give the records the
// field reader reads one after another, up to the first that is cut short.
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "fuzz.hpp"
#include "records/lesson_file.hpp"
#include "runtime/base/error.hpp"
#include "runtime/disk/field_reader.hpp"

using namespace korva;

namespace {

bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool same(const LessonRecord& a, const LessonRecord& b) {
    return a.lesson_date == b.lesson_date && a.lesson_name == b.lesson_name && a.lesson_time == b.lesson_time &&
           same(a.keystrokes, b.keystrokes) && same(a.errors, b.errors) && same(a.gross_rate, b.gross_rate) &&
           same(a.net_rate, b.net_rate) && same(a.error_percent, b.error_percent);
}

bool same(const std::vector<LessonRecord>& a, const std::vector<LessonRecord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

char folder[] = "/tmp/korvatex-fuzz-XXXXXX";

void remove_folder() {
    ::unlink("CURSO.INF");
    ::rmdir(folder);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A folder of its own, made current: the file is opened by its bare name;
    // removed when the run ends.
    if (::mkdtemp(folder) == nullptr || ::chdir(folder) != 0) std::abort();
    std::atexit(remove_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytes_of(data, size);
    std::FILE* f = std::fopen("CURSO.INF", "wb");
    KORVA_FUZZ_CHECK(f != nullptr);
    KORVA_FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    KORVA_FUZZ_CHECK(std::fclose(f) == 0);

    // The field reader's records, one after another.
    std::vector<LessonRecord> expected;
    FieldReader in(bytes);
    try {
        while (!in.at_end()) expected.push_back(read_lesson_record(in, loc::lesson_fields));
    } catch (const RunError& e) {
        KORVA_FUZZ_CHECK(e.code == err::read_past_end);
    }

    Files files;
    KORVA_FUZZ_CHECK(same(read_past_lessons(files, loc::lesson_fields), expected));
    // The walk back from the end, asked for every record: it reaches the
    // start (or meets bytes not in the modules' form and reads from the start
    // instead), so it gives the same records, the last of them as far back
    // as it looks. (Asked for fewer, it stops early and cannot see a start
    // that does not read as records.)
    auto all = [](const LessonRecord&) { return true; };
    auto never = [](const LessonRecord&) { return false; };
    if (expected.size() > lessons_looked_back) expected.erase(expected.begin(), expected.end() - lessons_looked_back);
    const std::size_t every = std::numeric_limits<std::size_t>::max();
    KORVA_FUZZ_CHECK(same(recent_lessons(files, all, every, never, loc::lesson_fields), expected));
    return 0;
}
