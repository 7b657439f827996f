/*
 * Keeps the process-wide data folder path and reads text files. FindDefault stores the first
 * existing candidate through Set, PathOf joins names to it, and ReadTextAsset tries each extension
 * through ReadTextFile.
 */
#include "platform/data_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string& Folder() {
    static std::string folder = "data";
    return folder;
}
}  // namespace

void DataFolder::Set(const std::string& folder) {
    // PathOf adds its own slash. One character is always left, so "/" stays the root.
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    Folder() = trimmed;
}

bool DataFolder::FindDefault(const std::string& executablePath) {
    std::error_code error;
    // Follows symbolic links, so a linked executable finds the data beside the real one.
    fs::path exe = fs::weakly_canonical(fs::path(executablePath), error);
    if (error) exe = fs::path(executablePath);
    const fs::path dir = exe.parent_path();
    // For /opt/bin/game these are /opt/bin/data, /opt/data and /opt/share/dipflux.
    const fs::path candidates[] = {dir / "data", dir.parent_path() / "data",
                                   dir.parent_path() / "share" / "dipflux"};
    for (const fs::path& candidate : candidates) {
        if (fs::is_directory(candidate, error)) {
            Set(candidate.string());
            return true;
        }
    }
    return false;
}

const std::string& DataFolder::Get() { return Folder(); }

std::string DataFolder::PathOf(const std::string& relative) { return Folder() + "/" + relative; }

void DataFolder::Reset() { Folder() = "data"; }

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file does not set this flag, so it returns an empty string, not nullopt.
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

std::optional<std::string> ReadTextAsset(const std::string& name) {
    for (const char* extension : {"", ".txt", ".xml"}) {
        if (auto text = ReadTextFile(DataFolder::PathOf(name + extension))) {
            return text;
        }
    }
    return std::nullopt;
}
