/*
 * Builds and times the hint panels that teach the moves. MoveOf turns a hint's number into a move,
 * Look turns the move and the player's present controls into sprite names and a sentence, and Make
 * lays these out as scene objects under the holder and attaches a fade. After that the hint runs
 * by frames: Fade starts a linger count, Update runs it down and then starts the fade-out. Look
 * needs no scene, so the wording can be worked out apart from the drawing.
 */
#include "ui/tutorial.h"

#include <algorithm>
#include <cctype>

#include "gfx/fade_sprites.h"
#include "gfx/lib.h"
#include "gfx/sprite_text.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"

namespace {

// One direction's sprite names for each kind of control, with the lower-case arrow name that Names
// looks for in a key list.
struct DirPictures {
    TileDir dir;
    const char* key;
    const char* swipe;
    const char* pad;
    const char* name;
};

const DirPictures PICTURES[] = {
    {TileDir::UP, "hintKeyUp", "hintSwipeUp", "hintPadUp", "up"},
    {TileDir::DOWN, "hintKeyDown", "hintSwipeDown", "hintPadDown", "down"},
    {TileDir::LEFT, "hintKeyLeft", "hintSwipeLeft", "hintPadLeft", "left"},
    {TileDir::RIGHT, "hintKeyRight", "hintSwipeSide", "hintPadRight", "right"},
};

const DirPictures& PicturesOf(TileDir dir) {
    for (const DirPictures& p : PICTURES)
        if (p.dir == dir) return p;
    // Falls back to the last row, RIGHT, so the returned reference is valid for a direction
    // without pictures, such as NONE. KeysOf falls back the same way, which keeps picture and keys
    // in agreement.
    return PICTURES[3];
}

const std::string& KeysOf(const HintContext& context, TileDir dir) {
    switch (dir) {
        case TileDir::UP: return context.keysUp;
        case TileDir::DOWN: return context.keysDown;
        case TileDir::LEFT: return context.keysLeft;
        default: return context.keysRight;
    }
}

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// True when the " / "-separated key list names the arrow.
bool Names(const std::string& keys, const std::string& arrow) {
    size_t from = 0;
    const std::string lowered = Lower(keys);
    while (from <= lowered.size()) {
        // Compares whole entries, not parts of them. For "W / Up" and "up" it tests "w" at 0 to 1,
        // then starts again at 4 and matches "up". A key whose name merely contains "up" does not
        // count.
        const size_t to = std::min(lowered.find(" / ", from), lowered.size());
        if (lowered.compare(from, to - from, arrow) == 0) return true;
        // Steps over the three-character separator. After the last entry this lands beyond the end
        // and stops the loop.
        from = to + 3;
    }
    return false;
}

constexpr float PANEL_ALPHA = 0.92f;
constexpr float ROW_Y = 10, TEXT_Y = -24, GAP = 8;
// Keys and the pad are drawn at twice their size, to read from a sofa.
constexpr float KEY_SCALE = 2;
const Colour TEXT_COLOUR{1, 1, 1, 1};
const Colour OR_COLOUR{0.78f, 0.8f, 0.9f, 1};

// The sprite must not be null, because its pixel size sets the image's size. The position is the
// local one within the parent.
UiImage* AddImage(SceneObject& parent, const char* name, const Sprite* sprite, Vec3 at, float scale = 1) {
    SceneObject* o = parent.GetScene().Create(name, &parent);
    o->SetLocalPosition(at);
    auto* img = o->Add<UiImage>();
    img->sprite = sprite;
    img->size = Vec2(float(sprite->w), float(sprite->h)) * scale;
    return img;
}

SpriteText* AddText(SceneObject& parent, const char* name, const std::string& text, Vec3 at, float width,
                    Colour colour = TEXT_COLOUR) {
    SceneObject* o = parent.GetScene().Create(name, &parent);
    o->SetLocalPosition(at);
    auto* t = o->Add<SpriteText>();
    t->alignHoriz = SpriteText::AlignHoriz::CENTER;
    t->alignVert = SpriteText::AlignVert::CENTER;
    t->wordWrap = true;
    // The width decides where the text wraps, which Make later checks through LineCount.
    t->rect = Vec2(width, 20);
    t->color = colour;
    t->SetText(text);
    return t;
}

}  // namespace

TutorialHint::Move TutorialHint::MoveOf(int n) {
    static const Move MOVES[COUNT] = {Move::JUMP, Move::SWAP, Move::TURN, Move::JUMP, Move::SWAP, Move::WALK_ON};
    // Numbers outside the table are clamped to its ends, so -1 gives JUMP. Make refuses such
    // numbers before it gets here.
    return MOVES[std::clamp(n, 0, COUNT - 1)];
}

