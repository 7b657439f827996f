/*
 * Keeps a snapshot of keys, game pad, mouse and touches for the current frame and answers queries
 * from it. Pump drains SDL's queue and hands keys, buttons and touches to the same Set functions
 * that tests and replays call, so real and simulated presses follow one path into the shared state
 * behind S(). BeginFrame must run before a frame's events are fed in: it clears the one-frame
 * flags, and run afterwards it would wipe the presses just read. The Post functions start one step
 * earlier, by queueing SDL events for the next Pump.
 */
#include "platform/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include <SDL.h>

#include "platform/log.h"

namespace {

// Matches the size of SDL's scan code table, so a key's scan code serves directly as its array
// index.
constexpr int KEY_COUNT = 512;
constexpr int PAD_COUNT = int(PadButton::COUNT);

// The held arrays last until a release, while the down and up arrays and the focus flags last one
// frame. A tap that starts and ends between two BeginFrame calls leaves held false but both down
// and up true.
struct State {
    std::array<bool, KEY_COUNT> held{}, down{}, up{};
    std::array<bool, PAD_COUNT> padHeld{}, padDown{};
    Vec2 stick{0, 0};
    Vec2 mouse{0, 0};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    float wheel = 0;  // this frame's wheel steps, up positive
    std::vector<Touch> touches;
    bool focusLost = false, focusGained = false;
    InputDevice device = InputDevice::KEYS;
    SDL_GameController* pad = nullptr;
    // -1 while no pad is open; otherwise SDL's instance id, against which Pump checks each pad
    // event so that other pads are ignored.
    SDL_JoystickID padId = -1;
};

State& S() {
    static State state;
    return state;
}

// Held now, or pressed during this frame: a tap that began and ended between two frame
// updates still counts for the frame it fell in.
bool HeldThisFrame(Key k) { return S().held[size_t(k)] || S().down[size_t(k)]; }
// Neither this nor HeldThisFrame checks the range, so callers must pass a real key or button, as
// the constants in GetAxisRaw are.
bool PadHeldThisFrame(PadButton b) { return S().padHeld[size_t(b)] || S().padDown[size_t(b)]; }

// Keeps a pad that is already open, so a second one plugged in later does not take over. Joysticks
// without a game controller mapping are skipped, and one that fails to open lets the search go on
// to the next.
void OpenFirstPad() {
    if (S().pad) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            S().pad = pad;
            S().padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            Log("game pad '%s' connected", SDL_GameControllerName(pad));
            return;
        }
    }
}

// Sint16 reaches -32768, which divided by 32767 falls just below -1, hence the clamp. Values
// inside the dead zone become 0 and the rest are not rescaled: a raw 8000 (about 0.244) gives 0,
// while 16384 gives about 0.5.
float StickValue(Sint16 raw) {
    const float v = std::max(-1.0f, float(raw) / 32767.0f);
    return std::abs(v) < Input::STICK_DEAD_ZONE ? 0.0f : v;
}

}  // namespace

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.padDown.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.wheel = 0;
    s.focusLost = s.focusGained = false;
    // Ended touches stay in the list for the frame in which they ended, so the game can see the
    // ENDED phase, and go only here.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED;
    });
    // A finger that rests sends no events, so surviving touches are set to STATIONARY with no
    // movement; SetTouch changes that if a motion event arrives this frame.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::STATIONARY;
        t.delta = Vec2(0, 0);
    }
}

