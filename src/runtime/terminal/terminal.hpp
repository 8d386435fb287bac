// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The real terminal. terminfo (through ncursesw) tells what the terminal
// understands; the frame writer turns the console's cells into bytes, and
// each update leaves in one write. Keys are
// read byte by byte and decoded by KeyInput. The 80 x 25 screen stands at the
// top-left of the window; a smaller window shows a short request to enlarge it
// (keys typed meanwhile are dropped with a bell) until it is big enough again.
// Output follows the locale's character set: UTF-8, or an 8-bit set with the
// line drawing taken from the terminal's alternate character set; the C locale
// counts as UTF-8. The terminal is given back on every way out: restore(), the
// destructor, exit(), and the terminating and crash signals (which then take
// their default action, so the exit status still names the signal).
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/console/console.hpp"
#include "runtime/terminal/frame_writer.hpp"
#include "runtime/keys/keys.hpp"
#include "runtime/terminal/terminfo.hpp"

namespace korva {

class TerminalBackend : public Backend {
public:
    // Takes the terminal on standard input and output: raw mode, no echo,
    // alternate screen, cursor hidden. Throws std::runtime_error (message in
    // Spanish, for the user) when there is no terminal or its type is unknown.
    // Only one may exist at a time.
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    // Sends the changes at once, unless keys typed ahead are already queued:
    // then the screen is sent when the program next waits, so a burst of keys
    // costs one update instead of one per key.
    void present(const Screen& screen) override;
    void stage(const Screen& screen) override;
    Key poll_key() override;
    Key wait_key() override;
    Key wait_key_for(std::chrono::milliseconds timeout) override;
    void pause(std::chrono::milliseconds duration) override;
    ClockReading now() override;
    // Rings the terminal bell with the next update; frequency and length
    // cannot be rendered.
    void tone(double frequency_hz, double ticks) override;
    void suspend(bool keep_screen) override;
    void resume() override;
    // Gives the terminal up to the program exec is about to put in our place:
    // the screen modes left as suspend(false) leaves them, but the terminal
    // stays raw (see terminal_handoff.hpp); returns the text for
    // terminal_handoff_variable. resume() takes it back if the exec fails.
    std::string hand_off(const std::string& program) override;
    bool last_key_pasted() const override { return input_.last_pasted(); }

    // Sends the last screen handed to present() if it is still waiting, then
    // gives the terminal back for good (cooked mode, cursor shown, normal
    // screen; a terminal without an alternate screen keeps that last screen
    // with the cursor where the console's stands). Safe to call more than
    // once. Afterwards present() and tone() do nothing and reading a key
    // throws std::logic_error.
    void restore();
    // restore(), then writes `text` (UTF-8) and a line end to standard error,
    // where it stays visible on the normal screen.
    void report(std::string_view text);

    // True while the window is smaller than 80 x 25.
    bool too_small() const { return writer_->too_small(); }
    long long hidden_ms() override;

    // How long a lone Esc waits for the rest of an escape sequence.
    static constexpr std::chrono::milliseconds escape_wait = KeyInput::escape_wait;

    // Whether the terminal has said it speaks the progressive keyboard
    // protocol (then Esc comes as a sequence of its own and acts at once):
    // unknown until it answers the start-up query.
    std::optional<bool> keyboard_protocol() const { return keyboard_protocol_; }

    // How long the way out waits for the answers to the start-up queries
    // still on their way, and how late an answer may be for that: a terminal
    // silent for longer answers no query.
    static constexpr std::chrono::milliseconds answer_wait{100};
    static constexpr std::chrono::milliseconds answer_late{1000};

private:
    // ---- input
    void note_replies();
    // Reads what the terminal sends until its answer to the start-up queries
    // has come (at most answer_wait), so that none of it is left for the
    // shell or echoed once the terminal is back in line mode.
    void await_answers();
    // The modes switched on beside the screen modes (bracketed paste, the
    // keyboard protocol once the terminal has it) and the bytes that undo them.
    std::string input_modes_on() const;
    std::string input_modes_off() const;
    void give_back_bytes(std::string& out, bool leave_screen, bool place_cursor);
    // One round of waiting: polls the terminal and the signal pipe for up to
    // `timeout_ms` (-1: no limit), then reads what arrived. Sends a waiting
    // update first when it may block.
    void poll_once(int timeout_ms);
    // Reads everything the terminal has ready; false when there was nothing.
    bool read_terminal();
    bool read_if_waiting();
    void check_escape();
    Key take_key();
    void check_usable() const;
    [[noreturn]] void hang_up();

    // ---- output
    void paint_now();
    void write_out(const std::string& out);
    // Reads the window's size and sends the whole frame again.
    void handle_resize(std::string& out, bool every_cell = true);

    std::unique_ptr<FrameWriter> writer_;
    const terminfo::Caps* caps_ = nullptr;  // the writer's
    bool utf8_ = true;

    KeyInput input_;

    long long hidden_before_ms_ = 0;  // spells of a too small window that ended
    std::chrono::steady_clock::time_point small_since_;
    Screen wanted_{};            // the last screen handed to present()
    bool dirty_ = false;         // wanted_ not sent yet
    std::string update_bytes_;   // an update's bytes, its room kept for the next
    bool bell_pending_ = false;  // a tone to ring with the next update
    bool suspended_ = false;
    bool suspended_keep_ = false;
    bool restored_ = false;
    std::optional<bool> keyboard_protocol_;
    bool answer_due_ = false;  // the device attributes' answer not read yet
    std::chrono::steady_clock::time_point queried_at_;
    bool protocol_pushed_ = false;  // our flags are on the terminal's stack now
};

}  // namespace korva
