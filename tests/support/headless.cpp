// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "support/headless.hpp"

#include <stdexcept>

#include "app/locations.hpp"
#include "classroom/locations.hpp"
#include "exercises/screens/locations.hpp"
#include "frame/locations.hpp"
#include "records/locations.hpp"
#include "runtime/console/locations.hpp"
#include "settings/locations.hpp"
#include "students/locations.hpp"

namespace korva {

// The scripted failure's number is none of the program's.
static_assert(loc::ranges_apart({loc::console_range, loc::frame_range, loc::student_records_range,
                                 loc::configuration_range, loc::students_range, loc::settings_range,
                                 loc::program_range, loc::exercises_range, loc::classroom_range,
                                 loc::test_range}),
              "the tests' location range overlaps a room's");

namespace {
// An empty key from a non-empty text means the text was refused, so a typing slip in a test fails
// at once. An empty text passes, but its empty key is later dropped from the script without
// reaching the program.
Key scripted(std::string_view text) {
    Key key = Key::from_text(text);
    if (key.empty() && !text.empty()) throw std::invalid_argument("not a key text: " + std::string(text));
    return key;
}
}  // namespace

HeadlessBackend& HeadlessBackend::keys(std::initializer_list<std::string> texts) {
    for (const auto& t : texts) script_.push_back({scripted(t), 0});
    return *this;
}

HeadlessBackend& HeadlessBackend::key(std::string_view text) { return key(scripted(text)); }

HeadlessBackend& HeadlessBackend::key(Key key) {
    script_.push_back({key, 0});
    return *this;
}

HeadlessBackend& HeadlessBackend::paste(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        // CR followed by LF counts as one Enter, so "a\r\nb" queues three keys. LF followed by CR
        // still gives two Enters.
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        Item item{ch == '\r' || ch == '\n' ? Key::enter : Key::character(ch), 0};
        item.pasted = true;
        script_.push_back(std::move(item));
    }
    return *this;
}

HeadlessBackend& HeadlessBackend::idle(int polls) {
    // The empty key marks an item that only waits. A count of zero or less gives no empty answer
    // and is dropped.
    script_.push_back({Key{}, polls});
    return *this;
}

HeadlessBackend& HeadlessBackend::hidden(int polls) {
    script_.push_back({Key{}, polls, 0, true});
    return *this;
}

HeadlessBackend& HeadlessBackend::fail(int code) {
    // The code must not be 0, because the polls would drop such an item as empty.
    script_.push_back({Key{}, 0, code});
    return *this;
}

// Needs a non-empty script. The item is removed before its error is raised, so a scripted failure
// happens once and the next poll goes on with the item after it. A failure leaves the pasted mark
// of the previous key unchanged.
Key HeadlessBackend::take_front() {
    Item item = script_.front();
    script_.pop_front();
    if (item.error) throw RunError(item.error, loc::scripted_failure);
    last_pasted_ = item.pasted;
    return item.key;
}

Key HeadlessBackend::poll_key() {
    // A used-up idle item stays in front until the next poll drops it here. After idle(2) and "a",
    // two polls answer empty and the third drops the item and returns "a". Failures also carry an
    // empty key, hence the separate test for an error.
    while (!script_.empty() && script_.front().key.empty() && script_.front().idle <= 0 && !script_.front().error)
        script_.pop_front();
    if (script_.empty()) throw ScriptEnd{};
    Item& item = script_.front();
    if (item.idle > 0) {
        // Unlike a timed wait, a plain poll leaves the clock and the hidden time alone.
        --item.idle;
        return {};
    }
    return take_front();
}

Key HeadlessBackend::wait_key_for(std::chrono::milliseconds timeout) {
    while (!script_.empty() && script_.front().key.empty() && script_.front().idle <= 0 && !script_.front().error)
        script_.pop_front();
    if (script_.empty()) throw ScriptEnd{};
    if (script_.front().idle > 0) {
        --script_.front().idle;
        // Hidden time grows by the full timeout of each wait: hidden(3) with waits of 50 ms adds
        // 150.
        if (script_.front().hidden) hidden_ms_ += timeout.count();
        // The call is virtual, so a derived backend's pause hook also runs for every wait that
        // times out.
        pause(timeout);
        return {};
    }
    return take_front();
}

// A blocking wait has no empty answer to give, so idle and hidden items are dropped whatever their
// remaining count, without moving the clock.
Key HeadlessBackend::wait_key() {
    while (!script_.empty() && script_.front().key.empty() && !script_.front().error) script_.pop_front();
    if (script_.empty()) throw ScriptEnd{};
    return take_front();
}

// Each unit carries into the next: 45,500 ms after 10:30:15.000 makes 60 seconds and 500 ms, so
// the clock reads 10:31:00.500. Hours wrap at 24 and the date stays as it was, even past midnight.
void HeadlessBackend::pause(std::chrono::milliseconds duration) {
    paused_ms += duration.count();
    long long ms = clock.millisecond + duration.count();
    clock.millisecond = static_cast<int>(ms % 1000);
    long long seconds = clock.second + ms / 1000;
    clock.second = static_cast<int>(seconds % 60);
    long long minutes = clock.minute + seconds / 60;
    clock.minute = static_cast<int>(minutes % 60);
    clock.hour = static_cast<int>((clock.hour + minutes / 60) % 24);
}

std::string row_text(const Screen& screen, int row, int col, int length) {
    std::string out;
    // Columns count from 1. Reading stops at the right edge, so the result can be shorter than the
    // length asked for.
    for (int c = col; c < col + length && c <= screen_cols; ++c) out.push_back(static_cast<char>(screen.at(row, c).ch));
    return out;
}

int code_of_first(std::string_view text, Location location) {
    if (text.empty()) raise_error(err::illegal_argument, location);
    // The cast keeps codes above 127 positive, giving 128 to 255.
    return static_cast<unsigned char>(text[0]);
}

}  // namespace korva