bool Input::Pump(const std::function<Vec2(Vec2)>& windowToView) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // The loop goes on after a quit, so the events queued behind it still reach the state.
            case SDL_QUIT: open = false; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat events of a held key are dropped; they are not new presses.
                if (!e.key.repeat) SetKey(Key(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION:
                SetMousePosition(windowToView(Vec2(float(e.motion.x), float(e.motion.y))));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Left is 0 and right is 1; the middle button and any extra side buttons all share
                // index 2.
                const int button = e.button.button == SDL_BUTTON_LEFT ? 0
                                   : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                SetMouse(windowToView(Vec2(float(e.button.x), float(e.button.y))), button,
                         e.type == SDL_MOUSEBUTTONDOWN);
                // The mouse that a touch screen's presses also make is still a touch.
                if (e.button.which == SDL_TOUCH_MOUSEID) S().device = InputDevice::TOUCH;
                break;
            }
            case SDL_MOUSEWHEEL:
                // Adds up, as several wheel events can fall in one frame. A flipped wheel reports
                // the opposite sign, so it is negated to keep up positive.
                S().wheel += float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives finger positions as fractions of the window, so they are scaled by its
                // size before windowToView: 0.5 across an 800 wide window is pixel 400. If the
                // window is not found the size stays 1 by 1.
                int w = 1, h = 1;
                if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID)) {
                    SDL_GetWindowSize(window, &w, &h);
                }
                const Vec2 at = windowToView(Vec2(e.tfinger.x * float(w), e.tfinger.y * float(h)));
                SetTouch(e.tfinger.fingerId, at,
                         e.type == SDL_FINGERDOWN ? TouchPhase::BEGAN
                         : e.type == SDL_FINGERUP ? TouchPhase::ENDED : TouchPhase::MOVED);
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    S().focusLost = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    S().focusGained = true;
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:  // carries a device index
                // The device index is not used: OpenFirstPad scans the devices itself and does
                // nothing if a pad is already open.
                OpenFirstPad();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:  // carries an instance id
                if (S().pad && e.cdevice.which == S().padId) {
                    SDL_GameControllerClose(S().pad);
                    S().pad = nullptr;
                    S().padId = -1;
                    // An unplugged pad sends no release events, so its buttons and stick are let
                    // go here; otherwise a held direction would stay on. Another pad that is still
                    // plugged in then takes its place.
                    S().padHeld.fill(false);
                    S().stick = Vec2(0, 0);
                    Log("game pad disconnected");
                    OpenFirstPad();
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // The button number is cast straight to PadButton, so that enum must keep SDL's
                // order. SDL's extra buttons, numbered from COUNT up, are ignored.
                if (e.cbutton.which == S().padId && e.cbutton.button < PAD_COUNT) {
                    SetPadButton(PadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.which == S().padId) {
                    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) S().stick.x = StickValue(e.caxis.value);
                    // SDL's vertical axis grows downwards; the sign is turned so that up is
                    // positive, like the UP key in GetAxisRaw.
                    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) S().stick.y = -StickValue(e.caxis.value);
                    // Only a push beyond the dead zone makes the pad the last device, so a stick
                    // drifting near its centre does not take over from the keyboard.
                    if (S().stick.x != 0 || S().stick.y != 0) S().device = InputDevice::PAD;
                }
                break;
            default: break;
        }
    }
    return open;
}

void Input::LoadPadMappings(const std::vector<std::string>& files) {
    // SDL's own mappings, with those of SDL_GAMECONTROLLERCONFIG, are in place at its start.
    Log("game pad mappings: %d built in or from SDL_GAMECONTROLLERCONFIG", SDL_GameControllerNumMappings());
    for (const std::string& file : files) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        // A file that cannot be opened is skipped without a message, as these files are optional.
        if (!rw) continue;
        // The 1 makes SDL close rw itself, so it must not be closed again here.
        const int added = SDL_GameControllerAddMappingsFromRW(rw, 1);
        if (added < 0) Log("game pad mappings '%s' cannot be read: %s", file.c_str(), SDL_GetError());
        else Log("game pad mappings: %d added from %s", added, file.c_str());
    }
    // Comes after the mappings, since a pad counts as a game controller only once SDL has a
    // mapping for it.
    OpenFirstPad();
}

// The down arrays are checked beside the held ones to catch a tap already released within this
// frame. A touch that ended this frame still counts, while the pad's stick and the wheel do not.
bool Input::AnyKeyOrButton() {
    const State& s = S();
    const auto any = [](const auto& a) { return std::find(a.begin(), a.end(), true) != a.end(); };
    return any(s.held) || any(s.down) || any(s.padHeld) || any(s.padDown) || any(s.mouseHeld) ||
           any(s.mouseDown) || !s.touches.empty();
}

bool Input::KeyFromName(const std::string& name, Key& key) {
    // A table lookup in SDL: no video or event system needed.
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    // Rejecting codes outside the arrays means that a key returned here can be used as an index.
    if (code == SDL_SCANCODE_UNKNOWN || int(code) >= KEY_COUNT) return false;
    key = Key(int(code));
    return true;
}

std::string Input::KeyName(Key key) {
    if (int(key) <= 0 || int(key) >= KEY_COUNT) return "";
    return SDL_GetScancodeName(SDL_Scancode(int(key)));
}

// The order is by scan code, not by time of pressing: A (4) comes before RETURN (40) even if
// RETURN was hit first.
std::vector<Key> Input::KeysDown() {
    std::vector<Key> keys;
    for (int k = 0; k < KEY_COUNT; ++k) {
        if (S().down[size_t(k)]) keys.push_back(Key(k));
    }
    return keys;
}

