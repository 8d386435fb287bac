// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "exercises/content/keyboard.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "runtime/base/cp437.hpp"

namespace korva::exercises {

namespace {

using F = Finger;
using R = KeyRole;

// The code page 437 byte of a one-character `_cp` literal.
constexpr char cp(std::string_view s) { return s[0]; }

// Builds one row of the key tables. '\0' in plain, shifted or altgr means that the key gives no
// sign that way. The role comes before altgr among the defaults, so a key with a third sign has to
// spell out its role too. Labels with two signs put the shifted one first, as "!1" does for the 1
// key.
constexpr KeyCap key(int row, int index, char plain, char shifted, Finger finger,
                     std::string_view label, KeyRole role = R::character, char altgr = '\0') {
    return {row, index, plain, shifted, finger, label, role, altgr};
}

// Fingering of the classic method: the little fingers take the outer keys and
// the Shifts, each index finger two columns, the thumbs the space bar.
constexpr std::array spain_keys = {
    // Number row.
    key(0, 0, cp("º"_cp), cp("ª"_cp), F::left_little, "ªº"_cp, R::character, '\\'),
    key(0, 1, '1', '!', F::left_little, "!1"_cp, R::character, '|'),
    key(0, 2, '2', '"', F::left_ring, "\"2"_cp, R::character, '@'),
    key(0, 3, '3', cp("·"_cp), F::left_middle, "·3"_cp, R::character, '#'),
    key(0, 4, '4', '$', F::left_index, "$4"_cp, R::character, '~'),
    key(0, 5, '5', '%', F::left_index, "%5"_cp),
    key(0, 6, '6', '&', F::right_index, "&6"_cp, R::character, cp("¬"_cp)),
    key(0, 7, '7', '/', F::right_index, "/7"_cp),
    key(0, 8, '8', '(', F::right_middle, "(8"_cp),
    key(0, 9, '9', ')', F::right_ring, ")9"_cp),
    key(0, 10, '0', '=', F::right_little, "=0"_cp),
    key(0, 11, '\'', '?', F::right_little, "?'"_cp),
    key(0, 12, cp("¡"_cp), cp("¿"_cp), F::right_little, "¿¡"_cp),
    // Top row.
    key(1, 0, 'q', 'Q', F::left_little, "Q"_cp),
    key(1, 1, 'w', 'W', F::left_ring, "W"_cp),
    key(1, 2, 'e', 'E', F::left_middle, "E"_cp),
    key(1, 3, 'r', 'R', F::left_index, "R"_cp),
    key(1, 4, 't', 'T', F::left_index, "T"_cp),
    key(1, 5, 'y', 'Y', F::right_index, "Y"_cp),
    key(1, 6, 'u', 'U', F::right_index, "U"_cp),
    key(1, 7, 'i', 'I', F::right_middle, "I"_cp),
    key(1, 8, 'o', 'O', F::right_ring, "O"_cp),
    key(1, 9, 'p', 'P', F::right_little, "P"_cp),
    key(1, 10, '`', '^', F::right_little, "^`"_cp, R::dead_accent, '['),
    key(1, 11, '+', '*', F::right_little, "*+"_cp, R::character, ']'),
    // Home row.
    key(2, 0, 'a', 'A', F::left_little, "A"_cp),
    key(2, 1, 's', 'S', F::left_ring, "S"_cp),
    key(2, 2, 'd', 'D', F::left_middle, "D"_cp),
    key(2, 3, 'f', 'F', F::left_index, "F"_cp),
    key(2, 4, 'g', 'G', F::left_index, "G"_cp),
    key(2, 5, 'h', 'H', F::right_index, "H"_cp),
    key(2, 6, 'j', 'J', F::right_index, "J"_cp),
    key(2, 7, 'k', 'K', F::right_middle, "K"_cp),
    key(2, 8, 'l', 'L', F::right_ring, "L"_cp),
    key(2, 9, cp("ñ"_cp), cp("Ñ"_cp), F::right_little, "Ñ"_cp),
    key(2, 10, '\0', '\0', F::right_little, "üá"_cp, R::dead_accent, '{'),
    key(2, 11, cp("ç"_cp), cp("Ç"_cp), F::right_little, "Ç"_cp, R::character, '}'),
    // Bottom row, between the two Shifts.
    key(3, 0, '\0', '\0', F::left_little, "↑"_cp, R::shift),
    key(3, 1, '<', '>', F::left_little, "><"_cp),
    key(3, 2, 'z', 'Z', F::left_little, "Z"_cp),
    key(3, 3, 'x', 'X', F::left_ring, "X"_cp),
    key(3, 4, 'c', 'C', F::left_middle, "C"_cp),
    key(3, 5, 'v', 'V', F::left_index, "V"_cp),
    key(3, 6, 'b', 'B', F::left_index, "B"_cp),
    key(3, 7, 'n', 'N', F::right_index, "N"_cp),
    key(3, 8, 'm', 'M', F::right_index, "M"_cp),
    key(3, 9, ',', ';', F::right_middle, ";,"_cp),
    key(3, 10, '.', ':', F::right_ring, ":."_cp),
    key(3, 11, '-', '_', F::right_little, "_-"_cp),
    key(3, 12, '\0', '\0', F::right_little, "↑"_cp, R::shift),
    // Space bar.
    key(4, 0, ' ', '\0', F::thumb, ""_cp),
};

// The position follows from the row lengths: 13 number keys, 12 in the top row and 12 in the home
// row come first, so the bottom row starts at 13 + 12 + 12 = 37. Its 13 keys end at 49, the right
// Shift. Adding or removing a key earlier in the table moves these positions.
constexpr const KeyCap& left_shift = spain_keys[37];
constexpr const KeyCap& right_shift = spain_keys[49];
// This key's own signs are '\0' because code page 437 has neither ´ nor ¨. It is reached only
// through the vowel table, or by AltGr for its third sign.
constexpr const KeyCap& acute_key = spain_keys[35];  // ´, with Shift ¨
constexpr const KeyCap& grave_key = spain_keys[23];  // `, with Shift ^
// These checks stop the build when an edit to the table shifts the numbered positions, which would
// otherwise silently point at neighbouring keys.
static_assert(left_shift.role == R::shift && left_shift.index == 0);
static_assert(right_shift.role == R::shift && right_shift.index == 12);
static_assert(acute_key.role == R::dead_accent && acute_key.row == 2);
static_assert(grave_key.role == R::dead_accent && grave_key.row == 1);

using H = DeadHold;

// The vowels of the ´ ¨ key `dead`: alone, the acute; with Shift, the diaeresis.
constexpr std::array<DeadVowel, 15> acute_vowels(const KeyCap& dead) {
    // The entries keep the address of `dead`, so it must be an element of a static key table, not
    // a temporary. É is the only capital with an acute because code page 437 has no Á, Í, Ó or Ú.
    // The last member is the character typed after the dead key, and it may itself need Shift, as
    // 'E' does.
    return {{{cp("á"_cp), &dead, H::none, 'a'},  {cp("é"_cp), &dead, H::none, 'e'},
             {cp("í"_cp), &dead, H::none, 'i'},  {cp("ó"_cp), &dead, H::none, 'o'},
             {cp("ú"_cp), &dead, H::none, 'u'},  {cp("É"_cp), &dead, H::none, 'E'},
             {cp("ä"_cp), &dead, H::shift, 'a'}, {cp("ë"_cp), &dead, H::shift, 'e'},
             {cp("ï"_cp), &dead, H::shift, 'i'}, {cp("ö"_cp), &dead, H::shift, 'o'},
             {cp("ü"_cp), &dead, H::shift, 'u'}, {cp("ÿ"_cp), &dead, H::shift, 'y'},
             {cp("Ä"_cp), &dead, H::shift, 'A'}, {cp("Ö"_cp), &dead, H::shift, 'O'},
             {cp("Ü"_cp), &dead, H::shift, 'U'}}};
}

// The vowels of the grave and the circumflex accents, each dead key with
// what is held with it.
constexpr std::array<DeadVowel, 10> grave_vowels(const KeyCap& grave, DeadHold grave_hold,
                                                 const KeyCap& circumflex, DeadHold circumflex_hold) {
    // Two keys are passed because keyboards differ: Spain has both accents on one key, told apart
    // by Shift, while the Latin American one has them on two keys, both with AltGr. Only small
    // vowels appear, since code page 437 has no capitals with these accents.
    return {{{cp("à"_cp), &grave, grave_hold, 'a'},
             {cp("è"_cp), &grave, grave_hold, 'e'},
             {cp("ì"_cp), &grave, grave_hold, 'i'},
             {cp("ò"_cp), &grave, grave_hold, 'o'},
             {cp("ù"_cp), &grave, grave_hold, 'u'},
             {cp("â"_cp), &circumflex, circumflex_hold, 'a'},
             {cp("ê"_cp), &circumflex, circumflex_hold, 'e'},
             {cp("î"_cp), &circumflex, circumflex_hold, 'i'},
             {cp("ô"_cp), &circumflex, circumflex_hold, 'o'},
             {cp("û"_cp), &circumflex, circumflex_hold, 'u'}}};
}

// Concatenates two tables at compile time, with the result's size worked out from the types: 15
// acute or diaeresis vowels and 10 grave or circumflex ones give 25.
template <std::size_t A, std::size_t B>
constexpr std::array<DeadVowel, A + B> joined(const std::array<DeadVowel, A>& a, const std::array<DeadVowel, B>& b) {
    std::array<DeadVowel, A + B> out{};
    for (std::size_t i = 0; i < A; ++i) out[i] = a[i];
    // The second table starts right after the first: with A = 15, b[0] lands at out[15] and b[9]
    // at out[24].
    for (std::size_t i = 0; i < B; ++i) out[A + i] = b[i];
    return out;
}

constexpr auto spain_vowels = joined(acute_vowels(acute_key), grave_vowels(grave_key, H::none, grave_key, H::shift));

// The Latin American keyboard (xkb "latam"): the same letters, digits, ", . -",
// "< >" and Shift+4 to Shift+0 as Spain's, and the same finger for each
// place; the signs around them differ, and there is no º ª, ç or · key.
constexpr std::array latam_keys = {
    // Number row.
    key(0, 0, '|', cp("°"_cp), F::left_little, "°|"_cp, R::character, cp("¬"_cp)),
    key(0, 1, '1', '!', F::left_little, "!1"_cp),
    key(0, 2, '2', '"', F::left_ring, "\"2"_cp),
    key(0, 3, '3', '#', F::left_middle, "#3"_cp),
    key(0, 4, '4', '$', F::left_index, "$4"_cp),
    key(0, 5, '5', '%', F::left_index, "%5"_cp),
    key(0, 6, '6', '&', F::right_index, "&6"_cp),
    key(0, 7, '7', '/', F::right_index, "/7"_cp),
    key(0, 8, '8', '(', F::right_middle, "(8"_cp),
    key(0, 9, '9', ')', F::right_ring, ")9"_cp),
    key(0, 10, '0', '=', F::right_little, "=0"_cp),
    key(0, 11, '\'', '?', F::right_little, "?'"_cp, R::character, '\\'),
    key(0, 12, cp("¿"_cp), cp("¡"_cp), F::right_little, "¡¿"_cp),
    // Top row.
    key(1, 0, 'q', 'Q', F::left_little, "Q"_cp, R::character, '@'),
    key(1, 1, 'w', 'W', F::left_ring, "W"_cp),
    key(1, 2, 'e', 'E', F::left_middle, "E"_cp),
    key(1, 3, 'r', 'R', F::left_index, "R"_cp),
    key(1, 4, 't', 'T', F::left_index, "T"_cp),
    key(1, 5, 'y', 'Y', F::right_index, "Y"_cp),
    key(1, 6, 'u', 'U', F::right_index, "U"_cp),
    key(1, 7, 'i', 'I', F::right_middle, "I"_cp),
    key(1, 8, 'o', 'O', F::right_ring, "O"_cp),
    key(1, 9, 'p', 'P', F::right_little, "P"_cp),
    key(1, 10, '\0', '\0', F::right_little, "üá"_cp, R::dead_accent),
    key(1, 11, '+', '*', F::right_little, "*+"_cp, R::character, '~'),
    // Home row.
    key(2, 0, 'a', 'A', F::left_little, "A"_cp),
    key(2, 1, 's', 'S', F::left_ring, "S"_cp),
    key(2, 2, 'd', 'D', F::left_middle, "D"_cp),
    key(2, 3, 'f', 'F', F::left_index, "F"_cp),
    key(2, 4, 'g', 'G', F::left_index, "G"_cp),
    key(2, 5, 'h', 'H', F::right_index, "H"_cp),
    key(2, 6, 'j', 'J', F::right_index, "J"_cp),
    key(2, 7, 'k', 'K', F::right_middle, "K"_cp),
    key(2, 8, 'l', 'L', F::right_ring, "L"_cp),
    key(2, 9, cp("ñ"_cp), cp("Ñ"_cp), F::right_little, "Ñ"_cp),
    key(2, 10, '{', '[', F::right_little, "[{"_cp, R::character, '^'),
    key(2, 11, '}', ']', F::right_little, "]}"_cp, R::character, '`'),
    // Bottom row, between the two Shifts.
    key(3, 0, '\0', '\0', F::left_little, "↑"_cp, R::shift),
    key(3, 1, '<', '>', F::left_little, "><"_cp),
    key(3, 2, 'z', 'Z', F::left_little, "Z"_cp),
    key(3, 3, 'x', 'X', F::left_ring, "X"_cp),
    key(3, 4, 'c', 'C', F::left_middle, "C"_cp),
    key(3, 5, 'v', 'V', F::left_index, "V"_cp),
    key(3, 6, 'b', 'B', F::left_index, "B"_cp),
    key(3, 7, 'n', 'N', F::right_index, "N"_cp),
    key(3, 8, 'm', 'M', F::right_index, "M"_cp),
    key(3, 9, ',', ';', F::right_middle, ";,"_cp),
    key(3, 10, '.', ':', F::right_ring, ":."_cp),
    key(3, 11, '-', '_', F::right_little, "_-"_cp),
    key(3, 12, '\0', '\0', F::right_little, "↑"_cp, R::shift),
    // Space bar.
    key(4, 0, ' ', '\0', F::thumb, ""_cp),
};
// Both tables hold 51 keys with equal row lengths, which is why the same positions 37 and 49 serve
// for the Shifts below. Equal totals alone don't prove equal rows, so the checks on each named key
// are needed as well.
static_assert(latam_keys.size() == spain_keys.size());

constexpr const KeyCap& latam_left_shift = latam_keys[37];
constexpr const KeyCap& latam_right_shift = latam_keys[49];
constexpr const KeyCap& latam_acute = latam_keys[23];       // ´, with Shift ¨: right of P
// This key and the next have the character role, because alone and with Shift they give ordinary
// brackets; they act as dead keys only with AltGr.
constexpr const KeyCap& latam_circumflex = latam_keys[35];  // { [, with AltGr a dead ^
constexpr const KeyCap& latam_grave = latam_keys[36];       // } ], with AltGr a dead `
static_assert(latam_left_shift.role == R::shift && latam_left_shift.index == 0);
static_assert(latam_right_shift.role == R::shift && latam_right_shift.index == 12);
static_assert(latam_acute.role == R::dead_accent && latam_acute.row == 1 && latam_acute.index == 10);
// The role can't identify these two keys, so the check goes by their third sign.
static_assert(latam_circumflex.altgr == '^' && latam_grave.altgr == '`');

constexpr auto latam_vowels =
    joined(acute_vowels(latam_acute), grave_vowels(latam_grave, H::altgr, latam_circumflex, H::altgr));

// Drawn and named only, row by row; AltGr is held for the third signs.
constexpr std::array controls = {
    key(0, 0, '\0', '\0', F::right_little, "Retroceso"_cp, R::control),
    key(1, 0, '\0', '\0', F::left_little, "Tab"_cp, R::control),
    key(1, 1, '\0', '\0', F::right_little, "Intro"_cp, R::control),
    key(2, 0, '\0', '\0', F::left_little, "Bloq Mayús"_cp, R::control),
    key(4, 0, '\0', '\0', F::left_little, "Ctrl"_cp, R::control),
    key(4, 1, '\0', '\0', F::thumb, "Alt"_cp, R::control),
    key(4, 2, '\0', '\0', F::thumb, "AltGr"_cp, R::altgr),
    key(4, 3, '\0', '\0', F::right_little, "Ctrl"_cp, R::control),
};
// Position 6 counts one control in row 0, two in row 1, one in row 2, then Ctrl and Alt. Both
// layouts share this key. It isn't in either table of typing keys, so it can appear in a stroke
// only as the modifier.
constexpr const KeyCap& altgr = controls[6];
static_assert(altgr.role == R::altgr);

// Ties together everything the lookups need for one keyboard. The Shifts, the acute key and the
// dead keys of the vowels must come from the same key table, or strokes would name keys of the
// other keyboard.
constexpr Layout spain{KeyboardLayout::es, spain_keys, controls, spain_vowels,
                       &left_shift, &right_shift, &altgr, &acute_key};
constexpr Layout latam{KeyboardLayout::latam, latam_keys, controls, latam_vowels,
                       &latam_left_shift, &latam_right_shift, &altgr, &latam_acute};

// Relies on the order of Finger: the left hand's fingers, the thumb, then the right hand's.
// Reordering the enumeration would send capitals to the wrong Shift.
bool left_hand(Finger f) { return f < Finger::thumb; }

// The Shift of the other hand.
const KeyCap* shift_for(const KeyCap& k, const Layout& l) {
    // For 'A', typed by the left little finger, this gives the right Shift; for 'P', the left one.
    // A thumb key would get the left Shift too.
    return left_hand(k.finger) ? l.right_shift : l.left_shift;
}

// The stroke of a character one key gives, alone, with Shift or with AltGr.
std::optional<Stroke> direct(char ch, const Layout& l) {
    // Plain and shifted signs are searched over the whole table before any third sign, so a
    // character that could be typed without AltGr would be found that way first. On Spain's
    // keyboard '#' is found only in the second pass, as AltGr with 3; on the Latin American one
    // the first pass finds it as Shift with 3.
    for (const KeyCap& k : l.keys) {
        if (k.plain == ch) return Stroke{nullptr, &k};
        if (k.shifted == ch) return Stroke{shift_for(k, l), &k};
    }
    for (const KeyCap& k : l.keys)
        if (k.altgr == ch) return Stroke{l.altgr, &k};
    return std::nullopt;
}

}  // namespace

// Any value other than latam gets Spain's layout. The reference is to a static object, so it and
// the keys reached through it stay valid for the whole program.
const Layout& layout(KeyboardLayout id) { return id == KeyboardLayout::latam ? latam : spain; }

std::span<const KeyCap> keyboard(const Layout& l) { return l.keys; }
std::span<const KeyCap> control_keys(const Layout& l) { return l.controls; }

// Gives the presses in typing order: one stroke for a direct character, two for an accented vowel,
// none if the keyboard can't produce it. 'Ä' on Spain's keyboard is left Shift with the dead key,
// then right Shift with A.
std::vector<Stroke> strokes_for(char ch, const Layout& l) {
    // '\0' marks a missing sign in the tables, so without this test direct() would match the first
    // key with no plain sign, the ´ key, and report a stroke for it.
    if (ch == '\0') return {};
    if (auto s = direct(ch, l)) return {*s};
    for (const DeadVowel& c : l.vowels) {
        if (c.ch != ch) continue;
        // The dead key's modifier is worked out apart from the vowel's. Both ´ keys belong to the
        // right little finger, so ¨ takes the left Shift; on the Latin American keyboard ê takes
        // AltGr with the { key.
        const KeyCap* hold = c.hold == DeadHold::shift   ? shift_for(*c.dead, l)
                             : c.hold == DeadHold::altgr ? l.altgr
                                                         : nullptr;
        // The vowel goes through direct() again, so a capital gets its own Shift: É is the dead
        // key alone, then right Shift with E. If the vowel weren't on the keyboard, the search
        // would go on and end with an empty result.
        if (auto vowel = direct(c.vowel, l)) return {Stroke{hold, c.dead}, *vowel};
    }
    return {};
}

// Counts dead-key vowels as typeable, not just the signs printed on keys; '\0' is not typeable.
bool can_type(char ch, const Layout& l) { return !strokes_for(ch, l).empty(); }

// Lists the keys involved, modifiers ahead of the keys they are held with, each once. 'Ö' on
// Spain's keyboard needs left Shift for both strokes, so the result is left Shift, the dead key
// and O: three keys rather than four.
std::vector<const KeyCap*> keys_for(char ch, const Layout& l) {
    std::vector<const KeyCap*> out;
    auto add = [&](const KeyCap* k) {
        // Skips strokes without a modifier and compares addresses, so two separate keys with equal
        // contents would still both be listed.
        if (k && std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    };
    for (const Stroke& s : strokes_for(ch, l)) {
        add(s.modifier);
        add(s.key);
    }
    return out;
}

// Replaces characters one for one, so the length and the position of every character stay the
// same. On the Latin American keyboard "1º" becomes "1°"; Spain's keyboard has all five characters
// in the table and leaves them alone.
std::string typeable_form(std::string_view text, const Layout& l) {
    struct StandIn {
        char missing, instead;
    };
    static constexpr StandIn stand_ins[] = {
        {cp("º"_cp), cp("°"_cp)}, {cp("ª"_cp), 'a'}, {cp("ç"_cp), 'c'}, {cp("Ç"_cp), 'C'}, {cp("·"_cp), '.'},
    };
    std::string out(text);
    for (char& ch : out) {
        if (can_type(ch, l)) continue;
        // The loop goes on after a replacement, so no replacement may itself be listed as missing
        // further down, or it would be replaced a second time. A character with no row here stays
        // as it is, so the result can still hold something the keyboard can't type.
        for (const StandIn& s : stand_ins)
            if (s.missing == ch && can_type(s.instead, l)) ch = s.instead;
    }
    return out;
}

namespace {

// Each finger's name, whole, short (for long hints) and within 17 characters
// (the introduction's table), in enum order. The middle finger is "corazón"
// in Spain and "medio" in the Americas: both where they fit, "medio" alone,
// which Spain knows too, where they do not.
struct FingerNames {
    std::string_view whole, brief, narrow;
};
constexpr FingerNames finger_names[] = {
    {"meñique izquierdo"_cp, "meñique izq."_cp, "meñique izquierdo"_cp},
    {"anular izquierdo"_cp, "anular izq."_cp, "anular izquierdo"_cp},
    {"corazón/medio izquierdo"_cp, "corazón/medio izq."_cp, "medio izquierdo"_cp},
    {"índice izquierdo"_cp, "índice izq."_cp, "índice izquierdo"_cp},
    {"pulgar"_cp, "pulgar"_cp, "pulgar"_cp},
    {"índice derecho"_cp, "índice dcho."_cp, "índice derecho"_cp},
    {"corazón/medio derecho"_cp, "corazón/medio dcho."_cp, "medio derecho"_cp},
    {"anular derecho"_cp, "anular dcho."_cp, "anular derecho"_cp},
    {"meñique derecho"_cp, "meñique dcho."_cp, "meñique derecho"_cp},
};
// Catches a finger added without a name, but not two rows in the wrong order: the three functions
// below use the enumerator's value as the index.
static_assert(std::size(finger_names) == static_cast<std::size_t>(Finger::right_little) + 1);
// size() counts bytes, which equals characters because code page 437 uses one byte for each.
// "meñique izquierdo" takes 7 + 1 + 9 = 17 and just fits, while "corazón/medio izquierdo" would
// take 23.
static_assert(std::all_of(std::begin(finger_names), std::end(finger_names),
                          [](const FingerNames& n) { return n.narrow.size() <= 17; }));

}  // namespace

// Indexes without a range check, so the value must be a real enumerator. The view refers to static
// text and may be kept.
std::string_view finger_name(Finger f) { return finger_names[static_cast<std::size_t>(f)].whole; }

std::string_view short_finger_name(Finger f) { return finger_names[static_cast<std::size_t>(f)].brief; }

std::string_view narrow_finger_name(Finger f) { return finger_names[static_cast<std::size_t>(f)].narrow; }

}  // namespace korva::exercises
