/*
 * Works out what an item looks like at a frame and loads movies from assets. PoseAt eases between
 * the keys around the frame and DrawingAt picks the drawing; both keep no state between calls, so
 * frames can be asked for in any order.
 */
#include "gfx/movie.h"

#include <algorithm>

#include "platform/assets.h"
#include "platform/log.h"

namespace {

float Ease(EaseFunction ease, int t, float from, float to, int d) {
    // The easing takes the change, not the end value: from 10 to 4 it gets 10 and -6.
    return float(ease(double(t), double(from), double(to) - double(from), double(d)));
}

}  // namespace

Movie::Pose Movie::Item::PoseAt(int frame) const {
    if (keys.empty()) return Pose{};
    if (frame <= keys.front().frame) return keys.front().pose;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& to = keys[i];
        // Stops at the first key later than frame, so t is at least 0 and d above 0.
        if (frame >= to.frame) continue;
        const Key& from = keys[i - 1];
        const int t = frame - from.frame, d = to.frame - from.frame;
        Pose p;
        p.position.x = Ease(to.ease, t, from.pose.position.x, to.pose.position.x, d);
        p.position.y = Ease(to.ease, t, from.pose.position.y, to.pose.position.y, d);
        p.rotation = Ease(to.ease, t, from.pose.rotation, to.pose.rotation, d);
        p.scale.x = Ease(to.ease, t, from.pose.scale.x, to.pose.scale.x, d);
        p.scale.y = Ease(to.ease, t, from.pose.scale.y, to.pose.scale.y, d);
        // Overshooting easings (Back, Elastic) may leave 0..1 for a moment.
        p.alpha = std::min(1.0f, std::max(0.0f, Ease(to.ease, t, from.pose.alpha, to.pose.alpha, d)));
        return p;
    }
    return keys.back().pose;
}

const Sprite* Movie::Item::DrawingAt(int frame) const {
    if (!list || list->frames.empty()) return sprite;
    if (listFrame >= 0) return list->frames[size_t(listFrame) % list->frames.size()];
    // A list plays from the item's first key on.
    const int n = int(list->frames.size());
    const int played = frame - (keys.empty() ? 0 : keys.front().frame);
    // The second modulo handles frames before the first key: played -1 with 4 drawings gives -1,
    // then 3.
    return list->frames[size_t(((played % n) + n) % n)];
}

std::shared_ptr<const Movie> Movie::Load(const std::string& name) {
    const std::string asset = AssetName(name);
    const auto text = Assets::GetText(asset);
    if (!text) {
        Log("%s: cannot be read; the movie is not loaded", asset.c_str());
        return nullptr;
    }
    std::vector<std::string> errors;
    auto movie = Read(*text, asset, errors);
    // Logged even when Read returned null, as they tell why.
    for (const std::string& error : errors) LogLine(error);
    return movie;
}
