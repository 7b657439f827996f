#pragma once
// Input of the current frame: keys pressed, held and released this frame, the raw axes
// "Horizontal" and "Vertical" (arrows, WASD, the first game pad's d-pad and left stick),
// the first pad's buttons, the mouse and touches with their phases. Positions are in view
// units (origin at the view's centre, y up). Filled once per frame by Pump; tests and
// replays set the state directly.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math_types.h"

// Keys by their USB usage numbers (the back-end's scan codes).
enum class Key : int {
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    NUM_1 = 30, NUM_2, NUM_3, NUM_4, NUM_5, NUM_6, NUM_7, NUM_8, NUM_9, NUM_0,
    RETURN = 40, ESCAPE = 41, BACKSPACE = 42, TAB = 43, SPACE = 44,
    DELETE = 76,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RIGHT = 79, LEFT = 80, DOWN = 81, UP = 82,
    LEFT_CTRL = 224, LEFT_SHIFT = 225, LEFT_ALT = 226, RIGHT_CTRL = 228, RIGHT_SHIFT = 229,
    RIGHT_ALT = 230,
};

enum class PadButton : int {
    A, B, X, Y, BACK, GUIDE, START, LEFT_STICK, RIGHT_STICK, LEFT_SHOULDER, RIGHT_SHOULDER,
    DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT, COUNT
};

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

// Where the player's last press came from: the keyboard, a game pad (a button or the
// stick), the mouse or a touch screen.
enum class InputDevice { KEYS, PAD, MOUSE, TOUCH };

struct Touch {
    int64_t fingerId = 0;
    Vec2 position{0, 0};  // view units
    Vec2 delta{0, 0};     // since the last frame
    TouchPhase phase = TouchPhase::BEGAN;
};

class Input {
public:
    static constexpr float STICK_DEAD_ZONE = 0.25f;

    // Starts a frame: this frame's presses and releases are forgotten, ended touches go.
    static void BeginFrame();
    // Reads the back-end's pending events into the state. False once the user closed the
    // window. windowToView maps window pixels to view units.
    static bool Pump(const std::function<Vec2(Vec2)>& windowToView);
    // Logs the mappings SDL has (its own and SDL_GAMECONTROLLERCONFIG's), then adds those of
    // the files that exist, in order (a later one wins for the same pad).
    static void LoadPadMappings(const std::vector<std::string>& files);

    static bool GetKey(Key key);      // held
    static bool GetKeyDown(Key key);  // pressed this frame
    static bool GetKeyUp(Key key);    // released this frame
    // -1, 0 or 1 from keys and d-pad held now or pressed this frame (a tap shorter than a
    // frame counts); else the left stick's value beyond the dead zone. Unknown names are
    // logged once and give 0.
    static float GetAxisRaw(const std::string& axis);
    static bool GetPadButton(PadButton button);      // held
    static bool GetPadButtonDown(PadButton button);  // pressed this frame
    static bool PadConnected();
    static std::string PadName();  // the connected pad's name, empty without one
    // The lowest key or pad button pressed this frame, for a screen that waits for one;
    // false when none was.
    static bool FirstKeyDown(Key& key);
    static bool FirstPadButtonDown(PadButton& button);
    // Pad buttons as a player reads them: "A", "Start", "Left Shoulder" (keys: KeyName).
    static std::string PadButtonName(PadButton button);
    static Vec2 PadStick();  // the left stick beyond the dead zone, -1..1, y up
    // The window lost the focus or was minimised this frame; gained it back this frame.
    // The device of the last key, button, stick push, mouse button or touch seen (the keys
    // before any), so that words on screen can name what the player is using.
    static InputDevice LastDevice();
    static void SetLastDevice(InputDevice device);

    static bool FocusLost();
    static bool FocusGained();

    // Any key, pad button, mouse button or touch held or pressed in this frame.
    static bool AnyKeyOrButton();
    // Keys by the names SDL gives them ("Return", "Escape", "Space", "P", "F11", "Up"):
    // false for a name that is no key; "" for a key without a name.
    static bool KeyFromName(const std::string& name, Key& key);
    static std::string KeyName(Key key);
    // Keys pressed in this frame, in key order (recordings).
    static std::vector<Key> KeysDown();

    static Vec2 MousePosition();
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static float MouseWheel();  // wheel steps this frame: up (away from the user) positive
    static const std::vector<Touch>& Touches();

    // Direct state changes (tests, replays); they count as events of this frame.
    static void SetKey(Key key, bool down);
    static void SetPadButton(PadButton button, bool down);
    static void SetPadStick(Vec2 stick);  // -1..1, y up
    // Forgets a press as if the button were let go: one that worked a panel gives the game
    // no direction while it stays held. It counts again from its next press.
    static void ReleasePadButton(PadButton button);
    static void SetMouse(Vec2 position, int button, bool down);
    static void SetMousePosition(Vec2 position);
    static void SetMouseWheel(float steps);  // this frame's, as Pump would
    static void SetTouch(int64_t fingerId, Vec2 position, TouchPhase phase);

    // Synthetic window-system events (tests, automation): queued in the back-end as the
    // window would queue them and read by the next Pump. Positions in window pixels.
    // False when the back-end is not running.
    static bool PostKey(Key key, bool down);
    static bool PostMouseButton(Vec2 windowPixel, int button, bool down);
    static bool PostMouseMotion(Vec2 windowPixel);
    static bool PostFocusLost();
    static bool PostPadButton(PadButton button, bool down);  // from the pad that is open

    static void Reset();  // nothing held, no pad, for tests
};
