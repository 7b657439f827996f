/*
 * Hands text to the clipboard and web addresses to the system's opener, through the host page in a
 * browser build and through SDL elsewhere. An address must pass the syntax check before either
 * route sees it. On the SDL route the video system must already be running, and a refusal comes
 * back as false with its reason in the caller's string, if one was given.
 */
#include "platform/desktop_bridge.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/web_host.h"

namespace {

bool Fail(const char* why, std::string* error) {
    if (error) *error = why;
    return false;
}

bool IsHostCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

// strchr also finds the terminating zero of its list, so a NUL inside the string has to be ruled
// out first.
bool IsPathCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || (c != '\0' && std::strchr("-._~/?#=&%+,:", c) != nullptr);
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool IsSafeWebAddress(const std::string& url) {
    if (url.size() > 2048) return false;
    for (const char c : url) {
        if (static_cast<unsigned char>(c) > 0x7f) return false;  // also rules out look-alike host names
    }
    std::string lower(url);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    size_t at = 0;
    if (lower.starts_with("https://")) at = 8;
    else if (lower.starts_with("http://")) at = 7;
    else return false;
    const size_t hostEnd = url.find_first_of(":/?#", at);
    const std::string host = url.substr(at, hostEnd == std::string::npos ? std::string::npos : hostEnd - at);
    if (host.empty() || host.front() == '-' || host.front() == '.' ||
        !std::all_of(host.begin(), host.end(), IsHostCharacter)) {
        return false;
    }
    size_t rest = at + host.size();
    if (rest < url.size() && url[rest] == ':') {
        size_t digits = rest + 1;
        while (digits < url.size() && std::isdigit(static_cast<unsigned char>(url[digits]))) ++digits;
        if (digits == rest + 1 || digits - rest - 1 > 5) return false;
        rest = digits;
    }
    if (rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#') return false;
    for (size_t i = rest; i < url.size(); ++i) {
        if (!IsPathCharacter(url[i])) return false;
        // An escape needs two hex digits after the sign, so one cut off by the end of the string
        // is refused.
        if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
    }
    return true;
}

bool SetClipboardText(const std::string& text, std::string* error) {
    if (WebHost::InBrowser()) return WebHost::SetClipboard(text, error);  // SDL has none there
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return Fail("no window system (headless run)", error);
    if (SDL_SetClipboardText(text.c_str()) != 0) return Fail(SDL_GetError(), error);
    return true;
}

bool OpenUrlInBrowser(const std::string& url, std::string* error) {
    if (!IsSafeWebAddress(url)) return Fail("not a plain http or https address", error);
    if (WebHost::InBrowser()) return WebHost::OpenInNewTab(url, error);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return Fail("no window system (headless run)", error);
    if (SDL_OpenURL(url.c_str()) != 0) return Fail(SDL_GetError(), error);
    return true;
}
