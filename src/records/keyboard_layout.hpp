// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Which keyboard a disk's students type on, by the name its course settings
// give it: "es", Spain's, or "latam", the Latin American one.
#pragma once

#include <optional>
#include <string_view>

namespace korva {

enum class KeyboardLayout { es, latam };

inline constexpr std::string_view keyboard_layout_name(KeyboardLayout k) {
    return k == KeyboardLayout::latam ? "latam" : "es";
}

// The layout a name stands for (exactly "es" or "latam"); nothing for any other.
inline constexpr std::optional<KeyboardLayout> keyboard_layout_named(std::string_view name) {
    if (name == "es") return KeyboardLayout::es;
    if (name == "latam") return KeyboardLayout::latam;
    return std::nullopt;
}

}  // namespace korva
