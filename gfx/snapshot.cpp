/*
 * Draws a scene once through a temporary offscreen renderer and returns the pixels. The sizes are
 * filled in last, so a width of 0 tells the caller that some step failed.
 */
#include "gfx/snapshot.h"

#include <memory>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/renderer.h"

Snapshot::Pixels Snapshot::GetTexture(const Scene& scene, Vec2 camPos, int width, int height, float pixelsToUnits,
                                      bool transparency) {
    Pixels out;
    // The negated comparison turns away a scale that is not a number as well as zero and negative
    // ones.
    if (width < 1 || height < 1 || width > TEX_MAX || height > TEX_MAX || !(pixelsToUnits > 0)) {
        Log("snapshot: %dx%d at %g pixels a unit cannot be taken", width, height, double(pixelsToUnits));
        return out;
    }
    std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(width, height);
    if (!renderer) return out;
    Camera camera;
    camera.position = camPos;
    // Half the view's height in world units: 200 pixels at 2 pixels a unit give 50.
    camera.size = float(height) * 0.5f / pixelsToUnits;
    renderer->BeginFrame(Colour{0, 0, 0, transparency ? 0.0f : 1.0f});
    renderer->DrawScene(scene, camera);
    if (!renderer->ReadPixels(out.rgba)) return Pixels{};
    out.width = width;
    out.height = height;
    return out;
}
