#pragma once
// What the desktop offers a game beyond its window: the clipboard and the system's way of
// opening an address (the browser). Both need the window's video system; without it (a
// headless run) they fail and say why.

#include <string>

// Puts text on the clipboard; false and the reason when there is no clipboard.
bool SetClipboardText(const std::string& text, std::string* error = nullptr);
// Hands url to the system's opener; false and the reason when it refused.
bool OpenUrlInBrowser(const std::string& url, std::string* error = nullptr);
