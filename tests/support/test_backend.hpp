// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The headless backend with the hooks the program tests use: a callback at
// every pause and the stack depth seen at each wait for a key.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "support/headless.hpp"

namespace korva::testing {

class TestBackend : public HeadlessBackend {
public:
    Key wait_key() override {
        note_stack();
        return HeadlessBackend::wait_key();
    }
    Key wait_key_for(std::chrono::milliseconds timeout) override {
        note_stack();
        return HeadlessBackend::wait_key_for(timeout);
    }
    void pause(std::chrono::milliseconds duration) override {
        if (on_pause) on_pause();
        HeadlessBackend::pause(duration);
    }

    // Runs at every pause, before the clock moves: lets a test make a device fail.
    std::function<void()> on_pause;
    // Highest and lowest stack addresses seen when waiting for a key: their
    // distance shows whether moving between screens piles up callers.
    std::uintptr_t stack_high = 0;
    std::uintptr_t stack_low = UINTPTR_MAX;

private:
    void note_stack() {
        auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        stack_high = std::max(stack_high, here);
        stack_low = std::min(stack_low, here);
    }
};

}  // namespace korva::testing
