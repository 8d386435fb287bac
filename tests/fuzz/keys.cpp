// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The key decoder over any bytes, UTF-8 and 8-bit: the same keys however the
// bytes are cut between reads, never more held than the longest sequence,
// and idle after the time-out.
#include <string>
#include <vector>

#include "fuzz.hpp"
#include "runtime/keys/keys.hpp"

using namespace korva;

namespace {

HighByteTable latin1_like() {
    HighByteTable t{};
    for (int b = 128; b < 256; ++b) t[b - 128] = static_cast<unsigned char>(b % 3 == 0 ? 0 : b);
    return t;
}

void decode(KeyDecoder& whole, KeyDecoder& cut, std::string_view input, std::string_view cuts) {
    whole.reset();
    cut.reset();
    std::vector<DecodedKey> at_once = whole.feed_keys(input);
    std::vector<DecodedKey> pieces;
    std::size_t c = 0;
    for (std::size_t at = 0; at < input.size();) {
        std::size_t n = cuts.empty() ? 1 : 1 + static_cast<unsigned char>(cuts[c++ % cuts.size()]) % 9;
        if (n > input.size() - at) n = input.size() - at;
        for (auto& k : cut.feed_keys(input.substr(at, n))) pieces.push_back(std::move(k));
        KORVA_FUZZ_CHECK(cut.held().size() <= max_escape_length);
        at += n;
    }
    KORVA_FUZZ_CHECK(pieces == at_once);
    KORVA_FUZZ_CHECK(whole.held() == cut.held());
    KORVA_FUZZ_CHECK(whole.in_paste() == cut.in_paste());
    for (KeyDecoder* d : {&whole, &cut}) {
        d->flush_keys();
        if (d->in_paste()) d->feed(paste_end);
        KORVA_FUZZ_CHECK(!d->pending());
        KORVA_FUZZ_CHECK(d->feed("\x1b[B") == std::vector<std::string>{std::string("\0P", 2)});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view all = fuzz::bytes_of(data, size);
    // The first bytes say where the reads are cut (up to 8 of them), the rest are typed.
    std::size_t n = all.empty() ? 0 : static_cast<unsigned char>(all[0]) % 9;
    if (n + 1 > all.size()) n = all.empty() ? 0 : all.size() - 1;
    std::string_view cuts = all.substr(all.empty() ? 0 : 1, n);
    std::string_view input = all.substr(std::min(all.size(), n + 1));
    // Made once (the table is large); reset for each input.
    static KeyDecoder utf8_whole, utf8_cut, high_whole(latin1_like()), high_cut(latin1_like());
    decode(utf8_whole, utf8_cut, input, cuts);
    decode(high_whole, high_cut, input, cuts);
    return 0;
}
