// Turns the bytes a terminal sends into key texts: an ordinary key is one code
// page 437 byte, an extended key is "\0" followed by its DOS scan code. Pure and
// incremental, so it can be fed whatever each read returned and tested alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korva {

class KeyDecoder {
public:
    // Decodes `bytes` following everything fed before. A sequence cut off at
    // the end stays held until more bytes arrive or `flush` is called.
    std::vector<std::string> feed(std::string_view bytes);

    // True while bytes of an unfinished sequence are held (a lone Esc, the
    // start of an escape sequence or of a UTF-8 character).
    bool pending() const { return !held_.empty(); }

    // Called when no further byte came in time: a held lone Esc is the Esc
    // key; any other unfinished sequence is dropped.
    std::vector<std::string> flush();

private:
    // Decodes from the front of held_; leaves an unfinished tail in place.
    void decode(std::vector<std::string>& out, bool at_end);

    std::string held_;
};

// The longest escape sequence the decoder collects before giving up on it.
inline constexpr std::size_t max_escape_length = 32;

}  // namespace korva
