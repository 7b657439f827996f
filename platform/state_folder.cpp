/*
 * Finds the player's state and pictures folders from environment variables and the desktop's
 * user-dirs file, and creates them for callers that mean to write there. An empty string means
 * there is no such folder: the lookups pass it up and creation is skipped. Both lookups start from
 * BaseFolder, so with neither an absolute XDG variable nor a HOME they give nothing.
 */
#include "platform/state_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/log.h"

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// XDG base folders must be absolute; a relative one is ignored, as the XDG base directory rules say.
std::string BaseFolder(const char* variable, const char* underHome) {
    const std::string set = Env(variable);
    if (!set.empty() && set.front() == '/') return set;
    const std::string home = Env("HOME");
    return home.empty() ? std::string() : home + "/" + underHome;
}

// A folder that already exists is no error, so repeated calls succeed. Callers rule out an empty
// path first, which back() relies on.
std::string Created(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        Log("cannot make the folder %s: %s", folder.c_str(), error.message().c_str());
        return {};
    }
    std::string path = folder.string();
    if (path.back() != '/') path += '/';
    return path;
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The pictures folder from user-dirs.dirs: a line XDG_PICTURES_DIR="$HOME/Pictures".
std::string PicturesFromUserDirs() {
    const std::string config = BaseFolder("XDG_CONFIG_HOME", ".config");
    if (config.empty()) return {};
    std::ifstream file(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(file, line);) {
        // The key ends in the opening quote; the length test keeps that quote from also counting
        // as the closing one.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        // In XDG_PICTURES_DIR="$HOME/Pictures" the key takes 18 of 33 characters, which leaves 14
        // for the value without its last quote.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            const std::string home = Env("HOME");
            if (home.empty()) return {};
            value = home + value.substr(5);
        }
        // The file's own rule: only "$HOME/..." or an absolute path; a folder equal to the
        // home means the desktop has none.
        if (value.empty() || value.front() != '/') return {};
        // Slashes go first so that "$HOME/", expanded to /home/u/, still matches a HOME of
        // /home/u.
        if (WithoutTrailingSlashes(value) == WithoutTrailingSlashes(Env("HOME"))) return {};
        return value;
    }
    return {};
}

}  // namespace

std::string UserStateFolderName() {
    const std::string base = BaseFolder("XDG_STATE_HOME", ".local/state");
    return base.empty() ? std::string() : base + "/dipflux/";
}

std::string UserStateFolder() {
    const std::string name = UserStateFolderName();
    return name.empty() ? std::string() : Created(name);
}

std::string UserPicturesFolder() {
    const std::string pictures = PicturesFromUserDirs();
    return pictures.empty() ? std::string() : Created(std::filesystem::path(pictures) / "Dip Flux");
}
