/*
 * Splits a text file into lines of a key and string values, keeping each line's number and indent,
 * and turns values into numbers only when a caller asks for one by index. The readers report
 * failure by returning false, and LineError builds the message for a caller that knows what the
 * value was meant to be.
 */
#include "tools/sound/text_params.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

bool ReadParamFile(const std::string& path, ParamFile& file, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    file.path = path;
    file.lines.clear();
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Counted before blank lines are skipped, so errors name the line as an editor shows it.
        ++number;
        // "#" opens a comment at the start of a word, so that f#4 stays a note.
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
                text.resize(i);
                break;
            }
        }
        ParamLine line;
        line.number = number;
        // A tab counts as one, the same as a space.
        while (size_t(line.indent) < text.size() && (text[size_t(line.indent)] == ' ' || text[size_t(line.indent)] == '\t')) {
            ++line.indent;
        }
        std::istringstream words(text);
        if (!(words >> line.key)) continue;
        std::string word;
        while (words >> word) line.values.push_back(word);
        file.lines.push_back(std::move(line));
    }
    return true;
}

std::string LineError(const ParamFile& file, const ParamLine& line, const std::string& message) {
    return file.path + ":" + std::to_string(line.number) + ": " + message;
}

bool ValueFloat(const ParamLine& line, size_t index, float& out) {
    if (index >= line.values.size()) return false;
    const std::string& text = line.values[index];
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The whole word must be a number: "12x" stops at the x and fails, as do "inf" and "nan". out
    // keeps its old value on failure, so defaults survive.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ValueInt(const ParamLine& line, size_t index, int& out) {
    if (index >= line.values.size()) return false;
    const std::string& text = line.values[index];
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "1.5" fails because parsing stops at the point. Numbers too large for a long come back as
    // its limits, which the range check rejects.
    if (end == text.c_str() || *end != '\0' || value < -1000000 || value > 1000000) return false;
    out = int(value);
    return true;
}