// These getters check the range before indexing, so an unknown key reads as not pressed.
bool Input::GetKey(Key key) { return int(key) >= 0 && int(key) < KEY_COUNT && S().held[size_t(key)]; }
bool Input::GetKeyDown(Key key) { return int(key) >= 0 && int(key) < KEY_COUNT && S().down[size_t(key)]; }
bool Input::GetKeyUp(Key key) { return int(key) >= 0 && int(key) < KEY_COUNT && S().up[size_t(key)]; }

float Input::GetAxisRaw(const std::string& axis) {
    const State& s = S();
    int digital = 0;
    float stick = 0;
    if (axis == "Horizontal") {
        // Opposite directions cancel: RIGHT and A together give 1 - 1 = 0, and the stick then
        // decides.
        digital = int(HeldThisFrame(Key::RIGHT) || HeldThisFrame(Key::D) || PadHeldThisFrame(PadButton::DPAD_RIGHT)) -
                  int(HeldThisFrame(Key::LEFT) || HeldThisFrame(Key::A) || PadHeldThisFrame(PadButton::DPAD_LEFT));
        stick = s.stick.x;
    } else if (axis == "Vertical") {
        digital = int(HeldThisFrame(Key::UP) || HeldThisFrame(Key::W) || PadHeldThisFrame(PadButton::DPAD_UP)) -
                  int(HeldThisFrame(Key::DOWN) || HeldThisFrame(Key::S) || PadHeldThisFrame(PadButton::DPAD_DOWN));
        stick = s.stick.y;
    } else {
        static std::set<std::string> logged;
        // insert reports true only for a name not yet in the set, so a misspelt axis read every
        // frame logs one line.
        if (logged.insert(axis).second) Log("no input axis is named '%s'", axis.c_str());
        return 0;
    }
    return digital != 0 ? float(digital) : stick;
}

bool Input::GetPadButton(PadButton b) { return int(b) >= 0 && int(b) < PAD_COUNT && S().padHeld[size_t(b)]; }
bool Input::GetPadButtonDown(PadButton b) { return int(b) >= 0 && int(b) < PAD_COUNT && S().padDown[size_t(b)]; }
bool Input::PadConnected() { return S().pad != nullptr; }

std::string Input::PadName() {
    const char* name = S().pad ? SDL_GameControllerName(S().pad) : nullptr;
    return name ? name : "";
}

// Leaves key untouched when it returns false; FirstPadButtonDown treats button the same way.
bool Input::FirstKeyDown(Key& key) {
    for (int k = 0; k < KEY_COUNT; ++k) {
        if (S().down[size_t(k)]) {
            key = Key(k);
            return true;
        }
    }
    return false;
}

bool Input::FirstPadButtonDown(PadButton& button) {
    for (int b = 0; b < PAD_COUNT; ++b) {
        if (S().padDown[size_t(b)]) {
            button = PadButton(b);
            return true;
        }
    }
    return false;
}

std::string Input::PadButtonName(PadButton button) {
    // Indexed by PadButton, so the names must follow the enum's order; the assertion below checks
    // only that the number of names agrees.
    static const char* const NAMES[] = {"A",     "B",          "X",           "Y",             "Back",
                                        "Guide", "Start",      "Left Stick",  "Right Stick",   "Left Shoulder",
                                        "Right Shoulder", "D-pad Up", "D-pad Down", "D-pad Left", "D-pad Right"};
    static_assert(sizeof NAMES / sizeof NAMES[0] == size_t(PadButton::COUNT));
    return int(button) >= 0 && int(button) < PAD_COUNT ? NAMES[int(button)] : "button";
}
Vec2 Input::PadStick() { return S().stick; }
bool Input::FocusLost() { return S().focusLost; }
bool Input::FocusGained() { return S().focusGained; }

