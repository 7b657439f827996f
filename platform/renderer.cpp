/*
 * Draws a scene and its UI into one view texture at the game's own resolution, then shows that
 * texture scaled in the window or hands its pixels back. A frame runs BeginFrame, DrawScene,
 * DrawCanvas, then Present: BeginFrame refits the view to a changed window and makes it the
 * target, the two draw methods send quads through one shared SpriteBatch, and Present moves the
 * result out. Depending on the machine, the drawing is done by an accelerated renderer or by SDL's
 * software one, and the Impl fields window, surface and software tell the cases apart.
 */
#include "platform/renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "platform/atlas.h"
#include "platform/log.h"
#include "platform/prepared_copies.h"
#include "platform/window_surface_present.h"
#include "platform/scene.h"
#include "platform/sprite_batch.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"
#include "platform/window.h"

namespace {

// The sort keys are copied in when the list is built, so sorting never calls back into the sprite
// renderers. Sequence settles ties of layer and order: std::sort is not stable, and without it
// overlapping sprites could swap from one frame to the next.
struct DrawItem {
    int layer;
    int order;
    uint64_t sequence;
    const SpriteRenderer* renderer;
    bool operator<(const DrawItem& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        return sequence < o.sequence;
    }
};

SDL_Color ToSdl(const Colour& c) {
    // Clamping comes first because a value outside 0 to 255 does not fit a Uint8. A channel of 0.5
    // becomes 127.5 and rounds to 128.
    auto channel = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace

// Owns all the SDL objects here except window, which is borrowed from the Window and is null
// offscreen. A non-null surface means the drawing happens in memory.
struct Renderer::Impl {
    SDL_Window* window = nullptr;
    // Offscreen: the pixels drawn into; a software window: a 1 x 1 stand-in, since the view
    // texture is the only target and Present writes the window's surface itself.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool software = false;  // a window drawn by the software renderer
    SDL_Texture* view = nullptr;
    // The view's layout: a software window's own (the final upscale is then a plain
    // stretch, not SDL's converting scaler), else the sprites' layout.
    Uint32 viewFormat = SPRITE_PIXEL_FORMAT;
    int textureWidth = 0, textureHeight = 0;
    std::vector<SDL_Texture*> textures;  // by atlas image
    PreparedCopies prepared;             // software drawing only
    uint32_t generation = 0;
    // Cleared but not freed by each DrawScene, so the storage is reused from frame to frame.
    std::vector<DrawItem> items;
    SpriteBatch batch;
    std::vector<uint32_t> frame;  // a software window's view pixels, read for Present
    bool presentFailed = false;   // said once in the log

    // The order matters: destroying an SDL renderer also frees its remaining textures, so they go
    // first while their pointers still hold, and the surface goes last because the renderer draws
    // into it. The destructor of prepared runs after this body and must find its map already
    // empty.
    ~Impl() {
        DropTextures();
        if (view) SDL_DestroyTexture(view);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // SDL's software renderer: in memory, or a window without a GPU.
    bool SoftwareDrawing() const { return software || surface; }
    // The window's size in pixels (offscreen: the renderer's).
    void OutputSize(int& w, int& h) const {
        // An in-memory renderer would report its 1 x 1 surface here, so the window itself is
        // asked.
        if (window && software) SDL_GetWindowSizeInPixels(window, &w, &h);
        else SDL_GetRendererOutputSize(renderer, &w, &h);
    }
    void DropTextures() {
        // The prepared copies come from the same atlas pixels, so they go stale together with the
        // textures. The view holds no atlas pixels and stays.
        prepared.Clear();
        for (SDL_Texture* t : textures) {
            if (t) SDL_DestroyTexture(t);
        }
        textures.clear();
    }
    SDL_Texture* TextureOf(int image) {
        // Textures are cached by image index, which holds only within one generation of the
        // sprites; a new generation empties both caches before any lookup.
        if (generation != Sprites::Generation()) {
            DropTextures();
            generation = Sprites::Generation();
        }
        if (image < 0 || image >= Sprites::ImageCount()) image = 0;
        if (size_t(image) >= textures.size()) textures.resize(size_t(Sprites::ImageCount()), nullptr);
        if (!textures[size_t(image)]) {
            const AtlasImage& pixels = Sprites::Image(image);
            SDL_Texture* t = SDL_CreateTexture(renderer, SPRITE_PIXEL_FORMAT, SDL_TEXTUREACCESS_STATIC,
                                               pixels.width, pixels.height);
            // The slot stays null after a failure, so the next draw of this image tries again, and
            // logs again if it still fails.
            if (!t) {
                Log("texture of '%s' cannot be made: %s", pixels.name.c_str(), SDL_GetError());
                return nullptr;
            }
            // SDL_UpdateTexture expects pixels in the texture's own format and converts nothing,
            // so the RGBA8 atlas is converted beforehand.
            std::vector<uint8_t> converted(pixels.rgba.size());
            SDL_ConvertPixels(pixels.width, pixels.height, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                              pixels.width * 4, SPRITE_PIXEL_FORMAT, converted.data(), pixels.width * 4);
            SDL_UpdateTexture(t, nullptr, converted.data(), pixels.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
            textures[size_t(image)] = t;
        }
        return textures[size_t(image)];
    }
    bool EnsureView(int width, int height) {
        // After a failed creation the old sizes remain but view is null, so the test on view makes
        // the next call try again.
        if (view && textureWidth == width && textureHeight == height) return true;
        if (view) SDL_DestroyTexture(view);
        view = SDL_CreateTexture(renderer, viewFormat, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!view) {
            Log("the game view cannot be made: %s", SDL_GetError());
            return false;
        }
        SDL_SetTextureScaleMode(view, SDL_ScaleModeNearest);
        // The view is opaque: shown by a copy, never blended over the window.
        SDL_SetTextureBlendMode(view, SDL_BLENDMODE_NONE);
        textureWidth = width;
        textureHeight = height;
        return true;
    }
};

Renderer::Renderer() : impl(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int viewWidth, int viewHeight) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->viewWidth = viewWidth;
    r->viewHeight = viewHeight;
    r->impl->surface = SDL_CreateRGBSurfaceWithFormat(0, viewWidth, viewHeight, 32, SPRITE_PIXEL_FORMAT);
    if (r->impl->surface) r->impl->renderer = SDL_CreateSoftwareRenderer(r->impl->surface);
    // The short-circuit keeps EnsureView from running without a renderer. On the early return r is
    // destroyed, and ~Impl frees whatever had been made.
    if (!r->impl->renderer || !r->impl->EnsureView(viewWidth, viewHeight)) {
        Log("offscreen renderer cannot be made: %s", SDL_GetError());
        return nullptr;
    }
    r->impl->batch.Attach(r->impl->renderer, &r->impl->prepared);
    return r;
}

namespace {

// The GL_RENDERER string of the current GL context ("" when there is none).
std::string CurrentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    // A missing function and a null name both become the empty string, which IsSoftwareGl does not
    // match, so a renderer that cannot be asked is kept.
    return name ? reinterpret_cast<const char*>(name) : "";
}

// An accelerated renderer, or null when there is none or its GL is a software rasteriser
// (reason says which).
SDL_Renderer* CreateAccelerated(SDL_Window* window, std::string& reason) {
    // Target textures are asked for because the whole frame is drawn into the view texture before
    // it reaches the window.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED |
                                                SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        reason = std::string("no accelerated renderer (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info;
    // Only a GL driver has a renderer string to ask for. The prefix test takes in "opengles2" as
    // well as "opengl"; other drivers are accepted as they are.
    if (SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name).find("opengl") == 0) {
        const std::string gl = CurrentGlRenderer();  // the renderer's context is current
        if (Renderer::IsSoftwareGl(gl)) {
            // The renderer has to be gone before the caller falls back to drawing in memory,
            // because SDL does not allow a window's surface to be used alongside a renderer on
            // that window. The string gl is a copy and outlives the context.
            SDL_DestroyRenderer(renderer);
            reason = "the only GL is a software one (" + gl + ")";
            return nullptr;
        }
    }
    return renderer;
}

}  // namespace

bool Renderer::IsSoftwareGl(std::string_view gl) {
    // The search is case-sensitive and finds the word anywhere in the string. The trailing space
    // in "SWR " keeps it from matching a longer word that starts with the same letters.
    for (const std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR "}) {
        if (gl.find(soft) != std::string_view::npos) return true;
    }
    return false;
}

// Works down a list: the driver named by the SDL hint, then an accelerated renderer, then one in
// memory. Each step that fails or is skipped leaves the renderer null, so a request for software,
// a missing GPU device and a failed creation all end in the same in-memory block. Null comes back
// only when that fails too.
std::unique_ptr<Renderer> Renderer::CreateForWindow(Window& window, bool software) {
    std::unique_ptr<Renderer> r(new Renderer());
    auto* sdlWindow = static_cast<SDL_Window*>(window.Handle());
    r->impl->window = sdlWindow;
    std::string reason;  // why the software renderer draws, when it was not asked for
    if (!software && SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        // SDL's renderer named in the environment: SDL chooses.
        r->impl->renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_TARGETTEXTURE);
    } else if (!software && !Window::GpuDevicePresent()) {
        reason = "no GPU device";
    } else if (!software) {
        r->impl->renderer = CreateAccelerated(sdlWindow, reason);
    }
    if (!r->impl->renderer) {
        // In memory in the window's format; Present writes the window's surface
        // (SDL_FRAMEBUFFER_ACCELERATION is off, see Window).
        Uint32 format = SDL_GetWindowPixelFormat(sdlWindow);
        // Present reads the view into 32-bit elements with a pitch of viewWidth * 4, so the format
        // must have four bytes per pixel. A 16-bit window format such as RGB565 has two and gives
        // way to the sprites' format.
        if (SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_INDEXED(format)) format = SPRITE_PIXEL_FORMAT;
        r->impl->viewFormat = format;
        r->impl->surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, format);
        if (r->impl->surface) r->impl->renderer = SDL_CreateSoftwareRenderer(r->impl->surface);
    }
    if (!r->impl->renderer) {
        Log("no renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r->impl->renderer, &info) == 0) {
        // Read from the renderer and not from the path taken above, since a driver named by the
        // hint may be a software one too, and then there is no surface.
        r->impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        Log("drawing with the %s renderer%s%s%s", info.name,
            (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " and vsync" : "", reason.empty() ? "" : ": ",
            reason.c_str());
    }
    r->impl->batch.Attach(r->impl->renderer, r->impl->SoftwareDrawing() ? &r->impl->prepared : nullptr);
    // Comes after the software flag is set, because OutputSize chooses by it where to take the
    // window's size from.
    r->FitViewToWindow();
    return r;
}

ViewLayout Renderer::Layout() const {
    // With no window the view is placed in an area of exactly its own size.
    if (!impl->window) return ViewLayout::Place(viewWidth, viewWidth, viewHeight, pixelPerfect);
    int w = 0, h = 0;
    impl->OutputSize(w, h);
    return ViewLayout::Place(viewWidth, w, h, pixelPerfect);
}

void Renderer::FitViewToWindow() {
    if (!impl->window) return;
    int w = 0, h = 0;
    impl->OutputSize(w, h);
    // Returning before the fitted size is recorded means that a window restored to its former size
    // counts as unchanged and needs no refit.
    if (w <= 0 || h <= 0) return;  // minimised: keep the view
    fittedWindowW = w;
    fittedWindowH = h;
    const ViewLayout layout = ViewLayout::Fit(w, h, pixelPerfect);
    const bool resized = layout.viewWidth != viewWidth || layout.viewHeight != viewHeight;
    viewWidth = layout.viewWidth;
    viewHeight = layout.viewHeight;
    Log("view %dx%d at %gx in a %dx%d window", viewWidth, viewHeight, double(layout.scale), w, h);
    // The new size is stored before the callback, so a handler that asks the renderer sees it. The
    // view texture still has the old size here; BeginFrame replaces it through EnsureView.
    if (resized && onViewResized) onViewResized(viewWidth, viewHeight);
}

void Renderer::BeginFrame(Colour clear) {
    if (impl->window) {
        int w = 0, h = 0;
        impl->OutputSize(w, h);
        // Fitting comes before EnsureView because it may change viewWidth and viewHeight, from
        // which the texture is made.
        if (w != fittedWindowW || h != fittedWindowH) FitViewToWindow();
    }
    impl->EnsureView(viewWidth, viewHeight);
    SDL_SetRenderTarget(impl->renderer, impl->view);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(impl->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(impl->renderer);
    // DrawScene and DrawCanvas add to spritesDrawn but overwrite drawCalls with the batch's own
    // count, so that count is reset here as well.
    spritesDrawn = 0;
    drawCalls = 0;
    impl->batch.ResetDrawCalls();
}

// Collects the live renderers that have a sprite, sorts them back to front, and carries each
// sprite's four corners through the object's matrix and the camera into view pixels. The batch is
// offered each sprite as a plain copy, then as a turned copy, and takes it as a general textured
// quad when both are declined.
void Renderer::DrawScene(const Scene& scene, const Camera& camera) {
    Impl& d = *impl;
    d.items.clear();
    for (const SpriteRenderer* r : scene.Renderers()) {
        if (!r || !r->sprite || !r->IsLive()) continue;
        d.items.push_back(DrawItem{r->SortingLayer(), r->sortingOrder, r->Sequence(), r});
    }
    std::sort(d.items.begin(), d.items.end());
    // View pixels per world unit, with camera.size as half the visible height: a view 180 high and
    // a size of 90 give 1. The lower bound keeps a zero size from dividing by zero.
    const float k = float(viewHeight) / (2.0f * std::max(camera.size, 0.001f));
    // Whole-pixel centre: world units on whole numbers land on whole view pixels.
    const float halfW = float(viewWidth / 2), halfH = float(viewHeight / 2);
    d.batch.Restart();
    for (const DrawItem& item : d.items) {
        const SpriteRenderer& r = *item.renderer;
        const Sprite& s = *r.sprite;
        SDL_Texture* texture = d.TextureOf(s.image);
        if (!texture) continue;
        const glm::mat4 m = r.Object().WorldMatrix();
        // The pivot is a fraction of the sprite's size and lies at the local origin: a width of 16
        // with pivotX 0.5 spans -8 to 8.
        const float x0 = -s.pivotX * float(s.w), x1 = x0 + float(s.w);
        const float y0 = -s.pivotY * float(s.h), y1 = y0 + float(s.h);
        // Bottom left, bottom right, top right, top left, with y up. The uv array below follows
        // the same order, so entry i of both belongs to the same corner.
        const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        SDL_FPoint corners[4];
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            // Flipping negates the corner and leaves the uv alone, so the sprite mirrors about its
            // pivot, not its middle: with pivotX 0 a sprite spanning 0 to 16 lands on -16 to 0.
            const Vec2 p(r.flipX ? -local[i].x : local[i].x, r.flipY ? -local[i].y : local[i].y);
            const float wx = m[0][0] * p.x + m[1][0] * p.y + m[3][0];
            const float wy = m[0][1] * p.x + m[1][1] * p.y + m[3][1];
            // World y grows upwards and view y downwards, hence the subtraction from halfH. With k
            // 1, halfH 90 and the camera at 0, a world y of 10 lands on view row 80.
            corners[i] = SDL_FPoint{(wx - camera.position.x) * k + halfW,
                                    halfH - (wy - camera.position.y) * k};
            minX = std::min(minX, corners[i].x);
            maxX = std::max(maxX, corners[i].x);
            minY = std::min(minY, corners[i].y);
            maxY = std::max(maxY, corners[i].y);
        }
        // Tests the box around all four corners, so a turned sprite is skipped only when its whole
        // box is outside. A box that just touches the border is kept.
        if (maxX < 0 || minX > float(viewWidth) || maxY < 0 || minY > float(viewHeight)) continue;
        ++spritesDrawn;
        if (d.batch.TryCopy(texture, corners, s, ToSdl(r.colour))) continue;
        if (d.batch.TryCopyTurned(texture, corners, s, ToSdl(r.colour))) continue;
        const AtlasImage& image = Sprites::Image(s.image < Sprites::ImageCount() ? s.image : 0);
        const float u0 = float(s.x) / float(image.width), u1 = float(s.x + s.w) / float(image.width);
        const float vTop = float(s.y) / float(image.height);
        const float vBottom = float(s.y + s.h) / float(image.height);
        // Atlas rows run downwards, so the bottom corners take the larger v.
        const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
        d.batch.Quad(texture, corners, uv, ToSdl(r.colour));
    }
    d.batch.Flush();
    drawCalls = d.batch.DrawCalls();
}

namespace {

void DrawUiSprite(Renderer::Impl& d, const Sprite* sprite, Vec2 centre, Vec2 size, Colour colour,
                  float halfW, float halfH) {
    if (!sprite) return;
    SDL_Texture* texture = d.TextureOf(sprite->image);
    if (!texture) return;
    const AtlasImage& image = Sprites::Image(sprite->image);
    // The point called centre is where the pivot goes, in view pixels from the middle of the view.
    // With size 20 x 20, both pivots 0.5, centre (0, 0), halfW 160 and halfH 90, the quad spans
    // 150 to 170 across and 80 to 100 down.
    const float left = centre.x - sprite->pivotX * size.x + halfW;
    const float bottom = halfH - (centre.y - sprite->pivotY * size.y);
    const SDL_FPoint corners[4] = {{left, bottom}, {left + size.x, bottom},
                                   {left + size.x, bottom - size.y}, {left, bottom - size.y}};
    const float u0 = float(sprite->x) / float(image.width);
    const float u1 = float(sprite->x + sprite->w) / float(image.width);
    const float vTop = float(sprite->y) / float(image.height);
    const float vBottom = float(sprite->y + sprite->h) / float(image.height);
    const SDL_FPoint uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    d.batch.Quad(texture, corners, uv, ToSdl(colour));
}

void DrawUiTree(Renderer::Impl& d, const SceneObject& object, float halfW, float halfH, int& drawn) {
    // Returning here hides the whole subtree, since the children are reached only through this
    // call.
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    // Most objects (the level's) carry no image: their transform is never worked out.
    bool images = false;
    for (int i = 0; i < object.PartCount() && !images; ++i) {
        images = object.Part(i)->Enabled() && PartCast<UiImage>(object.Part(i));
    }
    Vec3 p(0, 0, 0);
    Vec2 scale(1, 1);
    if (images) {
        const glm::mat4 m = object.WorldMatrix();
        p = Vec3(m[3]);
        // The lengths of the matrix's first two columns give the scale without its direction, so a
        // turned or mirrored object is still drawn upright and unmirrored, at its scaled size.
        scale = Vec2(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])));
    }
    for (int i = 0; i < object.PartCount() && images; ++i) {
        const Component* part = object.Part(i);
        if (!part->Enabled()) continue;
        // Tried before UiImage so that a part answering to both casts is drawn with the button's
        // current sprite.
        if (const auto* button = PartCast<UiButton>(part)) {
            DrawUiSprite(d, button->CurrentSprite(), Vec2(p), button->DrawnSize() * scale,
                         button->colour, halfW, halfH);
            ++drawn;
        } else if (const auto* image = PartCast<UiImage>(part)) {
            DrawUiSprite(d, image->sprite, Vec2(p), image->DrawnSize() * scale, image->colour, halfW, halfH);
            ++drawn;
        }
    }
    // Children follow their parent's own parts, in index order, and are visited even when the
    // parent has no image.
    for (int i = 0; i < object.ChildCount(); ++i) DrawUiTree(d, *object.Child(i), halfW, halfH, drawn);
}

}  // namespace

