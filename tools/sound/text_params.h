#pragma once
// The line format of every sound source file: one setting a line, a key and its values
// separated by spaces; "#" at the start of a word starts a comment. Errors name the file and the line.

#include <string>
#include <vector>

struct ParamLine {
    int number = 0;  // 1-based line number
    int indent = 0;  // leading spaces
    std::string key;
    std::vector<std::string> values;
};

struct ParamFile {
    std::string path;
    std::vector<ParamLine> lines;  // blank and comment lines left out
};

// false with error set when the file cannot be read.
bool ReadParamFile(const std::string& path, ParamFile& file, std::string& error);

// "path:line: message".
std::string LineError(const ParamFile& file, const ParamLine& line, const std::string& message);

// Numbers of a line: false when a value is missing or not a number.
bool ValueFloat(const ParamLine& line, size_t index, float& out);
bool ValueInt(const ParamLine& line, size_t index, int& out);
