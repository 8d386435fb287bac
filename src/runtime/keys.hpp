// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Turns the bytes a terminal sends into key texts: an ordinary key is one code
// page 437 byte, an extended key is "\0" followed by its DOS scan code. Pure and
// incremental, so it can be fed whatever each read returned and tested alone.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

// For a terminal with an 8-bit character set: the code page 437 code of each
// byte 128-255 (index byte - 128), 0 for a byte that gives no key.
using HighByteTable = std::array<unsigned char, 128>;

class KeyDecoder {
public:
    // A terminal that sends UTF-8.
    KeyDecoder() = default;
    // A terminal that sends one byte per character in an 8-bit character set.
    explicit KeyDecoder(const HighByteTable& high) : eight_bit_(true), high_(high) {}

    // Decodes `bytes` following everything fed before. A sequence cut off at
    // the end stays held until more bytes arrive or `flush` is called.
    std::vector<std::string> feed(std::string_view bytes);

    // True while bytes of an unfinished sequence are held (a lone Esc, the
    // start of an escape sequence or of a UTF-8 character).
    bool pending() const { return !held_.empty(); }

    // Called when no further byte came in time: a held lone Esc is the Esc
    // key; any other unfinished sequence is dropped.
    std::vector<std::string> flush();

    // Drops held bytes.
    void reset() { held_.clear(); }

private:
    // Decodes from the front of held_; leaves an unfinished tail in place.
    void decode(std::vector<std::string>& out, bool at_end);

    std::string held_;
    bool eight_bit_ = false;
    HighByteTable high_{};
};

// The longest escape sequence the decoder collects before giving up on it.
inline constexpr std::size_t max_escape_length = 32;

// The keys of one terminal in the order they were typed: the bytes of each
// read go through the decoder, whole keys into a queue. A sequence still
// unfinished once `escape_wait` has passed since the last bytes becomes keys
// (a lone Esc is the Esc key) only when no further byte is already waiting,
// so a sequence cut between two reads stays one key however late the program
// comes to read the rest.
class KeyInput {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds escape_wait{20};

    explicit KeyInput(KeyDecoder decoder = {}) : decoder_(std::move(decoder)) {}

    // The bytes of one read, taken at `when`.
    void received(std::string_view bytes, Clock::time_point when);
    // Milliseconds a wait may last before time_out() is due; -1 when nothing is held.
    int wait_ms(Clock::time_point now) const;
    // When the time for a held sequence is up, `read_waiting` is asked first:
    // it reads whatever has arrived meanwhile (through received()) and says
    // whether there was anything. Only when there was not do the held bytes
    // become keys.
    void time_out(Clock::time_point now, const std::function<bool()>& read_waiting);

    bool empty() const { return keys_.empty(); }
    std::size_t size() const { return keys_.size(); }
    std::string take();
    // Forgets queued keys and held bytes (what was typed belonged to someone else).
    void clear();
    // While set, keys are dropped as they are completed instead of queued.
    void set_dropping(bool dropping) { dropping_ = dropping; }
    // Keys dropped since the last call.
    int take_dropped();

private:
    void add(std::vector<std::string> keys);

    KeyDecoder decoder_;
    std::deque<std::string> keys_;
    Clock::time_point last_bytes_{};
    bool dropping_ = false;
    int dropped_ = 0;
};

}  // namespace korva
