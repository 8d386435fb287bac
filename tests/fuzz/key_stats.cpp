// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// TECLAS.INF with any bytes: its reader takes what it can, and the file it
// writes for those counts reads back as the same counts, undamaged.
#include "records/key_stats.hpp"
#include "fuzz.hpp"

using namespace korva;
using namespace korva::exercises;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeyStatsRead read = inspect_key_stats(fuzz::bytes_of(data, size));
    for (const auto& [ch, t] : read.stats)
        KORVA_FUZZ_CHECK(ch != 0 && t.missed >= 0 && t.missed <= t.typed && t.typed <= max_key_count);
    KeyStatsRead again = inspect_key_stats(key_stats_bytes(read.stats));
    KORVA_FUZZ_CHECK(!again.damaged);
    KORVA_FUZZ_CHECK(again.stats == read.stats);
    return 0;
}
