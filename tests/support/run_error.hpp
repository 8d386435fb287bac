// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The run-time error an action raises, as "code@location", or "no error";
// a location written out in a test (4711_loc), shown by its number.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "runtime/base/error.hpp"

namespace korva {

consteval Location operator""_loc(unsigned long long number) { return Location{static_cast<int>(number)}; }

inline void PrintTo(Location location, std::ostream* out) { *out << location_number(location); }

}  // namespace korva

namespace korva::testing {

inline std::string error_of(const std::function<void()>& action) {
    try {
        action();
        return "no error";
    } catch (const RunError& e) {
        return std::to_string(e.code) + "@" + std::to_string(location_number(e.location));
    }
}

}  // namespace korva::testing
