// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "support/temp_folder.hpp"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace korva::testing {

// Isolates tests from the real system. Making a folder guard remembers the current folder, creates
// a uniquely named one and moves into it, so relative file names resolve there until the guard is
// destroyed. The environment guard likewise snapshots variables and restores them on destruction.
TempFolder::TempFolder() {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "korvatex-test-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name
    // afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
    std::filesystem::current_path(path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Step out before deleting, so the process is not left in a removed folder. The error code
    // overloads keep filesystem errors from throwing out of the destructor.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path, ignored);
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps bytes such as CR LF exactly as given.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

Environment::Environment(const std::vector<std::string>& names) {
    for (const auto& n : names) {
        const char* v = std::getenv(n.c_str());
        // An unset variable is stored as nullopt, distinct from an empty one, so that restoring it
        // unsets it again.
        saved_[n] = v ? std::optional<std::string>(v) : std::nullopt;
    }
}

Environment::~Environment() {
    for (const auto& [n, v] : saved_) set(n, v);
}

void Environment::set(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

}  // namespace korva::testing
