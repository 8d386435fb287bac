// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// KORVATEX_TERMINAL's text, any bytes: a hand-off read from it (by the
// process it names, the keys fresh), written again, reads back the same:
// the mode byte for byte, the program and the keys.
#include <cstring>

#include "fuzz.hpp"
#include "runtime/terminal/terminal_handoff.hpp"

using namespace korva;

namespace {
// The reading process's id and clock, and the program it runs; the seeds are
// written for them.
constexpr long pid = 4242;
constexpr long long now_ms = 1'000'000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::bytes_of(data, size);
    auto handoff = parse_terminal_handoff(text, pid, now_ms, "/usr/bin/korvatex");
    if (!handoff) return 0;
    KORVA_FUZZ_CHECK(handoff->keys.size() <= handoff_key_limit);
    // Read by the program it names, at once: the keys are kept.
    auto again = parse_terminal_handoff(format_terminal_handoff(*handoff, pid, now_ms), pid, now_ms, handoff->program);
    KORVA_FUZZ_CHECK(again.has_value());
    KORVA_FUZZ_CHECK(std::memcmp(&again->mode, &handoff->mode, sizeof handoff->mode) == 0);
    KORVA_FUZZ_CHECK(again->program == handoff->program);
    KORVA_FUZZ_CHECK(again->keys == handoff->keys);
    // Another process never takes it.
    KORVA_FUZZ_CHECK(!parse_terminal_handoff(text, pid + 1, now_ms, handoff->program));
    return 0;
}
