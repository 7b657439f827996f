/*
 * Draws the palette and status lines from a fixed pool of objects and turns view points back into
 * palette entries. Build must run first: it lays out the edges and makes the objects, whose
 * pointers the other methods use. ShowPalette then fills the icons and records in shown which
 * palette index each one stands for, and EntryAt reads that same list, so a click answers for what
 * was last shown. The two share one grid geometry and have to change together. View coordinates
 * have their origin in the centre with y upwards.
 */
#include "editor/editor_panel.h"

#include <algorithm>

#include "editor/cell_palette.h"
#include "gfx/sprite_text.h"
#include <glm/gtc/quaternion.hpp>

#include "platform/atlas.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"

namespace {

constexpr Colour PANEL{0x14 / 255.f, 0x0c / 255.f, 0x1c / 255.f, 0.85f};  // ink
constexpr Colour TEXT{0xff / 255.f, 0xfb / 255.f, 0xe8 / 255.f, 1};      // white
constexpr Colour CHOSEN{0xff / 255.f, 0xc8 / 255.f, 0x30 / 255.f, 1};    // gold
constexpr float MARGIN = 8;
constexpr float STATUS_HEIGHT = 22;
// Ten rows of four. ShowPalette leaves out a family's entries beyond this number.
constexpr size_t MAX_ICONS = 40;

SpriteText* MakeText(Scene& scene, SceneObject* parent, const char* name, Vec3 at, float width, SpriteText::AlignHoriz align) {
    SceneObject* o = scene.Create(name, parent);
    o->SetLocalPosition(at);
    auto* t = o->Add<SpriteText>();
    t->rect = Vec2(width, 8);
    t->alignHoriz = align;
    t->color = TEXT;
    t->SetText("");
    return t;
}

}  // namespace

// A plain rectangle is the blankWhite sprite tinted by its colour. The object goes under root, so
// root must exist before the first call.
SceneObject* EditorPanel::MakeImage(Scene& s, const char* name, Vec2 at, Vec2 size) {
    SceneObject* o = s.Create(name, root);
    o->SetLocalPosition(Vec3(at.x, at.y, 0));
    auto* image = o->Add<UiImage>();
    image->sprite = Sprites::TryFind("blankWhite");
    image->size = size;
    return o;
}

void EditorPanel::Build(Scene& s, float halfWidth, float halfHeight) {
    scene = &s;
    // Everything under one object, so a new view size builds the panel again.
    if (root) s.Destroy(root);
    // These hold pointers into the tree just destroyed, so they are emptied before anything new is
    // made. With shown empty, EntryAt finds no entry until ShowPalette runs.
    icons.clear();
    labels.clear();
    shown.clear();
    root = s.Create("editorPanel");
    // Four entries of 20 and two margins of 8 make 96. For a 427 by 240 view, left is 213.5 - 96 =
    // 117.5, top is 120 and bottom is -120 + 22 = -98.
    const float width = COLUMNS * ENTRY + 2 * MARGIN;
    left = halfWidth - width;
    top = halfHeight;
    bottom = -halfHeight + STATUS_HEIGHT;
    background = MakeImage(s, "paletteBack", Vec2(left + width / 2, (top + bottom) / 2), Vec2(width, top - bottom));
    background->Get<UiImage>()->colour = PANEL;
    SceneObject* strip = MakeImage(s, "statusBack", Vec2(0, -halfHeight + STATUS_HEIGHT / 2), Vec2(2 * halfWidth, STATUS_HEIGHT));
    strip->Get<UiImage>()->colour = PANEL;
    // The proof's bar: gold over ink, across the view above the status lines.
    barWidth = 2 * halfWidth - width - 32;
    barLeft = -halfWidth + 16;
    barBack = MakeImage(s, "proofBarBack", Vec2(barLeft + barWidth / 2, bottom + 8), Vec2(barWidth + 4, 8));
    barBack->Get<UiImage>()->colour = PANEL;
    bar = MakeImage(s, "proofBar", Vec2(barLeft, bottom + 8), Vec2(0, 4));
    bar->Get<UiImage>()->colour = CHOSEN;
    // Hidden until a proof reports progress; both bar objects have to exist by now.
    ShowProgress(-1);
    frame = MakeImage(s, "paletteFrame", Vec2(0, 0), Vec2(ENTRY, ENTRY));
    frame->Get<UiImage>()->colour = CHOSEN;
    // The chosen entry is framed: an inner square of the panel's colour over the gold.
    SceneObject* inner = MakeImage(s, "paletteFrameInner", Vec2(0, 0), Vec2(ENTRY - 2, ENTRY - 2));
    inner->Get<UiImage>()->colour = Colour{0x3c / 255.f, 0x34 / 255.f, 0x48 / 255.f, 1};
    inner->SetParent(frame, false);
    family = MakeText(s, root, "paletteFamily", Vec3(left + width / 2, top - MARGIN - 4, 0), width - 4, SpriteText::AlignHoriz::CENTER);
    status = MakeText(s, root, "statusLine", Vec3(0, -halfHeight + 16, 0), 2 * halfWidth - 16, SpriteText::AlignHoriz::LEFT);
    message = MakeText(s, root, "messageLine", Vec3(0, -halfHeight + 6, 0), 2 * halfWidth - 16, SpriteText::AlignHoriz::LEFT);
    SpriteText* keys = MakeText(s, root, "paletteKeys", Vec3(left + width / 2, bottom + 8, 0), width - 4, SpriteText::AlignHoriz::CENTER);
    keys->SetText("q e tab t f");
    // The pool is made once per Build and reused for each family; labels[i] belongs to icons[i].
    for (size_t i = 0; i < MAX_ICONS; ++i) {
        SceneObject* o = MakeImage(s, "paletteIcon", Vec2(0, 0), Vec2(16, 16));
        icons.push_back(o->Get<UiImage>());
        labels.push_back(MakeText(s, root, "paletteLabel", Vec3(0, 0, 0), ENTRY, SpriteText::AlignHoriz::CENTER));
    }
}