namespace {

// The fixed buttons' hint: the move's keys and pad button, whatever the world; the swipe
// still shows the direction it takes.
TutorialHintLook FixedLook(TutorialHint::Move move, TileDir dir, const HintContext& context) {
    using Move = TutorialHint::Move;
    // Walking on shares the jump button, so both moves take the same key and pad names and differ
    // only in the verb.
    const bool jump = move == Move::JUMP || move == Move::WALK_ON;
    const std::string& keys = jump ? context.keysJump : move == Move::SWAP ? context.keysSwap : context.keysTurn;
    const std::string& pad = jump ? context.padJump : move == Move::SWAP ? context.padSwap : context.padTurn;
    std::string named = Upper(keys);
    // A pad button is named only while a pad is connected and its name is neither empty nor "-".
    if (context.padConnected && !pad.empty() && pad != "-") named += " or pad " + Upper(pad);
    TutorialHintLook look;
    look.dir = dir;
    look.swipeSprite = PicturesOf(dir).swipe;
    switch (move) {
        case Move::JUMP: look.text = named + " jumps"; break;
        case Move::SWAP: look.text = named + " swaps"; break;
        case Move::TURN: look.text = named + " turns round"; break;
        case Move::WALK_ON: look.text = named + " walks on"; break;
    }
    // Index of the space right after the key names, where Make may break the line: "SPACE jumps"
    // gives 5. Without any names it is 0, which means no break.
    look.breakAt = named.size() < look.text.size() ? named.size() : 0;
    return look;
}

}  // namespace

TutorialHintLook TutorialHint::Look(Move move, const HintContext& context) {
    const bool b = context.world == TileWorld::B;
    TileDir dir = TileDir::RIGHT;
    switch (move) {
        case Move::JUMP: dir = b ? TileDir::DOWN : TileDir::UP; break;     // away from the other world
        case Move::SWAP: dir = b ? TileDir::UP : TileDir::DOWN; break;     // towards the other world
        case Move::TURN: dir = context.facingRight ? TileDir::LEFT : TileDir::RIGHT; break;  // against the facing
        case Move::WALK_ON: dir = context.facingRight ? TileDir::RIGHT : TileDir::LEFT; break;
    }
    // Branches off only after the direction is settled, because the swipe picture needs it in this
    // layout as well.
    if (context.fixedButtons) return FixedLook(move, dir, context);
    const DirPictures& p = PicturesOf(dir);
    const std::string& bound = KeysOf(context, dir);
    // With no binding the arrow itself is assumed. A list such as "up / w" still shows the arrow's
    // picture, while "w" alone leaves the key picture out and relies on the text.
    const bool arrow = bound.empty() || Names(bound, p.name);
    // Keys named as their caps show them ("UP / W"); the font draws every letter alike.
    const std::string keys = Upper(bound.empty() ? std::string(p.name) : bound);
    const std::string world = b ? " in world B" : " in world A";
    std::string text;
    switch (move) {
        case Move::JUMP: text = keys + " jumps" + world; break;
        case Move::SWAP: text = keys + " swaps" + world; break;
        case Move::TURN: text = arrow && bound.empty() ? "turn round" : keys + " turns round"; break;
        case Move::WALK_ON: text = bound.empty() ? "any arrow walks on" : keys + " walks on"; break;
    }
    TutorialHintLook look;
    look.dir = dir;
    look.keySprite = arrow ? p.key : "";
    look.swipeSprite = p.swipe;
    look.padSprite = context.padConnected ? p.pad : "";
    look.text = text;
    // A break is offered only where the sentence starts with the keys: "UP / W jumps in world A"
    // gives 6, the space after "W". "turn round" and "any arrow walks on" don't start with them
    // and give 0.
    look.breakAt = text.compare(0, keys.size(), keys) == 0 && text.size() > keys.size() ? keys.size() : 0;
    return look;
}

