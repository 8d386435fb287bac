// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The course settings kept in "mecgraph.ser": six lines, in this order.
#pragma once

#include <cstddef>
#include <string>

#include "records/locations.hpp"
#include "runtime/disk/files.hpp"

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
// The fields of a save, as a set of bits.
enum ConfigurationField : unsigned {
    adapter_field = 1,
    error_penalty_field = 2,
    reserved_number_field = 4,
    reserved_text_field = 8,
    error_message_field = 16,
    monitor_mode_field = 32,
    all_configuration_fields = 63,
};

// Rewrites the whole file. A text that the reading would split (one read
// from a quoted field, holding a comma or a line end) is written quoted, so
// that it reads back as it was.
void save_configuration(const Configuration& config, Files& files);
// Saves what the user changed and nothing else: the file is read again under
// its lock, the fields in `edited` are taken from `config` and the others
// stay as the file holds them now (as `config` holds them when the file is
// missing or cannot be read that far); `config` then holds what was saved.
void save_configuration(Configuration& config, Files& files, unsigned edited);

}  // namespace korva
