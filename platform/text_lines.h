#pragma once
// TextLines: the line numbers of a text, for messages that name a line.

#include <cstddef>
#include <string_view>
#include <vector>

class TextLines {
public:
    explicit TextLines(std::string_view text);
    int LineOf(size_t offset) const;  // 1-based line of the byte at offset (past the end: the last)

private:
    std::vector<size_t> starts;  // offset of each line's first byte
};