TutorialHint* TutorialHint::Make(int n, const HintContext& context, SceneObject& holder, const Lib& lib) {
    if (n < 0 || n >= COUNT) {
        Log("no tutorial hint %d", n);
        return nullptr;
    }
    SceneObject* root = holder.GetScene().Create("tutorial" + std::to_string(n), &holder);
    auto* hint = root->Add<TutorialHint>();
    hint->look = Look(MoveOf(n), context);
    const Sprite* panel = lib.GetSprite("hintPanel");
    UiImage* frame = AddImage(*root, "Frame", panel, Vec3(0, 0, 0));
    frame->colour.a = PANEL_ALPHA;

    // The row: key "or" swipe ["or" pad], centred.
    struct Item {
        const Sprite* sprite;  // null: the word "or"
        float width;
        float scale = 1;
    };
    std::vector<Item> row;
    const float orWidth = 12;
    const auto add = [&](const std::string& name, float scale) {
        if (name.empty()) return;
        // The word "or" goes in ahead of every picture but the first, so leaving out the key or
        // the pad never leaves a stray "or" at either end.
        if (!row.empty()) row.push_back({nullptr, orWidth});
        const Sprite* s = lib.GetSprite(name);
        row.push_back({s, float(s->w) * scale, scale});
    };
    add(hint->look.keySprite, KEY_SCALE);
    add(hint->look.swipeSprite, 1);
    add(hint->look.padSprite, KEY_SCALE);
    float width = 0;
    for (const Item& item : row) width += item.width;
    // The row holds at least the swipe picture, which Look sets on both its paths, so the unsigned
    // size() - 1 can't wrap round.
    width += GAP * float(row.size() - 1);
    // Starts at the left edge, and each item is then placed by its centre. Widths 32, 12 and 40
    // with two gaps of 8 make 100, so x starts at -50 and the centres fall at -34, -4 and 30.
    float x = -width / 2;
    for (const Item& item : row) {
        const Vec3 at(x + item.width / 2, ROW_Y, 0);
        if (item.sprite) AddImage(*root, "picture", item.sprite, at, item.scale);
        else AddText(*root, "or", "or", at, orWidth + GAP, OR_COLOUR);
        x += item.width + GAP;
    }
    SpriteText* text = AddText(*root, "Text", hint->look.text, Vec3(0, TEXT_Y, 0), float(panel->w) - 12);
    // Too long for one line: the keys on the first, the move on the second, never a lone
    // world letter under the rest.
    if (text->LineCount() > 1 && hint->look.breakAt > 0 && hint->look.breakAt < hint->look.text.size()) {
        std::string broken = hint->look.text;
        // Overwrites the space after the keys, so no letter is lost and the length stays the same.
        broken[hint->look.breakAt] = '|';
        text->SetText(broken);
    }
    // The panel fades through a sprite group: in at once, out after the linger.
    hint->fade = root->Add<FadeSprites>();
    hint->fade->frames = FADE_IN_FRAMES;
    hint->fade->outFrames = FADE_OUT_FRAMES;
    hint->fade->holdWhilePaused = true;
    // Comes after the pictures are made and the frame's alpha is set, because the fade is given
    // each image with the colour it has at that moment. Only then does Colour(0) start the group
    // at zero.
    hint->CollectImages(*root);
    hint->fade->Colour(0);
    return hint;
}

void TutorialHint::CollectImages(SceneObject& o) {
    std::vector<UiImage*> found;
    o.GetAll(found);
    for (UiImage* img : found) fade->images.emplace_back(img, img->colour);
    // Goes down through the children, because the pictures sit on objects of their own below the
    // root.
    for (int i = 0; i < o.ChildCount(); ++i) CollectImages(*o.Child(i));
}

float TutorialHint::Alpha() const { return fade ? fade->Alpha() : 0; }

TutorialHint::State TutorialHint::GetState() const {
    // Tested first, because during the linger the fade itself may still be coming in or standing.
    if (lingering) return State::LINGER;
    if (!fade || fade->GetState() == FadeSprites::State::OUT) return State::OUT;
    return fade->GetState() == FadeSprites::State::IN ? State::IN : State::STAY;
}

void TutorialHint::Fade() {
    // A repeated call changes nothing: it neither restarts a running linger nor revives a hint
    // that is already going out.
    if (lingering || !fade || fade->GetState() == FadeSprites::State::OUT) return;
    lingering = true;
    count = LINGER_FRAMES;
}

void TutorialHint::Update() {
    if (Time::clock.timeScale == 0) return;  // a paused game keeps its hint as it is
    // Lingering, the fade-in (if it was still on) goes on; then the fade-out, at whose end
    // the group removes the hint's object.
    if (lingering && --count <= 0) {
        // Cleared as the fade-out starts, so GetState stops answering LINGER and reports the
        // fade's own state. The fade can't be null here, since Fade starts no linger without one.
        lingering = false;
        fade->Fade();
    }
}
