/*
 * Converts tuning strings each time they are asked for and stores no result, so a bad value is
 * logged on each read. A missing key gives the fallback without a message. The fallback itself is
 * not checked against the range.
 */
#include "platform/tuning.h"

#include <charconv>
#include <cstdlib>

#include "platform/log.h"
#include "platform/scene_object.h"

float Tuning::GetFloat(const std::string& key, float fallback, float minimum, float maximum) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    char* end = nullptr;
    const float value = std::strtof(it->second.c_str(), &end);
    // Rejects text with no number, text left over as in "6px", and values out of range. The range
    // test is negated so that NaN, which fails both comparisons, is rejected too.
    if (end == it->second.c_str() || *end != '\0' || !(value >= minimum && value <= maximum)) {
        Log("tuning value %s=\"%s\" of '%s' is not a number from %g to %g; using %g", key.c_str(),
            it->second.c_str(), object ? object->name.c_str() : "?", double(minimum),
            double(maximum), double(fallback));
        return fallback;
    }
    return value;
}

int Tuning::GetInt(const std::string& key, int fallback, int minimum, int maximum) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    int value = 0;
    const char* first = it->second.data();
    const char* last = first + it->second.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used: "6.5" stops at the point and is refused. A number too large for
    // int comes back as an error.
    if (error != std::errc() || end != last || value < minimum || value > maximum) {
        Log("tuning value %s=\"%s\" of '%s' is not a whole number from %d to %d; using %d",
            key.c_str(), it->second.c_str(), object ? object->name.c_str() : "?", minimum,
            maximum, fallback);
        return fallback;
    }
    return value;
}

std::string Tuning::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}
