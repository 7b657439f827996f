#pragma once
// The values of one template object or part, read with defaults. With a file name set,
// every value that does not read is logged with its file and line.

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "platform/colour.h"
#include "platform/log.h"
#include "platform/math_types.h"

class TemplateValues {
public:
    TemplateValues(const std::map<std::string, std::string>& values, const std::string* file, int line)
        : values(values), file(file), line(line) {}

    bool Has(const char* key) const { return values.count(key) != 0; }
    std::string Text(const char* key, const std::string& fallback = "") const {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    bool Bool(const char* key, bool fallback) const {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        const std::string& v = it->second;
        if (v == "1" || v == "true") return true;
        if (v == "0" || v == "false") return false;
        Bad(key, v, "0 or 1");
        return fallback;
    }
    // count numbers separated by spaces; fewer or unreadable ones leave the fallback.
    template <int N>
    glm::vec<N, float> Numbers(const char* key, glm::vec<N, float> fallback) const {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        std::istringstream in(it->second);
        glm::vec<N, float> out;
        for (int i = 0; i < N; ++i) {
            if (!(in >> out[i]) || !std::isfinite(out[i])) {
                Bad(key, it->second, N == 1 ? "a number" : "numbers");
                return fallback;
            }
        }
        return out;
    }
    float Number(const char* key, float fallback) const {
        return Numbers<1>(key, glm::vec<1, float>(fallback)).x;
    }
    // Four numbers r g b a; opaque white when missing.
    Colour ColourOf(const char* key) const {
        const glm::vec4 c = Numbers<4>(key, glm::vec4(1, 1, 1, 1));
        return Colour{c.r, c.g, c.b, c.a};
    }
    void Bad(const char* key, const std::string& value, const char* expected) const {
        if (file) {
            Log("%s:%d: %s=\"%s\" is not %s; using the default", file->c_str(), line, key,
                value.c_str(), expected);
        }
    }

private:
    const std::map<std::string, std::string>& values;
    const std::string* file;
    int line;
};
