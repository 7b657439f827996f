#include "platform/web_host.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdlib>

#include "platform/preference_store.h"

namespace {

// EM_JS strings come back from malloc; this takes them over.
std::string Take(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

// clang-format off
EM_JS(int, web_in_browser, (), { return typeof window === 'object' && typeof document === 'object'; });

// Under node argv[1] is the script, made absolute against the working directory; a page has no
// process object and gets the fixed path.
EM_JS(char*, web_program_path, (), {
    var path = (typeof process === 'object' && process.argv && process.argv[1])
        ? require('path').resolve(process.argv[1]) : '/dipflux';
    return stringToNewUTF8(path);
});

// Under node a HOME of /home/u, with XDG_DATA_HOME unset, gives /home/u/.local/share/Quillet/Dip
// Flux/. The recursive mkdir accepts a folder that already exists.
EM_JS(char*, web_user_folder, (), {
    if (typeof process !== 'object') return stringToNewUTF8('/store/');
    var env = process.env;
    var base = env.XDG_DATA_HOME || ((env.HOME || '.') + '/.local/share');
    var folder = base + '/Quillet/Dip Flux/';
    try { require('fs').mkdirSync(folder, { recursive: true }); } catch (e) { return stringToNewUTF8(""); }
    return stringToNewUTF8(folder);
});

EM_JS(int, web_webgl_available, (), {
    try {
        // A canvas keeps to the first kind of context it gives out, so the probe uses a throwaway
        // one and leaves the page's own untouched.
        var canvas = document.createElement('canvas');
        return !!(canvas.getContext('webgl2') || canvas.getContext('webgl'));
    } catch (e) { return 0; }
});

// The hook belongs to the page and is optional; without it the call does nothing.
EM_JS(void, web_persist_files, (), { if (Module.persistFiles) Module.persistFiles(); });

// With noopener the browser answers null even when the tab opened, so there is no answer.
EM_JS(void, web_open_in_new_tab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});

// The write finishes after this returns, so 1 means only that it was started; a later refusal
// shows up in the console alone.
EM_JS(int, web_set_clipboard, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function (e) {
        console.warn('clipboard refused: ' + e);
    });
    return 1;
});

// Browsers grant fullscreen only in answer to a user's gesture, so call this from input handling.
EM_JS(void, web_toggle_fullscreen, (), {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (Module.canvas && Module.canvas.requestFullscreen) Module.canvas.requestFullscreen();
});

EM_JS(void, web_report_end, (int status), { if (Module.onGameEnd) Module.onGameEnd(status); });
// clang-format on

bool Fail(const char* why, std::string* error) {
    if (error) *error = why;
    return false;
}

}  // namespace

// The page calls this when it is hidden or closed: whatever the store holds reaches disk
// and IndexedDB before the tab goes.
extern "C" EMSCRIPTEN_KEEPALIVE void dipflux_page_hidden() {
    // Save comes first, since PersistFiles can carry over only what has already been written to
    // the file system.
    Prefs::Save();
    WebHost::PersistFiles();
}

namespace WebHost {

bool InBrowser() {
    // The host cannot change during a run, so JavaScript is asked once and the answer kept.
    static const bool browser = web_in_browser() != 0;
    return browser;
}
std::string ProgramPath() { return Take(web_program_path()); }
std::string UserFolder() { return Take(web_user_folder()); }
bool WebGlAvailable() { return InBrowser() && web_webgl_available() != 0; }
void PersistFiles() {
    if (InBrowser()) web_persist_files();
}
bool OpenInNewTab(const std::string& url, std::string* error) {
    if (!InBrowser()) return Fail("no browser (node)", error);
    web_open_in_new_tab(url.c_str());
    return true;
}
bool SetClipboard(const std::string& text, std::string* error) {
    if (!InBrowser()) return Fail("no browser (node)", error);
    if (!web_set_clipboard(text.c_str())) return Fail("the browser offers no clipboard to this page", error);
    return true;
}
void ToggleFullscreen() {
    if (InBrowser()) web_toggle_fullscreen();
}
void ReportEnd(int status) {
    if (InBrowser()) web_report_end(status);
}

}  // namespace WebHost

#else

namespace WebHost {

bool InBrowser() { return false; }
std::string ProgramPath() { return {}; }
// Being empty, this sends UserDataFolder on to SDL's folder.
std::string UserFolder() { return {}; }
bool WebGlAvailable() { return false; }
void PersistFiles() {}
bool OpenInNewTab(const std::string&, std::string* error) {
    if (error) *error = "not a web build";
    return false;
}
bool SetClipboard(const std::string&, std::string* error) {
    if (error) *error = "not a web build";
    return false;
}
void ToggleFullscreen() {}
void ReportEnd(int) {}

}  // namespace WebHost

#endif