void EditorPanel::ShowPalette(int chosen, int turns, bool mirrored) {
    const auto& all = CellPalette::Entries();
    if (all.empty() || icons.empty()) return;
    // An index out of range shows the nearest end of the palette instead of reading past it.
    chosen = std::clamp(chosen, 0, int(all.size()) - 1);
    const CellFamily f = all[size_t(chosen)].family;
    family->SetText(CellPalette::FamilyName(f));
    shown.clear();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].family == f && shown.size() < icons.size()) shown.push_back(int(i));
    // Centre of the first entry, whereas EntryAt measures from its corner. With left 117.5 and top
    // 120 this is (135.5, 90), and icon 5, in column 1 of row 1, lands on (155.5, 70).
    const float x0 = left + MARGIN + ENTRY / 2, y0 = top - MARGIN - 12 - ENTRY / 2;
    for (size_t i = 0; i < icons.size(); ++i) {
        SceneObject& o = icons[i]->Object();
        const bool on = i < shown.size();
        o.SetActive(on);
        // The label is an object of its own beside the icon, so switching the icon off does not
        // hide it; clearing the text does.
        labels[i]->SetText("");
        if (!on) continue;
        const Vec2 at(x0 + float(i % COLUMNS) * ENTRY, y0 - float(i / COLUMNS) * ENTRY);
        o.SetLocalPosition(Vec3(at.x, at.y, 0));
        std::string label;
        const PaletteEntry& e = all[size_t(shown[i])];
        const Sprite* picture = CellPalette::Picture(e.name, &label);
        icons[i]->sprite = picture;
        // Fitted into the entry's square, keeping the drawing's shape.
        const float w = picture ? float(picture->w) : 16, h = picture ? float(picture->h) : 16;
        // Only ever shrinks: a 32 by 16 picture gets k = 0.5 and becomes 16 by 8, while an 8 by 8
        // one keeps its size.
        const float k = std::min(1.0f, 16.0f / std::max(w, h));
        icons[i]->size = Vec2(w * k, h * k);
        const bool isChosen = shown[i] == chosen;
        if (isChosen) {
            frame->SetLocalPosition(Vec3(at.x, at.y, 0));
            icons[i]->size = Vec2(w * k, h * k);
            if (CellPalette::CanTurn(e.name)) {
                o.SetLocalRotation(glm::angleAxis(glm::radians(-90.0f * float(turns)), glm::vec3(0, 0, 1)));
                if (mirrored) o.SetLocalScale(Vec3(-1, 1, 1));
                else o.SetLocalScale(Vec3(1, 1, 1));
            }
        } else {
            o.SetLocalRotation(Quat(1, 0, 0, 0));
            o.SetLocalScale(Vec3(1, 1, 1));
        }
        if (!label.empty()) {
            labels[i]->Object().SetLocalPosition(Vec3(at.x, at.y, 0));
            labels[i]->SetText(label);
        }
    }
    // The frame sits under the icons: drawn first, as it was made first.
    frame->SetActive(true);
}

// Text is set only when it differs, so calling this again with the same lines costs two
// comparisons.
void EditorPanel::ShowStatus(const std::string& topLine, const std::string& bottomLine) {
    if (status && status->text != topLine) status->SetText(topLine);
    if (message && message->text != bottomLine) message->SetText(bottomLine);
}

void EditorPanel::ShowProgress(float done) {
    barBack->SetActive(done >= 0);
    bar->SetActive(done >= 0);
    if (done < 0) return;
    const float w = barWidth * std::clamp(done, 0.0f, 1.0f);
    bar->Get<UiImage>()->size = Vec2(w, 4);
    // An image is placed by its centre, so the centre moves by half the width to keep the left end
    // still: half done on a 299 bar gives w = 149.5 and a centre 74.75 right of barLeft.
    bar->SetLocalPosition(Vec3(barLeft + w / 2, bottom + 8, 0));
}

// The status strip counts along the full width of the view, not just below the palette.
bool EditorPanel::Over(Vec2 view) const { return view.x >= left || view.y <= bottom; }

int EditorPanel::EntryAt(Vec2 view) const {
    if (view.x < left || view.y > top || view.y < bottom) return -1;
    // The band holding the family's name is 20 units high and is split in the middle into the two
    // arrows. It has to be tested before the grid, which starts right below it.
    if (view.y > top - MARGIN - 12) return view.x < left + (COLUMNS * ENTRY + 2 * MARGIN) / 2 ? -2 : -3;
    const float x0 = left + MARGIN, y0 = top - MARGIN - 12;
    // With left 117.5 and top 120, the point (150, 75) gives column 24.5 / 20 = 1 and row 25 / 20
    // = 1, so icon 5, the one ShowPalette centres on (155.5, 70).
    const int col = int((view.x - x0) / ENTRY), row = int((y0 - view.y) / ENTRY);
    if (col < 0 || col >= COLUMNS || row < 0) return -1;
    const size_t i = size_t(row * COLUMNS + col);
    // Free places after the family's last entry give -1 as well.
    return i < shown.size() ? shown[i] : -1;
}
