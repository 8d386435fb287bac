// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The field reader over any bytes, read as a program reads a file: text
// fields, number fields and lines in an order the input chooses. Each read
// moves on (the reads end) or raises error 62 at the end, never another
// error; a text field is at most 255 characters.
#include <string>

#include "fuzz.hpp"
#include "runtime/base/error.hpp"
#include "runtime/disk/field_reader.hpp"

using namespace korva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view all = fuzz::bytes_of(data, size);
    // The first byte chooses the reads, two bits each, in turn.
    const unsigned order = all.empty() ? 0 : static_cast<unsigned char>(all[0]);
    std::string_view bytes = all.substr(all.empty() ? 0 : 1);
    FieldReader in(bytes);
    for (int step = 0; !in.at_end(); ++step) {
        KORVA_FUZZ_CHECK(step <= static_cast<int>(bytes.size()));
        try {
            switch ((order >> (2 * (step % 4))) & 3) {
                case 0:
                case 3: KORVA_FUZZ_CHECK(in.read_text_field(Location{1}).size() <= 255); break;
                case 1: in.read_number_field(Location{1}); break;
                case 2: in.read_line(Location{1}); break;
            }
        } catch (const RunError& e) {
            KORVA_FUZZ_CHECK(e.code == err::read_past_end);
            break;
        }
    }
    std::string rest = in.read_rest();
    KORVA_FUZZ_CHECK(rest.size() <= bytes.size());
    return 0;
}