// Uses neither camera nor sorting: the order of the object tree is the drawing order, and position
// (0, 0) is the middle of the view. It draws over what the view already holds, so it belongs after
// DrawScene.
void Renderer::DrawCanvas(const Scene& scene) {
    impl->batch.Restart();
    int drawn = 0;
    for (int i = 0; i < scene.TopCount(); ++i) {
        DrawUiTree(*impl, *scene.Top(i), float(viewWidth / 2), float(viewHeight / 2), drawn);
    }
    impl->batch.Flush();
    spritesDrawn += drawn;
    drawCalls = impl->batch.DrawCalls();
}

namespace {

// Reads a surface's pixels as RGBA8 into picture.
void ReadSurface(SDL_Surface* surface, Renderer::Picture& picture) {
    if (!surface) return;
    picture.width = surface->w;
    picture.height = surface->h;
    picture.rgba.assign(size_t(surface->w) * size_t(surface->h) * 4, 0);
    // The surface's rows may be padded, so its own pitch is passed, while the picture is packed at
    // four bytes per pixel. A failed conversion leaves an empty picture, not a black one.
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), surface->w * 4) != 0) {
        picture = Renderer::Picture();
    }
}

}  // namespace

// A picture taken offscreen has the view's size; one taken with a window has the window's size in
// pixels, with the scaling and the bars in it.
void Renderer::Present(Picture* picture) {
    if (!impl->window) {
        if (picture && ReadPixels(picture->rgba)) {
            picture->width = viewWidth;
            picture->height = viewHeight;
        }
        return;
    }
    SDL_Renderer* r = impl->renderer;
    if (impl->surface) {
        // Drawn in memory: the view's pixels, repeated into the window's surface.
        impl->frame.resize(size_t(viewWidth) * size_t(viewHeight));
        // SDL reads pixels from the current target, so the view is selected first. If that read
        // fails, the window's surface is not written.
        SDL_SetRenderTarget(r, impl->view);
        const bool shown =
            SDL_RenderReadPixels(r, nullptr, impl->viewFormat, impl->frame.data(), viewWidth * 4) == 0 &&
            PresentToWindowSurface(impl->window, impl->frame.data(), viewWidth, viewHeight, impl->viewFormat, Layout());
        // The flag follows the latest attempt: a run of failures is logged once, and a failure
        // after a success is logged again.
        if (!shown && !impl->presentFailed) Log("the view cannot be shown in the window: %s", SDL_GetError());
        impl->presentFailed = !shown;
        if (picture && shown) ReadSurface(SDL_GetWindowSurface(impl->window), *picture);
        return;
    }
    // The target goes back to the window, since the view is now the source of the copy and cannot
    // be the target as well.
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    const ViewLayout layout = Layout();
    const SDL_FRect target{layout.left, layout.top, float(viewWidth) * layout.scale,
                           float(viewHeight) * layout.scale};
    if (impl->software) {
        // SDL's software renderer on the window (chosen by SDL_RENDERER_DRIVER): only the
        // bars, since the view covers the rest.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        const float right = target.x + target.w, bottom = target.y + target.h;
        // Top, bottom, left and right; the side bars cover only the target's rows, so no bars
        // overlap. With a 1280 x 720 target at (0, 40) in a 1280 x 800 window, the first two are
        // 40 high and the last two have no width.
        const SDL_FRect bars[4] = {{0, 0, float(w), target.y},
                                   {0, bottom, float(w), float(h) - bottom},
                                   {0, target.y, target.x, target.h},
                                   {right, target.y, float(w) - right, target.h}};
        SDL_RenderFillRectsF(r, bars, 4);
    } else {
        SDL_RenderClear(r);
    }
    SDL_RenderCopyF(r, impl->view, nullptr, &target);
    // Read before SDL_RenderPresent, after which the back buffer's contents can no longer be
    // relied on.
    if (picture) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        picture->width = w;
        picture->height = h;
        picture->rgba.assign(size_t(w) * size_t(h) * 4, 0);
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, picture->rgba.data(), w * 4) != 0) {
            *picture = Picture();
        }
    }
    SDL_RenderPresent(r);
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba) {
    rgba.assign(size_t(viewWidth) * size_t(viewHeight) * 4, 0);
    SDL_SetRenderTarget(impl->renderer, impl->view);
    if (SDL_RenderReadPixels(impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), viewWidth * 4) != 0) {
        Log("the view cannot be read: %s", SDL_GetError());
        // The buffer keeps its full size on failure, so only the result tells; Present then leaves
        // the picture's width and height as they were.
        return false;
    }
    return true;
}

Vec2 Renderer::WindowToView(Vec2 windowPixel) const {
    const ViewLayout layout = Layout();
    // Keeps a layout without a scale from dividing by zero.
    const float scale = layout.scale > 0 ? layout.scale : 1;
    const float vx = (windowPixel.x - layout.left) / scale, vy = (windowPixel.y - layout.top) / scale;
    // Undoes the placement, then moves the origin to the middle with y up, using the same integer
    // halves as the drawing code. With scale 4, left 0, top 40 and a 320 x 180 view, window pixel
    // (640, 400) becomes (160, 90) and then (0, 0). Nothing is clamped, so a point on the bars
    // gives a position outside the view.
    return {vx - float(viewWidth / 2), float(viewHeight / 2) - vy};
}
