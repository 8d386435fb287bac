// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The course settings kept in "mecgraph.ser": six lines, in this order.
#pragma once

#include <cstddef>
#include <string>

#include "records/locations.hpp"
#include "runtime/files.hpp"

namespace korva {

struct Configuration {
    std::string adapter;        // "S" Hercules, "N" VGA
    float error_penalty = 0;
    float reserved_number = 0;  // carried through unchanged
    std::string reserved_text;  // carried through unchanged
    float error_message = 0;
    std::string monitor_mode;   // "C" colour, "M" monochrome
};

inline constexpr const char* configuration_file = "mecgraph.ser";
// A few short lines: a larger file is no settings file.
inline constexpr std::size_t configuration_read_cap = 64 * Files::KiB;

// Reads the six fields; the fields read before a failure keep their new values.
void load_configuration(Configuration& config, Files& files);
// Rewrites the whole file.
void save_configuration(const Configuration& config, Files& files);

}  // namespace korva
