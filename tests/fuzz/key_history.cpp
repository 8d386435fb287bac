// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// HISTORIA.INF with any bytes: its reader gives a history or none, and the
// file it writes for that history reads back as the same history.
#include "records/key_history.hpp"
#include "fuzz.hpp"

using namespace korva;
using namespace korva::exercises;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeyHistory history = parse_key_history(fuzz::bytes_of(data, size));
    KORVA_FUZZ_CHECK(parse_key_history(key_history_bytes(history)) == history);
    return 0;
}
