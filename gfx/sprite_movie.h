#pragma once
// SpriteMovie: numbered sprite assets shown one per frame update on an interface image
// ("title/wave_007" for frame 7 with leadingZeros 2), with a start delay, a hold of the
// last frame, an optional loop back and sounds on given frames. What a frame plays is
// handed to playSound (the sound manager's in the game).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/behaviour.h"

class UiImage;
struct Sprite;

class SpriteMovie : public Behaviour {
public:
    UiImage* img = nullptr;
    std::string framesFolder;
    int lastFrame = 0;
    int startDelay = 0;
    int endDelay = 0;
    int loopFrame = -1;  // negative: the last frame stays
    std::vector<int> soundFrames;
    std::vector<std::string> soundNames;
    int leadingZeros = 1;
    bool paused = false;
    std::function<void(const std::string& sound)> playSound;
    // Where a frame's sprite comes from (the asset store's in the game).
    std::function<const Sprite*(const std::string& path)> loadSprite;

    int count = -1;
    bool hasLooped = false;
    int endCount = 0;
    const Sprite* loadedFrame = nullptr;

    // The asset path of frame n: framesFolder + n padded with "0" to leadingZeros + 1 digits.
    std::string FramePath(int n) const;

    void Start() override;
    void Update() override;

private:
    std::map<int, std::string> soundEvents;
};
