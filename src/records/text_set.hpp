// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// Which texts a disk's students type in levels 2 and 3, by the name its
// course settings give them: "es", Spain's, or "america", the Americas' set,
// written in the ustedes form with the words used there.
#pragma once

#include <optional>
#include <string_view>

namespace korva {

enum class TextSet { es, america };

inline constexpr std::string_view text_set_name(TextSet t) { return t == TextSet::america ? "america" : "es"; }

// The set a name stands for (exactly "es" or "america"); nothing for any other.
inline constexpr std::optional<TextSet> text_set_named(std::string_view name) {
    if (name == "es") return TextSet::es;
    if (name == "america") return TextSet::america;
    return std::nullopt;
}

}  // namespace korva
