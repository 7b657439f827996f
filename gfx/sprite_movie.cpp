/*
 * Plays a numbered image sequence by counting updates. Start pairs the sound lists into a map and
 * rewinds count to -1, and each Update then does one thing: wait, show the next frame, hold the
 * last one or jump back.
 */
#include "gfx/sprite_movie.h"

#include <algorithm>

#include "platform/assets.h"
#include "platform/ui_parts.h"

std::string SpriteMovie::FramePath(int n) const {
    std::string digits = std::to_string(n);
    // leadingZeros 2 gives width 3, so 7 becomes "007"; a longer number such as 1234 stays whole.
    const size_t width = size_t(std::max(leadingZeros, 0) + 1);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return framesFolder + digits;
}

void SpriteMovie::Start() {
    soundEvents.clear();
    // Entries without a partner in the other list are ignored, and for a repeated frame the later
    // sound wins.
    for (size_t i = 0; i < std::min(soundFrames.size(), soundNames.size()); ++i) soundEvents[soundFrames[i]] = soundNames[i];
    loadedFrame = img ? img->sprite : nullptr;
    count = -1;
    if (!loadSprite) loadSprite = [](const std::string& path) { return Assets::GetSprite(path); };
}

void SpriteMovie::Update() {
    if (paused) return;
    if (startDelay > 0) {
        --startDelay;
        return;
    }
    if (count < lastFrame) {
        ++count;
        if (auto found = soundEvents.find(count); found != soundEvents.end() && playSound) playSound(found->second);
        loadedFrame = loadSprite ? loadSprite(FramePath(count)) : nullptr;
        if (img) img->sprite = loadedFrame;
        // Refilled on every frame, so the hold is at its full length when the last frame is
        // reached.
        endCount = endDelay;
    } else if (endCount > 0) {
        --endCount;
    } else if (loopFrame >= 0) {
        // This update shows nothing new; the next one raises count to loopFrame. With lastFrame 3,
        // endDelay 2 and loopFrame 1, frame 3 appears, two updates hold it, one jumps back and the
        // next shows frame 1.
        count = loopFrame - 1;
        hasLooped = true;
    }
}
