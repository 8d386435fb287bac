// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Runs a piece of a test in a child process watched from outside: killed when
// it runs too long or its resident memory grows too far, so that a reader that
// blocks or swallows memory fails the test instead of hanging the machine.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace korva::testing {

struct ChildOutcome {
    bool finished = false;     // the body returned; else `report` says why not
    std::string report;        // the body's result, or the reason it was stopped
    double seconds = 0;        // the body's own time
    std::size_t peak_kib = 0;  // growth of the peak resident memory over the body
};

ChildOutcome run_bounded(const std::function<std::string()>& body, std::chrono::milliseconds time_limit,
                         std::size_t memory_limit_kib);

}  // namespace korva::testing
