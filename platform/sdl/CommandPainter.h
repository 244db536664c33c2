#pragma once

// Draws one recorded request onto the renderer's current target, in the blend state recorded
// with it: pictures plain, scaled or turned, the shapes, and texts. Owns how a request's
// fields become renderer calls, and nothing else: which requests are drawn, where and when is
// the video's business. Requests are in game units; the target holds `scale` pixels per unit.

#include "platform/DrawCommand.h"

#include <SDL.h>

namespace mirelock {

class ImageStore;
class ShapeRenderer;
class TextRenderer;

class CommandPainter {
public:
    CommandPainter(SDL_Renderer *renderer, ImageStore &images, ShapeRenderer &shapes,
                   TextRenderer &texts)
        : renderer(renderer), images(images), shapes(shapes), texts(texts) {}

    void Paint(const DrawCommand &command);
    // The target's pixels per game unit (1: the 640 x 480 frame).
    void SetScale(int k) { scale = k < 1 ? 1 : k; }

    // The handlers of each kind of request (for std::visit).
    void operator()(const ImageDraw &draw);
    void operator()(const RotatedDraw &draw);
    void operator()(const BoxDraw &draw);
    void operator()(const TriangleDraw &draw);
    void operator()(const LineDraw &draw);
    void operator()(const CircleDraw &draw);
    void operator()(const TextDraw &draw);

private:
    void PrepareTexture(SDL_Texture *texture, bool noTransparentPixels) const;
    void ShapeColour(int colour) const; // sets the draw colour and blend for a shape
    Uint8 Opacity() const;

    SDL_Renderer *renderer;
    ImageStore &images;
    ShapeRenderer &shapes;
    TextRenderer &texts;
    BlendMode blend = BlendMode::None;
    int blendParameter = 255;
    int scale = 1;
};

} // namespace mirelock
