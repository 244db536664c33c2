#pragma once

// One drawing request of a frame, kept until the frame is shown: what is drawn (one small
// struct per kind of request, with named fields) and the blend state it is drawn in. The game
// draws its whole picture anew every frame; comparing the requests of two frames tells what
// changed on screen without drawing anything. The real video paints these; the recording
// video of the tests keeps the very same, so a test reads what the painter would get.

#include "platform/Platform.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

namespace mirelock {

// A picture with its top-left corner at (x, y), unscaled.
struct ImageDraw {
    int x = 0, y = 0;
    int image = 0;
    bool transparent = false;
    bool operator==(const ImageDraw &) const = default;
};

// A picture centred on (x, y), scaled and turned.
struct RotatedDraw {
    int x = 0, y = 0;
    double scale = 0.0, angle = 0.0;
    int image = 0;
    bool transparent = false, mirror = false;
    bool operator==(const RotatedDraw &) const = default;
};

struct BoxDraw {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int colour = 0;
    bool fill = false;
    bool operator==(const BoxDraw &) const = default;
};

struct TriangleDraw {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    int colour = 0;
    bool fill = false;
    bool operator==(const TriangleDraw &) const = default;
};

struct LineDraw {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int colour = 0;
    int thickness = 0;
    bool operator==(const LineDraw &) const = default;
};

struct CircleDraw {
    int x = 0, y = 0;
    int radius = 0;
    int colour = 0;
    bool fill = false;
    bool operator==(const CircleDraw &) const = default;
};

// A text (UTF-8) with its top-left corner at (x, y); font 0 is the default font.
struct TextDraw {
    int x = 0, y = 0;
    std::string text;
    int colour = 0, edgeColour = 0;
    int font = 0;
    bool vertical = false;
    bool operator==(const TextDraw &) const = default;
};

struct DrawCommand {
    using Shape =
        std::variant<ImageDraw, RotatedDraw, BoxDraw, TriangleDraw, LineDraw, CircleDraw, TextDraw>;
    Shape shape;
    BlendMode blend = BlendMode::None;
    int blendParameter = 255; // 0..255, the opacity under BlendMode::Alpha

    bool operator==(const DrawCommand &) const = default;
};

// The blend state SetBlendMode leaves for the requests after it: any mode but Alpha draws
// opaque, and the parameter is clamped to 0..255.
class BlendState {
public:
    void Set(BlendMode newMode, int newParameter) {
        mode = newMode == BlendMode::Alpha ? BlendMode::Alpha : BlendMode::None;
        parameter = std::clamp(newParameter, 0, 255);
    }
    // A request drawn in this state.
    template <typename Shape> DrawCommand Command(Shape shape) const {
        return DrawCommand{std::move(shape), mode, parameter};
    }

private:
    BlendMode mode = BlendMode::None;
    int parameter = 255;
};

} // namespace mirelock
