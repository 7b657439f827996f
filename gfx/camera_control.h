#pragma once
// CameraControl: keeps the orthographic game camera on a target. Each frame update it
// closes a fixed fraction of the remaining distance per axis, lands on whole world units
// (plus the cells' 0.05 offset) and adds a decaying shake. Static: the view's measures and
// the helpers that pin interface elements to the view's corners and edges.

#include "gfx/gfx.h"
#include "platform/camera.h"
#include "platform/math_types.h"
#include "world/tile_dir.h"

class SceneObject;
class SpriteRenderer;
class UiImage;

// What the follow rule reads of the player each frame update (filled by its owner).
struct CameraFollowInput {
    enum class State { IDLE, SWAP, OTHER };  // OTHER: pipe, portal, ending
    Vec3 playerPosition{0, 0, 0};
    bool facingRight = true;
    float turnCamClamp = 1;       // 0.1 .. 1
    bool onFloor = false;
    bool turnStop = false;
    State state = State::IDLE;
    float verticalVelocity = 0;
    int worldScale = 1;           // +1 world A, -1 world B
    Vec2 cameraWalk{0.2f, 0.1f}, cameraJump{0.2f, 0.1f}, cameraFall{0.2f, -0.1f}, cameraSwap{0.2f, 0};
    float cameraAdjustSpeed = 2;
    bool tutorialShowing = false;
    Vec2 tutorialOffset{0, 0};
    bool cameraPan = false;       // the controller pans: nothing but the interpolation easing
    bool ending = false;          // the ending: only the smoothing step
};

// The view's measures. The engine's screen is the view's own pixel grid (a pixel a world
// unit at half-height 120; pointer positions arrive in it), so widthToScreen and
// heightToScreen are 1 and screenWidth x screenHeight is the view drawn in the window.
struct ViewMeasures {
    Vec3 corners[4]{};
    float width = 427, height = 240, halfWidth = 213.5f, halfHeight = 120, widthToScreen = 1, heightToScreen = 1;
    Vec2 viewSize{427, 240};
    int screenWidth = 427, screenHeight = 240;  // the last measured screen, in pixels
};

class CameraControl {
public:
    enum class Corner { TR = 0, TL = 1, BR = 2, BL = 3 };
    enum class Edge { T = 0, R = 1, B = 2, L = 3 };

    static constexpr Vec2 ROOT_SIZE{454, 240};
    static constexpr Vec2 DEFAULT_INTERPOLATION{0.5f, 0.13f};
    static constexpr Vec2 TELEPORT_INTERPOLATION{0.1f, 0.1f};
    static constexpr Vec2 REVIVE_INTERPOLATION{0.1f, 0.1f};
    static constexpr float INTERPOLATION_TRANSITION_SPEED = 0.01f;

    // The view as the last Init measured it (the measures before any Init: 427 x 240).
    static const ViewMeasures& View() { return shared.view; }

    // Measures the view of a screen of w x h pixels (camera half-height 120): the renderer's
    // view at each scene start, and again when a resized window resizes the view. Logs
    // "set camera size: ..." with the view in world units and cells.
    static void Init(int screenW, int screenH);
    static void Reset();  // the measures before any Init (427 x 240)

    explicit CameraControl(Camera* cam);

    void setTarget(Vec3 v, Vec2 interpolation);
    // The level the view stays inside: its left edge x (world units, origin shift
    // included) and its length (the chain's columns less one, in world units). Given by
    // the camera's owner; Shift moves the left edge with the origin.
    void SetLevel(float left, float length) {
        levelLeft = left;
        levelLength = length;
    }
    // x kept so that the view stays inside the level; a level narrower than the view is
    // centred.
    float MapConstrainX(float x) const;
    void SkipPan();
    // Puts the camera at p as given (a pan that moves it itself).
    void PlaceAt(Vec3 p) { Place(p); }
    // The origin shift: the camera, its target and its smoothed position move by d.
    void Shift(Vec3 d);
    void Main();
    void MainJustShakes();
    void Shake(float x, float y);  // nothing while screen shake is off
    void ShakeDir(TileDir dir, float strength);
    // The player's screen-shake option: off, every shake is scaled to nothing.
    static void SetScreenShake(bool on) { shared.screenShake = on; }
    static bool ScreenShake() { return shared.screenShake; }
    void PushUp() { pushY = 1; }
    void PushDown() { pushY = -1; }
    void PushClear() { pushY = 0; }
    // The follow rule of one frame update; cameraLook is the player's look-ahead in use.
    void Follow(const CameraFollowInput& player, Vec2& cameraLook);
    // The camera start of a new game.
    void Start(const CameraFollowInput& player, Vec2& cameraLook);

    // Anchoring helpers (positions relative to a parent centred on the view).
    static Vec3 OffsetForCapsuleScreen();
    static Vec3 TuckToCorner(Vec2 size, Vec2 scale, float z, Corner c, float offset);
    static Vec3 TuckToEdge(Vec2 size, float z, Edge e, float offset);
    // The forms with separate x and y offsets (no long-screen correction).
    static Vec3 TuckToCorner(Vec2 size, Vec2 scale, float z, Corner c, Vec2 offset);
    static Vec3 TuckToEdge(Vec2 size, float z, Edge e, Vec2 offset);
    static void TuckToCorner(SceneObject& item, Corner c, float offset);
    static void TuckToEdge(SceneObject& item, Edge e, float offset);
    // Stretches a backdrop over the view plus padding.
    static void FitCameraSize(UiImage& image, float padding);
    static void FitCameraSize(SpriteRenderer& renderer, float padding);
    // Copies of the image side by side along the edge, one more than the view's width
    // needs, under a new anchor object (returned) named the image's name + "Anchor".
    static SceneObject* TileImageAlongEdge(UiImage& image, Edge e);

    Vec3 real{0, 0, 0};
    Vec3 target{0, 0, 0};
    float levelLeft = 0, levelLength = 0;
    int pushY = 0;
    Camera* cam = nullptr;
    Vec3 cameraPosition{0, 0, 0};  // where Main placed the camera (z kept)
    Vec2 shakeOffset{0, 0};
    int shakeDirX = 1, shakeDirY = 1;
    Vec2 interpolation = DEFAULT_INTERPOLATION;
    Vec2 currentInterpolation = DEFAULT_INTERPOLATION;

private:
    // Process-wide: one window, so one view (its measures, which every scene's camera and
    // interface read, and where it is, which every effect tests against: GfxView), and the
    // player's shake option, one per process.
    friend class GfxView;
    struct Shared {
        ViewMeasures view;
        GfxView::Rect visible;
        bool screenShake = true;
    };
    static Shared shared;

    void Place(Vec3 p);
    void UpdateShakes();
};
