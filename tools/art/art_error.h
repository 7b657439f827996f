#pragma once
// The one error of the art pipeline: a message that starts with the source file and line.
#include <stdexcept>
#include <string>

namespace art {

struct SourceRef {
    std::string file;
    int line = 0;
    std::string Text() const { return file + ":" + std::to_string(line); }
};

class ArtError : public std::runtime_error {
public:
    ArtError(const SourceRef& where, const std::string& message)
        : std::runtime_error(where.Text() + ": error: " + message) {}
};

} // namespace art
