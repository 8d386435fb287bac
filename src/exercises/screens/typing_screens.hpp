// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The typing screens: the drill screen of level 1 and the page screen of the
// speed texts. The typing loop draws a screen whole, updates it after each
// key and moves its clock once a second.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "exercises/screens/exercise.hpp"
#include "exercises/screens/keyboard_drawing.hpp"
#include "exercises/model/typing.hpp"
#include "ui/state.hpp"

namespace korva::exercises {

struct TypingScreen {
    virtual ~TypingScreen() = default;
    virtual void draw(State& st, const Typing& t, long long now) = 0;  // the whole screen
    // After a key: `before` is the position the key was typed at.
    virtual void update(State& st, const Typing& t, long long now, std::size_t before) = 0;
    virtual void clock(State& st, const Typing& t, long long now) = 0;
    // A short note to the student on the screen's message row ("" clears it).
    virtual void message(State& st, const Typing& t, std::string_view text) = 0;
};

inline constexpr std::string_view paste_message = "Texto pegado: no cuenta. Escriba con el teclado.";

// Level 1: one drill line at a time over the keyboard, the next key lit.
struct DrillScreen : TypingScreen {
    DrillScreen(int level, const Exercise& ex) : level(level), ex(ex) {}
    int level;
    const Exercise& ex;

    void draw(State& st, const Typing& t, long long now) override;
    void update(State& st, const Typing& t, long long now, std::size_t before) override;
    void clock(State& st, const Typing& t, long long now) override { status(st, t, now); }
    void message(State& st, const Typing& t, std::string_view text) override;

private:
    void line(State& st, const Typing& t);
    // The next key lit and named: the whole keyboard (`whole`), or, as a key
    // is typed, only the caps whose look changes and the hint when its key does.
    void next_key(State& st, const Typing& t, bool whole);
    void cursor(State& st, const Typing& t, std::size_t start);
    void status(State& st, const Typing& t, long long now);

    // What the keyboard and the hint show for a next key, worked out once
    // (for every character of the model when the drill is drawn; '\0':
    // nothing lit, no hint).
    struct KeyHint {
        CapLooks lit;
        std::string shown, how;  // the hint's two lines, fitted
    };
    const KeyHint& hint_for(State& st, char next);

    std::array<std::optional<KeyHint>, 256> hints_;
    char lit_shown_ = '\0';   // the key the keyboard shows lit
    char hint_shown_ = '\0';  // the key the hint names
};

// Levels 2 and 3: the text in pages of model and typed lines, with the
// running time and net rate.
struct SpeedScreen : TypingScreen {
    SpeedScreen(int level, const Exercise& ex, float penalty) : level(level), ex(ex), penalty(penalty) {}
    int level;
    const Exercise& ex;
    float penalty;
    std::size_t page = 0;

    void draw(State& st, const Typing& t, long long now) override;
    void update(State& st, const Typing& t, long long now, std::size_t before) override;
    void clock(State& st, const Typing& t, long long now) override { status(st, t, now); }
    void message(State& st, const Typing& t, std::string_view text) override;

private:
    std::size_t current_page(const Typing& t) const;
    void draw_page(State& st, const Typing& t);
    void status(State& st, const Typing& t, long long now);
    void place_cursor(State& st, const Typing& t);
};

}  // namespace korva::exercises
