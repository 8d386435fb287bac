// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Turns the bytes a terminal sends into key texts: an ordinary key is one code
// page 437 byte, an extended key is "\0" followed by its DOS scan code. Pure and
// incremental, so it can be fed whatever each read returned and tested alone.
//
// The escape sequences of the keys are one table of data (KeyTable): the
// common forms of xterm, VT220, rxvt and the Linux console, into which the
// terminal's own terminfo keys are merged at start-up. A sequence is cut out
// by its syntax (CSI, SS3, the Linux console's "ESC [ [", ESC and one byte),
// then looked up; a modifier parameter ("ESC [ 1 ; 5 A", "ESC [ 15 ; 2 ~")
// is taken off and applied to the key found for the plain form. The keys of
// the progressive keyboard protocol ("ESC [ 27 u" for Esc ...) and a
// bracketed paste ("ESC [ 200 ~" ... "ESC [ 201 ~") are understood as well,
// and the terminal's answers to the start-up queries are noted, never keys.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korva {

// For a terminal with an 8-bit character set: the code page 437 code of each
// byte 128-255 (index byte - 128), 0 for a byte that gives no key.
using HighByteTable = std::array<unsigned char, 128>;

// The longest escape sequence the decoder collects before giving up on it.
inline constexpr std::size_t max_escape_length = 32;

// The marks a terminal puts around pasted text (bracketed paste).
inline constexpr std::string_view paste_start = "\x1b[200~";
inline constexpr std::string_view paste_end = "\x1b[201~";

// Escape sequences and the key text each stands for.
class KeyTable {
public:
    // The built-in forms.
    static KeyTable standard();
    // Adds or replaces one sequence. Only sequences that start with ESC, are 2
    // to max_escape_length bytes long and end where the decoder's syntax ends
    // them can be met in input; others are refused (false).
    bool merge(std::string_view bytes, std::string key);
    // The key text of a sequence, empty when it has none.
    std::string find(std::string_view bytes) const;
    std::size_t size() const { return keys_.size(); }

private:
    std::map<std::string, std::string, std::less<>> keys_;
};

// The terminfo key capabilities merged into the table (names as terminfo
// spells them, with the key text each gives).
struct TerminfoKey {
    const char* capability;
    std::string key;
};
std::vector<TerminfoKey> terminfo_key_names();

// Where the decoder stands in a sequence that went on past
// max_escape_length: its bytes are dropped as they come until one that
// cannot continue it, which starts afresh.
enum class OverlongSequence : unsigned char { none, csi_parameters, csi_intermediates, ss3_digits };

// One decoded key.
struct DecodedKey {
    std::string text;
    bool pasted = false;  // came inside a bracketed paste
    std::string raw;      // the bytes it was decoded from
    bool operator==(const DecodedKey&) const = default;
};

// What the terminal answered to the start-up queries.
struct TerminalReplies {
    bool keyboard_protocol = false;  // "ESC [ ? flags u": the progressive keyboard protocol is there
    bool device_attributes = false;  // "ESC [ ? ... c": the answer that comes after it, or alone
};

class KeyDecoder {
public:
    // A terminal that sends UTF-8.
    KeyDecoder() : table_(KeyTable::standard()) {}
    explicit KeyDecoder(KeyTable table) : table_(std::move(table)) {}
    // A terminal that sends one byte per character in an 8-bit character set.
    explicit KeyDecoder(const HighByteTable& high, KeyTable table = KeyTable::standard())
        : table_(std::move(table)), eight_bit_(true), high_(high) {}

    // Decodes `bytes` following everything fed before. A sequence cut off at
    // the end stays held until more bytes arrive or `flush` is called.
    std::vector<std::string> feed(std::string_view bytes);
    std::vector<DecodedKey> feed_keys(std::string_view bytes);

    // True while bytes of an unfinished sequence are held (a lone Esc, the
    // start of an escape sequence or of a UTF-8 character), or while the
    // rest of an overlong sequence is being dropped.
    bool pending() const { return !held_.empty() || overlong_ != OverlongSequence::none; }
    // The held bytes.
    const std::string& held() const { return held_; }
    // True between the start and the end of a bracketed paste.
    bool in_paste() const { return in_paste_; }

    // Called when no further byte came in time: a held lone Esc is the Esc
    // key; any other unfinished sequence is dropped. An unfinished paste stays
    // open (its end may come later), only its held tail is judged.
    std::vector<std::string> flush();
    std::vector<DecodedKey> flush_keys();

    // Answers noted since the last call.
    TerminalReplies take_replies() { return std::exchange(replies_, {}); }

    // Ends a paste whose end mark never came.
    void end_paste() { in_paste_ = false; }
    // Esc followed by a printable character is Esc and then that character,
    // never Alt + it: inside GNU screen, which sends an Esc typed just before
    // another key in one piece with it.
    void set_escape_pairs_split(bool split) { split_escape_pairs_ = split; }

    // Drops held bytes and leaves a paste.
    void reset() {
        held_.clear();
        in_paste_ = false;
        overlong_ = OverlongSequence::none;
    }

private:
    void decode(std::vector<DecodedKey>& out, bool at_end);

    KeyTable table_;
    std::string held_;
    bool in_paste_ = false;
    OverlongSequence overlong_ = OverlongSequence::none;
    bool split_escape_pairs_ = false;
    bool eight_bit_ = false;
    HighByteTable high_{};
    TerminalReplies replies_;
};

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
    // A paste whose end mark has not come after this long without a byte is
    // over: Esc, the arrows and the control keys act again.
    static constexpr std::chrono::milliseconds paste_wait{1000};

    explicit KeyInput(KeyDecoder decoder = {}) : decoder_(std::move(decoder)) {}

    // The bytes of one read, taken at `when`.
    void received(std::string_view bytes, Clock::time_point when);
    // Milliseconds a wait may last before time_out() is due; -1 when nothing
    // is held and no paste is open.
    int wait_ms(Clock::time_point now) const;
    // When the time for a held sequence is up, `read_waiting` is asked first:
    // it reads whatever has arrived meanwhile (through received()) and says
    // whether there was anything. Only when there was not do the held bytes
    // become keys.
    void time_out(Clock::time_point now, const std::function<bool()>& read_waiting);

    bool empty() const { return keys_.empty(); }
    std::size_t size() const { return keys_.size(); }
    std::string take();
    // Whether the key the last take() returned came inside a paste.
    bool last_pasted() const { return last_pasted_; }
    // Forgets queued keys and held bytes (what was typed belonged to someone else).
    void clear();
    // While set, keys are dropped as they are completed instead of queued.
    void set_dropping(bool dropping) { dropping_ = dropping; }
    // Keys dropped since the last call.
    int take_dropped();
    TerminalReplies take_replies() { return decoder_.take_replies(); }
    bool in_paste() const { return decoder_.in_paste(); }
    void set_escape_pairs_split(bool split) { decoder_.set_escape_pairs_split(split); }

    // The bytes of the keys not taken yet and of the held tail, as the
    // terminal sent them (a paste wrapped in its marks again, and closed: an
    // open paste never passes to another program), at most `limit` bytes:
    // whole keys, the oldest first. What another program reads first to go
    // on where this one stopped.
    std::string unread_bytes(std::size_t limit) const;

private:
    void add(std::vector<DecodedKey> keys);

    KeyDecoder decoder_;
    std::deque<DecodedKey> keys_;
    Clock::time_point last_bytes_{};
    bool dropping_ = false;
    bool last_pasted_ = false;
    int dropped_ = 0;
};

}  // namespace korva
