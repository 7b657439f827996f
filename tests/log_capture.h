#pragma once
// Tests read what the code logs: the log's lines go to a list, not to standard error.

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

inline void CaptureLog(std::vector<std::string>& lines) {
    LogOutput::Reset();
    LogOutput::SetEchoToStderr(false);
    LogOutput::SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
}
