#include "platform/sdl/CommandPainter.h"

#include "platform/sdl/ImageStore.h"
#include "platform/sdl/ShapeRenderer.h"
#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace mirelock {

namespace {

// Positions beyond this are far off the surface; clamping keeps sums with sizes from overflowing.
constexpr int kFar = 1 << 24;
// A scaled picture larger than this on either side would be many screens wide: not drawn.
constexpr double kMaxScaledSide = 16384.0;
constexpr double kPi = 3.14159265358979323846;

int Near(int value) {
    return std::clamp(value, -kFar, kFar);
}

} // namespace

void CommandPainter::Paint(const DrawCommand &command) {
    blend = command.blend;
    blendParameter = command.blendParameter;
    shapes.SetScale(scale);
    std::visit(*this, command.shape);
}

Uint8 CommandPainter::Opacity() const {
    return blend == BlendMode::Alpha ? static_cast<Uint8>(blendParameter) : 255;
}

void CommandPainter::PrepareTexture(SDL_Texture *texture, bool noTransparentPixels) const {
    // Fully opaque pixels drawn fully opaque are a plain copy; everything else blends.
    const bool copy = noTransparentPixels && Opacity() == 255;
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, Opacity());
}

void CommandPainter::ShapeColour(int colour) const {
    SDL_SetRenderDrawBlendMode(renderer, blend == BlendMode::Alpha ? SDL_BLENDMODE_BLEND
                                                                   : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colour >> 16),
                           static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour), Opacity());
}

void CommandPainter::operator()(const ImageDraw &draw) {
    int width = 0;
    int height = 0;
    bool solid = false;
    SDL_Texture *texture = images.Texture(draw.image, draw.transparent, width, height, solid);
    if (!texture) {
        return;
    }
    PrepareTexture(texture, solid || !draw.transparent);
    const SDL_Rect target{Near(draw.x) * scale, Near(draw.y) * scale, width * scale,
                          height * scale};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
}

void CommandPainter::operator()(const RotatedDraw &draw) {
    int width = 0;
    int height = 0;
    bool solid = false;
    SDL_Texture *texture = images.Texture(draw.image, draw.transparent, width, height, solid);
    double zoom = draw.scale;
    double angle = draw.angle;
    if (!texture || !std::isfinite(zoom) || !std::isfinite(angle) || zoom == 0.0) {
        return; // nothing to see
    }
    if (zoom < 0.0) {
        // A negative scale turns the picture through half a turn about its centre.
        zoom = -zoom;
        angle += kPi;
    }
    if (width * zoom > kMaxScaledSide || height * zoom > kMaxScaledSide) {
        return;
    }
    // On the frame's pixels.
    const double k = scale;
    const double scaledWidth = width * zoom * k;
    const double scaledHeight = height * zoom * k;
    PrepareTexture(texture, solid || !draw.transparent);
    // The corner snaps to a whole pixel: an odd-sized frame at scale 1 stays sharp instead of
    // being smeared over two pixels.
    const SDL_FRect target{
        static_cast<float>(std::floor(Near(draw.x) * k - scaledWidth / 2.0 + 0.5)),
        static_cast<float>(std::floor(Near(draw.y) * k - scaledHeight / 2.0 + 0.5)),
        static_cast<float>(scaledWidth), static_cast<float>(scaledHeight)};
    const double degrees = std::fmod(angle, 2.0 * kPi) * 180.0 / kPi; // clockwise on screen
    if (degrees == 0.0 && !draw.mirror) {
        // Only scaled (the bubbles, the logo, the half-size candles): a plain scaled copy is
        // much cheaper than the rotating path, above all in the software renderer.
        SDL_RenderCopyF(renderer, texture, nullptr, &target);
        return;
    }
    SDL_RenderCopyExF(renderer, texture, nullptr, &target, degrees, nullptr,
                      draw.mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void CommandPainter::operator()(const BoxDraw &draw) {
    ShapeColour(draw.colour);
    shapes.Box(draw.x1, draw.y1, draw.x2, draw.y2, draw.fill);
}

void CommandPainter::operator()(const TriangleDraw &draw) {
    ShapeColour(draw.colour);
    shapes.Triangle(draw.x1, draw.y1, draw.x2, draw.y2, draw.x3, draw.y3, draw.fill);
}

void CommandPainter::operator()(const LineDraw &draw) {
    ShapeColour(draw.colour);
    shapes.Line(draw.x1, draw.y1, draw.x2, draw.y2, draw.thickness);
}

void CommandPainter::operator()(const CircleDraw &draw) {
    ShapeColour(draw.colour);
    shapes.Circle(draw.x, draw.y, draw.radius, draw.fill);
}

void CommandPainter::operator()(const TextDraw &draw) {
    texts.Draw(draw.font, Near(draw.x), Near(draw.y), draw.text, draw.colour, draw.edgeColour,
               Opacity(), draw.vertical, scale);
}

} // namespace mirelock
