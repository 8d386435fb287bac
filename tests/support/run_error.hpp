// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The run-time error an action raises, as "code@location", or "no error".
#pragma once

#include <functional>
#include <string>

#include "runtime/base/error.hpp"

namespace korva::testing {

inline std::string error_of(const std::function<void()>& action) {
    try {
        action();
        return "no error";
    } catch (const RunError& e) {
        return std::to_string(e.code) + "@" + std::to_string(e.location);
    }
}

}  // namespace korva::testing