Vec2 Input::MousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouseHeld[size_t(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[size_t(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[size_t(b)]; }
float Input::MouseWheel() { return S().wheel; }
void Input::SetMouseWheel(float steps) { S().wheel = steps; }
// The list behind this reference changes with BeginFrame and SetTouch, so copy what must outlast
// them.
const std::vector<Touch>& Input::Touches() { return S().touches; }

void Input::SetKey(Key key, bool down) {
    const int k = int(key);
    if (k < 0 || k >= KEY_COUNT) return;
    State& s = S();
    // Edges are found by comparing with the old held value, which is why held is written last. A
    // second down without a release between sets no new press, and a release of a key that was not
    // held sets no up flag.
    if (down && !s.held[size_t(k)]) s.down[size_t(k)] = true;
    if (!down && s.held[size_t(k)]) s.up[size_t(k)] = true;
    if (down) s.device = InputDevice::KEYS;
    s.held[size_t(k)] = down;
}

void Input::SetPadButton(PadButton button, bool down) {
    const int b = int(button);
    if (b < 0 || b >= PAD_COUNT) return;
    if (down && !S().padHeld[size_t(b)]) S().padDown[size_t(b)] = true;
    S().padHeld[size_t(b)] = down;
    if (down) S().device = InputDevice::PAD;
}

// Stores the value as given: the dead zone is applied in Pump, not here.
void Input::SetPadStick(Vec2 stick) {
    S().stick = stick;
    if (stick.x != 0 || stick.y != 0) S().device = InputDevice::PAD;
}

InputDevice Input::LastDevice() { return S().device; }
void Input::SetLastDevice(InputDevice device) { S().device = device; }

// Also clears this frame's press, because PadHeldThisFrame looks at both flags. With held false,
// the real release that follows changes nothing, and the next press is seen as a new one.
void Input::ReleasePadButton(PadButton button) {
    const int b = int(button);
    if (b < 0 || b >= PAD_COUNT) return;
    S().padHeld[size_t(b)] = false;
    S().padDown[size_t(b)] = false;
}

void Input::SetMouse(Vec2 position, int button, bool down) {
    // The position is taken even when the button is out of range, so such a call acts as a plain
    // move.
    S().mouse = position;
    if (button < 0 || button > 2) return;
    State& s = S();
    if (down && !s.mouseHeld[size_t(button)]) s.mouseDown[size_t(button)] = true;
    if (!down && s.mouseHeld[size_t(button)]) s.mouseUp[size_t(button)] = true;
    if (down) s.device = InputDevice::MOUSE;
    s.mouseHeld[size_t(button)] = down;
}

void Input::SetMousePosition(Vec2 position) { S().mouse = position; }

void Input::SetTouch(int64_t fingerId, Vec2 position, TouchPhase phase) {
    auto& touches = S().touches;
    S().device = InputDevice::TOUCH;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches.end()) {
        // An unknown finger is added with whatever phase it was given, and without movement, as
        // there is no earlier position to measure from.
        touches.push_back(Touch{fingerId, position, Vec2(0, 0), phase});
        return;
    }
    // Movement adds up over the frame's events: from x 10 to 13 and then to 18 gives a delta of 3
    // + 5 = 8.
    it->delta += position - it->position;
    it->position = position;
    // A touch that began this frame stays BEGAN until the next frame unless it ends.
    if (it->phase != TouchPhase::BEGAN || phase == TouchPhase::ENDED || phase == TouchPhase::CANCELED) {
        it->phase = phase;
    }
}

namespace {

// Also false when SDL's event filter drops the event or the queue refuses it, as SDL_PushEvent
// returns 1 only for an event it has queued.
bool Post(SDL_Event& e) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    e.common.timestamp = SDL_GetTicks();
    return SDL_PushEvent(&e) == 1;
}

Uint8 SdlButton(int button) {
    return button == 0 ? SDL_BUTTON_LEFT : button == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
}

}  // namespace

// The zeroed event has repeat 0, which Pump needs to accept it. Only the scan code is filled in,
// as Pump does not read the key symbol.
bool Input::PostKey(Key key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_Scancode(int(key));
    return Post(e);
}

// The which field stays 0 and so differs from SDL_TOUCH_MOUSEID: Pump counts the press as a mouse,
// not a touch.
bool Input::PostMouseButton(Vec2 windowPixel, int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SdlButton(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(std::lround(windowPixel.x));
    e.button.y = int(std::lround(windowPixel.y));
    return Post(e);
}

bool Input::PostMouseMotion(Vec2 windowPixel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(std::lround(windowPixel.x));
    e.motion.y = int(std::lround(windowPixel.y));
    return Post(e);
}

bool Input::PostFocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return Post(e);
}

bool Input::PostPadButton(PadButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    // Pump accepts only events that carry the open pad's id. With no pad open both sides are -1,
    // so the event still passes.
    e.cbutton.which = S().padId;
    e.cbutton.button = Uint8(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return Post(e);
}

void Input::Reset() {
    // The pad must be closed before the state is replaced, as the handle is kept nowhere else. The
    // last device goes back to KEYS.
    if (S().pad) SDL_GameControllerClose(S().pad);
    S() = State();
}
