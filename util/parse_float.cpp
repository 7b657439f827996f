/*
 * Refuses the spellings strtof accepts but from_chars does not, then converts a terminated copy
 * and stores the result only if the whole word was used.
 */
#include "util/parse_float.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

bool ParseFloat(std::string_view word, float& value) {
    if (word.empty()) return false;
    const size_t digits = word[0] == '-' ? 1 : 0;
    if (digits >= word.size()) return false;
    const char first = word[digits];
    // strtof skips spaces and takes '+' and "0x"; from_chars takes none of them.
    if (first == '+' || first == '-' || std::isspace(static_cast<unsigned char>(first))) return false;
    if (word.size() > digits + 1 && first == '0' && (word[digits + 1] == 'x' || word[digits + 1] == 'X')) {
        return false;
    }
    const std::string text(word);
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    // ERANGE may also accompany a tiny nonzero result such as 1e-40, which is kept; 1e50 overflows
    // and 1e-60 becomes zero, so both fail.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.f)) return false;
    value = parsed;
    return true;
}
