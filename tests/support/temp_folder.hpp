// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Helpers for tests that touch the real system: a fresh folder made current
// for a test's lifetime, whole-file reads and writes, the names in a folder,
// and saved environment variables put back afterwards.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korva::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;

private:
    std::filesystem::path previous_;
};

void write_file(const std::filesystem::path& path, const std::string& bytes);
std::string read_file(const std::filesystem::path& path);
// The names in a folder, hidden ones included.
std::set<std::string> names_in(const std::filesystem::path& folder);

// Puts the listed variables back as they were when the guard was made.
class Environment {
public:
    explicit Environment(const std::vector<std::string>& names);
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    static void set(const std::string& name, const std::optional<std::string>& value);

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace korva::testing
