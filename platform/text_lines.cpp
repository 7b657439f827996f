/*
 * Records where each line starts once, so LineOf can find a line by binary search.
 */
#include "platform/text_lines.h"

#include <algorithm>

TextLines::TextLines(std::string_view text) {
    starts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') starts.push_back(i + 1);
    }
}

int TextLines::LineOf(size_t offset) const {
    return int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin());
}
