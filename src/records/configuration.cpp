// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/configuration.hpp"

#include "runtime/base/error.hpp"
#include "runtime/disk/field_reader.hpp"

namespace korva {

namespace {
// The six fields in order, numbered from `first` + 1.
void read_fields(Configuration& config, Files& files, Location first) {
    // Each field goes straight into `config`, so when a read throws, the fields before it are new
    // and the later ones keep what they held. The merging save relies on this. The offsets 1 to 6
    // give every field its own error location.
    config.adapter = files.read_text_field(first + 1);
    config.error_penalty = files.read_number_field(first + 2);
    config.reserved_number = files.read_number_field(first + 3);
    config.reserved_text = files.read_text_field(first + 4);
    config.error_message = files.read_number_field(first + 5);
    config.monitor_mode = files.read_text_field(first + 6);
}
}  // namespace

void load_configuration(Configuration& config, Files& files) {
    files.open_read(configuration_file, loc::load_configuration, configuration_read_cap);
    read_fields(config, files, loc::load_configuration);
    files.close_all(loc::load_configuration + 7);
}

namespace {
// Both saves end here, with the file already open for writing. The file holds no field names, so
// this order must match `read_fields` line for line. The file is closed here too, so a caller can
// write nothing after it.
void write_fields(const Configuration& config, Files& files) {
    files.write_text_item(item_text(config.adapter), loc::save_configuration + 1);
    files.write_number_item(config.error_penalty, loc::save_configuration + 2);
    files.write_number_item(config.reserved_number, loc::save_configuration + 3);
    files.write_text_item(item_text(config.reserved_text), loc::save_configuration + 4);
    files.write_number_item(config.error_message, loc::save_configuration + 5);
    files.write_text_item(item_text(config.monitor_mode), loc::save_configuration + 6);
    files.close_all(loc::save_configuration + 7);
}
}  // namespace

void save_configuration(const Configuration& config, Files& files) {
    files.open_write(configuration_file, loc::save_configuration);
    write_fields(config, files);
}

void save_configuration(Configuration& config, Files& files, unsigned edited) {
    // Starting from a copy of `config` gives every field a fallback before the file is read over
    // it.
    Configuration now = config;
    if (files.open_change(configuration_file, loc::save_configuration, configuration_read_cap)) {
        // What another program saved since this one loaded the file; a field
        // that cannot be read keeps this program's value.
        try {
            read_fields(now, files, loc::save_configuration);
        } catch (const RunError& e) {
            // Only a file that ends too early is accepted. Any other error leaves before
            // `start_rewrite`, so nothing has been written by then.
            if (e.code != err::read_past_end) throw;
        }
    }
    // The edits go in after the reading, which would otherwise overwrite them. With `edited` = 33
    // (1 + 32), the adapter and the monitor mode come from `config` and the other four fields from
    // `now`.
    if (edited & adapter_field) now.adapter = config.adapter;
    if (edited & error_penalty_field) now.error_penalty = config.error_penalty;
    if (edited & reserved_number_field) now.reserved_number = config.reserved_number;
    if (edited & reserved_text_field) now.reserved_text = config.reserved_text;
    if (edited & error_message_field) now.error_message = config.error_message;
    if (edited & monitor_mode_field) now.monitor_mode = config.monitor_mode;
    files.start_rewrite(loc::save_configuration);
    write_fields(now, files);
    // `config` changes last, so a failed write leaves it as the caller passed it.
    config = now;
}

}  // namespace korva
