// Numbers as text: the printed form of a single-precision value and the value
// of a text.
#pragma once

#include <string>
#include <string_view>

namespace korva {

// Sign place (minus or blank), up to seven significant digits without trailing
// zeros (no point for whole values, no zero before the point), an exponent
// part when plain digits do not fit, then one blank: " 5 ", "-2.5 ", " .5 ",
// " 1E+07 ".
std::string number_text(float value);

// Leading blanks are skipped; reading stops at the first character that cannot
// continue a number; an empty or non-numeric text is 0.
float value_of(std::string_view text);

}  // namespace korva
