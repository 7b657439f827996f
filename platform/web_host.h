#pragma once
// What a web build asks of its host: a browser page or node. Natively, and under node where
// a call has no meaning, each call does nothing and answers "no", so callers need no #ifdef.
// The page's side of these calls lives in web/site/page.js.

#include <string>

namespace WebHost {

// True in a browser page (not natively, not under node).
bool InBrowser();
// The program's own path when the host knows it better than /proc/self/exe: the script
// under node, "/dipflux" in a page (its data is packed at /data). Empty natively.
std::string ProgramPath();
// The per-user folder a web build uses: the page's IndexedDB-backed folder, or the desktop
// game's own folder under node. Empty natively (SDL's answer stands).
std::string UserFolder();
// Whether the page can draw with WebGL (its canvas gives a context). False natively.
bool WebGlAvailable();
// Copies the page's stored files to IndexedDB (after each disk write of the store; at page
// hide). Nothing natively or under node, where files are the host's own.
void PersistFiles();
// Opens url in a new tab of the browser. False and the reason when the page has none or
// the browser blocked it.
bool OpenInNewTab(const std::string& url, std::string* error = nullptr);
// Puts text on the browser's clipboard (asynchronous; the browser may refuse it later).
bool SetClipboard(const std::string& text, std::string* error = nullptr);
// The browser's own full screen for the page's canvas, on or off.
void ToggleFullscreen();
// Tells the page the run ended with status (a replay done, a frame limit reached).
void ReportEnd(int status);

}  // namespace WebHost
