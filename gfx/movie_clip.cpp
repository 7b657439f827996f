/*
 * Turns a movie into a tree of scene objects once, then on each update moves, recolours and shows
 * or hides them to match one frame number. Loading ends in SetMovie, which builds the tree hidden;
 * Play and Seek choose a frame and make the tree visible, and Update steps it. Build and Show
 * share drawn, whose entry k belongs to movie->items[k], so both must keep the items' order.
 * Without a movie, Play, Seek and Update do nothing, so the movie has to be set first.
 */
#include "gfx/movie_clip.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "gfx/camera_control.h"
#include "gfx/gfx.h"
#include "gfx/sprite_text.h"
#include "platform/atlas.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"

namespace {

constexpr float VIEW_HALF_HEIGHT = 120;  // the movie's units: a view 240 high
constexpr float BACK_MARGIN = 16;        // the back fill reaches past the view's edges
// The reader admits item orders of -1000 to 1000, so an item in the fill's own sorting layer stays
// in front of it.
constexpr int BACK_ORDER = -32768;
constexpr float TEXT_LINE_SPACING = 11;  // 8-unit glyphs with a gap that reads at 1x

}  // namespace

void MovieClip::Load(const std::string& name) { SetMovie(Movie::Load(name)); }

void MovieClip::SetMovie(std::shared_ptr<const Movie> read) {
    movie = std::move(read);
    failed = movie == nullptr;
    playing = false;
    current = -1;
    if (movie) Build();
}

void MovieClip::Play() { Seek(0); }

void MovieClip::Seek(int frame) {
    if (!movie) return;
    playing = true;
    // Makes the next Update show this same frame again instead of stepping, so after Play the
    // first update shows frame 0 and the second frame 1.
    fresh = true;
    current = std::clamp(frame, 0, movie->length);
    Show(current);
}

void MovieClip::Update() {
    if (!movie || !playing) return;
    if (fresh) {
        fresh = false;
    } else if (current < movie->length) {
        ++current;
    }
    // Runs on the held last frame too, because the root must keep following the view.
    Show(current);
}

void MovieClip::Build() {
    Scene& scene = Object().GetScene();
    if (root) scene.Destroy(root);
    // These entries and backFill point at objects under the old root, so they are dropped together
    // with it.
    drawn.clear();
    backFill = nullptr;
    root = scene.Create("movie", &Object());
    root->SetActive(false);
    if (movie->hasBack) {
        SceneObject* back = scene.Create("back", root);
        backFill = back->Add<SpriteRenderer>();
        backFill->sprite = Sprites::TryFind("blankWhite");
        backFill->colour = movie->back;
        backFill->sortingOrder = BACK_ORDER;
    }
    for (const Movie::Item& item : movie->items) {
        Drawn d;
        d.object = scene.Create(item.name, root);
        if (item.isText) {
            d.text = d.object->Add<SpriteText>();
            d.text->onCanvas = false;
            d.text->sortingLayerName = item.sortingLayer;
            d.text->alignHoriz = SpriteText::AlignHoriz::CENTER;
            d.text->alignVert = SpriteText::AlignVert::CENTER;
            d.text->rect = Vec2(400, 40);
            d.text->lineSpacing = TEXT_LINE_SPACING;
            d.text->color = item.tint;
            d.text->text = item.text;
        } else {
            // The tile spacing comes from this one drawing, or 16 units without one; later
            // drawings of a list keep the same spacing.
            const Sprite* first = item.DrawingAt(0);
            const float w = first ? float(first->w) : 16, h = first ? float(first->h) : 16;
            const bool single = item.repeatX == 1 && item.repeatY == 1;
            for (int j = 0; j < item.repeatY; ++j) {
                for (int i = 0; i < item.repeatX; ++i) {
                    SceneObject* tile = single ? d.object : scene.Create("tile", d.object);
                    // The copies are laid edge to edge, centred on the item's place.
                    if (!single) {
                        // With a width of 16, three copies sit at -16, 0 and 16, and two at -8 and
                        // 8.
                        tile->SetLocalPosition(Vec3((float(i) - float(item.repeatX - 1) / 2) * w,
                                                    (float(j) - float(item.repeatY - 1) / 2) * h, 0));
                    }
                    auto* r = tile->Add<SpriteRenderer>();
                    r->SetSortingLayer(item.sortingLayer);
                    r->sortingOrder = item.order;
                    r->flipX = item.flipX;
                    r->flipY = item.flipY;
                    d.renderers.push_back(r);
                }
            }
        }
        d.object->SetActive(false);
        // Each item gets an entry, even one without a drawing, or the indices would no longer
        // match movie->items.
        drawn.push_back(d);
    }
}

void MovieClip::FitToView() {
    const GfxView::Rect& view = GfxView::Visible();
    const float scale = view.halfSize.y / VIEW_HALF_HEIGHT;
    root->SetPosition(Vec3(view.centre.x, view.centre.y, 0));
    root->SetLocalScale(Vec3(scale, scale, 1));
    if (backFill && backFill->sprite) {
        // The fill is a child of the scaled root, so the world width is first divided by scale. A
        // view 480 wide and 360 high has scale 1.5 and needs 320 + 16 = 336 movie units.
        const float width = std::max(CameraControl::View().width, view.halfSize.x * 2) / scale + BACK_MARGIN;
        backFill->Object().SetLocalScale(Vec3(width / float(backFill->sprite->w),
                                              (2 * VIEW_HALF_HEIGHT + BACK_MARGIN) / float(backFill->sprite->h), 1));
    }
}

void MovieClip::Show(int frame) {
    root->SetActive(true);
    FitToView();
    for (size_t k = 0; k < drawn.size(); ++k) {
        const Movie::Item& item = movie->items[k];
        Drawn& d = drawn[k];
        const bool visible = item.VisibleAt(frame);
        if (d.object->ActiveSelf() != visible) d.object->SetActive(visible);
        // An item without keys is never visible, so PoseAt is asked only for items that have a key
        // at or before this frame.
        if (!visible) continue;
        const Movie::Pose pose = item.PoseAt(frame);
        // Whole movie units, rounded before the root's scale applies: 10.4 becomes 10.
        d.object->SetLocalPosition(Vec3(std::round(pose.position.x), std::round(pose.position.y), 0));
        d.object->SetLocalRotation(glm::angleAxis(glm::radians(pose.rotation), Vec3(0, 0, 1)));
        d.object->SetLocalScale(Vec3(pose.scale.x, pose.scale.y, 1));
        Colour colour = item.tint;
        colour.a *= pose.alpha;
        if (d.text) {
            // A layout costs a pass over the glyphs: only when the alpha has moved.
            if (d.textAlpha != colour.a) {
                // textAlpha starts at -1, which no alpha from the reader equals, so the first
                // visible frame always lays the text out.
                d.text->color = colour;
                d.text->UpdateText();
                d.textAlpha = colour.a;
            }
            continue;
        }
        const Sprite* drawing = item.DrawingAt(frame);
        for (SpriteRenderer* r : d.renderers) {
            r->sprite = drawing;
            r->colour = colour;
        }
    }
}

// Changes only the built object and not the shared movie, so building again brings back the
// movie's own text.
bool MovieClip::SetText(const std::string& itemName, const std::string& text) {
    if (!movie) return false;
    for (size_t i = 0; i < drawn.size() && i < movie->items.size(); ++i) {
        if (movie->items[i].name != itemName || !drawn[i].text) continue;
        drawn[i].text->SetText(text);
        return true;
    }
    return false;
}
