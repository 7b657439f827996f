#pragma once
// What the desktop offers a game beyond its window: the clipboard and the system's way of
// opening an address (the browser). Both need the window's video system; without it (a
// headless run) they fail and say why.

#include <string>

// Puts text on the clipboard; false and the reason when there is no clipboard.
bool SetClipboardText(const std::string& text, std::string* error = nullptr);
// Whether url is a plain web address safe to hand to the system's opener: http or https,
// a host of letters, digits, dots and hyphens (not starting with a hyphen or a dot), an
// optional port, then only unreserved characters and / ? # = & % + , : (percent escapes
// well formed). No user name or password, no byte above 0x7F, no space, quote, shell
// metacharacter or control character.
bool IsSafeWebAddress(const std::string& url);
// Hands url to the system's opener; false and the reason when it refused (any address
// IsSafeWebAddress refuses is refused here too).
bool OpenUrlInBrowser(const std::string& url, std::string* error = nullptr);
