// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// The PC keyboards the course knows, ISO layout: Spain's and the Latin
// American one, each a table of the keys the exercises draw and light, the
// finger each key belongs to, and which keys a character needs. Characters
// are code page 437 bytes. Every function takes the layout in force; without
// one it is Spain's.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/keyboard_layout.hpp"

namespace korva::exercises {

enum class Finger {
    left_little,
    left_ring,
    left_middle,
    left_index,
    thumb,
    right_index,
    right_middle,
    right_ring,
    right_little
};

enum class KeyRole {
    character,    // types what it shows (letters, digits, signs, the space bar)
    dead_accent,  // ´ ¨ and ` ^: marks the vowel typed next
    shift,        // one of the two Shift keys
    altgr,        // AltGr: held for the third sign of a key (@ # [ ] ...)
    control,      // drawn and named only: Tab, Bloq Mayús, Intro, Retroceso, Ctrl, Alt
};

struct KeyCap {
    int row;           // 0 number row, 1 top row, 2 home row, 3 bottom row, 4 space bar
    int index;         // position in its row, from 0, left to right
    char plain;        // character of the key alone ('\0' if none)
    char shifted;      // character with Shift ('\0' if none)
    Finger finger;
    std::string_view label;  // what the drawing prints on the cap (empty for the space bar)
    KeyRole role;
    char altgr = '\0';       // character with AltGr ('\0' if none)
};

// One stroke of a character: the key, and the Shift or AltGr held with it.
struct Stroke {
    const KeyCap* modifier;  // nullptr, one of the Shifts or AltGr
    const KeyCap* key;
    bool operator==(const Stroke&) const = default;
};

// What is held with a dead key to mark a vowel.
enum class DeadHold { none, shift, altgr };

// A vowel made of a dead key (alone, with Shift or with AltGr), then the vowel.
struct DeadVowel {
    char ch;
    const KeyCap* dead;
    DeadHold hold;
    char vowel;
};

// A keyboard: its keys, the vowels its dead keys make, and the keys the
// hints name.
struct Layout {
    KeyboardLayout id;
    std::span<const KeyCap> keys;       // row by row, left to right
    std::span<const KeyCap> controls;   // drawn and named only
    std::span<const DeadVowel> vowels;  // the accented vowels
    const KeyCap* left_shift;
    const KeyCap* right_shift;
    const KeyCap* altgr;
    const KeyCap* acute;  // the ´ ¨ key
};

// The layout of that name; without one, Spain's.
const Layout& layout(KeyboardLayout id = KeyboardLayout::es);

// Every key, row by row and left to right within a row. The bottom row starts
// with the left Shift and ends with the right Shift; the space bar is row 4.
// Letter keys are labelled with their capital; the other keys with their
// shifted character followed by the plain one ("!1", "¿¡"). The ´ key has no
// code page 437 character of its own (cp437 lacks ´ and ¨): both its
// characters are '\0' and its label is "üá", the letters it makes, as a
// stand-in (the drawings explain it in a legend). Spain's: the ´ key right of
// Ñ, the ` ^ key right of P. Latin America's: | ° left of 1, ¿ ¡ unshifted and
// shifted, the ´ key right of P, { [ and } ] right of Ñ, @ on AltGr+Q.
std::span<const KeyCap> keyboard(const Layout& l = layout());

// The keys that are drawn and named but type no character of their own, row
// by row: Retroceso (row 0), Tab and Intro (row 1; Intro reaches down into
// row 2 as on an ISO keyboard), Bloq Mayús (row 2), and Ctrl, Alt, AltGr and
// Ctrl around the space bar (row 4). AltGr, held with the right thumb, gives a
// key's third sign: on Spain's, | @ # ~ ¬ on 1 2 3 4 6, \ on º, [ ] on ` +,
// { } on ´ ç; on Latin America's, ¬ on |, @ on Q, \ on ', ~ on +, ^ on {
// and ` on } (these two dead, marking â and à).
std::span<const KeyCap> control_keys(const Layout& l = layout());

// How `ch` is typed, stroke by stroke: one stroke for a key's character, two
// for an accented vowel (the dead key, then the vowel; 'ü' is Shift+´ then u,
// 'Ü' Shift+´ then Shift+u). Empty when this keyboard cannot type `ch`.
std::vector<Stroke> strokes_for(char ch, const Layout& l = layout());

// Whether the keyboard types `ch` (a character of a line or a text).
bool can_type(char ch, const Layout& l = layout());

// The keys that type `ch`, in typing order and without repeats: for each
// stroke the Shift it needs (the one of the opposite hand), then the key.
// Accented vowels take two strokes: the dead key first (´ for á é í ó ú É,
// Shift+´ for ü ä ë ï ö ÿ Ü Ä Ö, ` for à è ì ò ù, Shift+` for â ê î ô û on
// Spain's), then the vowel; so 'á' gives {´, a} and 'Ü' gives {left Shift, ´,
// u}. The key that types the character itself is always last. The AltGr
// signs give {AltGr, key}: '@' is {AltGr, 2} on Spain's, {AltGr, Q} on Latin
// America's. Empty when this keyboard cannot type `ch` (control codes, box
// drawing).
std::vector<const KeyCap*> keys_for(char ch, const Layout& l = layout());

// `text` with each character this keyboard cannot type, but has a stand-in
// for, replaced by it: º by °, ª by a, ç Ç by c C, · by a period. Each is one
// byte for one, so lengths and wrapping stay; on Spain's keyboard nothing
// changes.
std::string typeable_form(std::string_view text, const Layout& l = layout());

// The finger's Spanish name in code page 437: "meñique izquierdo", "pulgar",
// "corazón/medio derecho" (Spain's name and the Americas') ...
std::string_view finger_name(Finger f);
// The same, short: "meñique izq.", "pulgar", "índice dcho." ...
std::string_view short_finger_name(Finger f);
// The same within 17 characters: the whole name, the middle finger's as
// "medio izquierdo", "medio derecho".
std::string_view narrow_finger_name(Finger f);

}  // namespace korva::exercises
