#pragma once
// Reads a whole word as a float, as std::from_chars does (no sign '+', no spaces, no hex
// prefix, the whole word or nothing): the web build's C++ library has no floating-point
// from_chars, so both builds read floats here and agree.

#include <string_view>

// False, value unchanged, unless every character of word is part of one finite or
// infinite float within range.
bool ParseFloat(std::string_view word, float& value);
