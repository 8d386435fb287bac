// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// KeyInput: the decoder's keys queued in the order typed, the lone-Esc
// time-out, and the unread bytes another program goes on from.
#include "runtime/keys/keys.hpp"

#include <utility>

#include "runtime/base/trace.hpp"

namespace korva {

void KeyInput::add(std::vector<DecodedKey> keys) {
    if (dropping_) {
        if (!keys.empty()) KORVA_TRACE("%zu teclas descartadas", keys.size());
        dropped_ += static_cast<int>(keys.size());
        return;
    }
    for (auto& key : keys) {
        KORVA_TRACE("tecla %s%s", trace::printable(key.text).c_str(), key.pasted ? " (pegada)" : "");
        keys_.push_back(std::move(key));
    }
}

void KeyInput::received(std::string_view bytes, Clock::time_point when) {
    if (bytes.empty()) return;
    last_bytes_ = when;
    add(decoder_.feed_keys(bytes));
}

int KeyInput::wait_ms(Clock::time_point now) const {
    std::chrono::milliseconds wait{};
    if (decoder_.pending()) wait = escape_wait;
    else if (decoder_.in_paste()) wait = paste_wait;
    else return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(last_bytes_ + wait - now).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

void KeyInput::time_out(Clock::time_point now, const std::function<bool()>& read_waiting) {
    if (decoder_.pending()) {
        if (now - last_bytes_ < escape_wait) return;
        if (read_waiting()) return;  // the rest was there already: decoded with it
        add(decoder_.flush_keys());
    }
    if (decoder_.in_paste() && !decoder_.pending() && now - last_bytes_ >= paste_wait) {
        if (read_waiting()) return;
        decoder_.end_paste();
    }
}

std::string KeyInput::take() {
    DecodedKey key = std::move(keys_.front());
    keys_.pop_front();
    last_pasted_ = key.pasted;
    return std::move(key.text);
}

void KeyInput::clear() {
    keys_.clear();
    decoder_.reset();
    dropped_ = 0;
    last_pasted_ = false;
}

int KeyInput::take_dropped() { return std::exchange(dropped_, 0); }

std::string KeyInput::unread_bytes(std::size_t limit) const {
    std::string out;
    bool open = false;  // inside a paste's marks
    auto mark = [&open](bool pasted) { return pasted == open ? std::string_view{} : pasted ? paste_start : paste_end; };
    bool cut = false;
    for (const DecodedKey& key : keys_) {
        std::string piece = std::string(mark(key.pasted)) + key.raw;
        // Room is kept for the end mark of a paste that has to stop here.
        std::size_t closing = key.pasted ? paste_end.size() : 0;
        if (out.size() + piece.size() + closing > limit) {
            cut = true;
            break;
        }
        out += piece;
        open = key.pasted;
    }
    if (!cut) {
        // The held tail. Inside a paste an Esc there is the start of its end
        // mark, which is dropped with the paste closed below.
        const bool pasting = decoder_.in_paste();
        std::string_view held = decoder_.held();
        if (pasting && !held.empty() && held[0] == '\x1b') held = {};
        std::string piece = std::string(mark(pasting)) + std::string(held);
        if (out.size() + piece.size() + (pasting ? paste_end.size() : 0) <= limit) {
            out += piece;
            open = pasting;
        }
    }
    if (open) out += paste_end;
    return out;
}

}  // namespace korva
