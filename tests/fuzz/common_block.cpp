// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// KORVATEX_COMMON's text, any bytes: a block read from it, written in the
// environment form, reads back as exactly the same three numbers.
#include <bit>
#include <cmath>
#include <cstdint>

#include "fuzz.hpp"
#include "runtime/system/platform.hpp"

using namespace korva;

namespace {
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto block = parse_common_block(fuzz::bytes_of(data, size));
    if (!block) return 0;
    if (!std::isfinite(block->entry_marker) || !std::isfinite(block->exercise_level) ||
        !std::isfinite(block->level_parameter))
        return 0;
    auto again = parse_common_block(format_common_block(*block));
    KORVA_FUZZ_CHECK(again.has_value());
    KORVA_FUZZ_CHECK(same(again->entry_marker, block->entry_marker));
    KORVA_FUZZ_CHECK(same(again->exercise_level, block->exercise_level));
    KORVA_FUZZ_CHECK(same(again->level_parameter, block->level_parameter));
    return 0;
}
