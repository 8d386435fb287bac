// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "records/configuration.hpp"

namespace korva {

void load_configuration(Configuration& config, Files& files) {
    files.open_read(configuration_file, loc::load_configuration, configuration_read_cap);
    config.adapter = files.read_text_field(loc::load_configuration + 1);
    config.error_penalty = files.read_number_field(loc::load_configuration + 2);
    config.reserved_number = files.read_number_field(loc::load_configuration + 3);
    config.reserved_text = files.read_text_field(loc::load_configuration + 4);
    config.error_message = files.read_number_field(loc::load_configuration + 5);
    config.monitor_mode = files.read_text_field(loc::load_configuration + 6);
    files.close_all(loc::load_configuration + 7);
}

void save_configuration(const Configuration& config, Files& files) {
    files.open_write(configuration_file, loc::save_configuration);
    files.write_text_item(config.adapter, loc::save_configuration + 1);
    files.write_number_item(config.error_penalty, loc::save_configuration + 2);
    files.write_number_item(config.reserved_number, loc::save_configuration + 3);
    files.write_text_item(config.reserved_text, loc::save_configuration + 4);
    files.write_number_item(config.error_message, loc::save_configuration + 5);
    files.write_text_item(config.monitor_mode, loc::save_configuration + 6);
    files.close_all(loc::save_configuration + 7);
}

}  // namespace korva
