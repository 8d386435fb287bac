// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A list of common Spanish words for the review lessons: lower case, code
// page 437, each typed on the Spanish keyboard (letters, ñ, the accented
// vowels and ü), no word twice, none vulgar anywhere Spanish is spoken
// and none of Spain alone. Filtered to the keys a student has been
// taught, it gives the review words rather than drill groups.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace korva::exercises {

// Every word, in a fixed order.
std::span<const std::string_view> spanish_words();

// The words made only of characters in `taught`, in the list's order.
std::vector<std::string_view> words_within(std::string_view taught);

// Nouns for the review's figures, so that a number or an ordinal agrees with
// the word it goes with: plural nouns to follow a number of two digits or
// more ("15 casas"), and singular nouns, masculine or feminine, to follow an
// ordinal ("3.º piso", "2.ª planta").
std::span<const std::string_view> counted_nouns();
std::span<const std::string_view> ordinal_nouns(bool feminine);

}  // namespace korva::exercises
