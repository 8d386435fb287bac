/*
 * Loads and saves the configuration as six fields in one fixed order with no names beside them, so
 * the reads and the writes must keep the same order and kinds, and a field added to one side has
 * to be added to the other at the same place.
 */
#include "settings/configuration.hpp"

namespace korva {

namespace {
// Each file call passes its base plus its step, 410 to 417 and 420 to 427, so every step has a
// number of its own.
constexpr int loc_load = 410;
constexpr int loc_save = 420;
}  // namespace

void load_configuration(Configuration& config, Files& files) {
    files.open_read(configuration_file, loc_load);
    config.adapter = files.read_text_field(loc_load + 1);
    config.error_penalty = files.read_number_field(loc_load + 2);
    config.reserved_number = files.read_number_field(loc_load + 3);
    config.reserved_text = files.read_text_field(loc_load + 4);
    config.error_message = files.read_number_field(loc_load + 5);
    config.monitor_mode = files.read_text_field(loc_load + 6);
    files.close_all(loc_load + 7);
}

void save_configuration(const Configuration& config, Files& files) {
    files.open_write(configuration_file, loc_save);
    files.write_text_item(config.adapter, loc_save + 1);
    files.write_number_item(config.error_penalty, loc_save + 2);
    files.write_number_item(config.reserved_number, loc_save + 3);
    files.write_text_item(config.reserved_text, loc_save + 4);
    files.write_number_item(config.error_message, loc_save + 5);
    files.write_text_item(config.monitor_mode, loc_save + 6);
    files.close_all(loc_save + 7);
}

}  // namespace korva
