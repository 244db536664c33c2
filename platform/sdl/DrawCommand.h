#pragma once

// One drawing request of a frame, kept until the frame is shown. The game draws its whole
// picture anew every frame; when a frame asks for exactly what the frame before it asked for,
// the window already shows it, and the backend skips the drawing altogether. A game sitting
// in a quiet room then costs almost nothing.

#include "platform/Platform.h"

#include <string>

namespace mirelock {

struct DrawCommand {
    enum class Op : unsigned char { Image, Rotated, Box, Triangle, Line, Circle, String, Text };

    Op op = Op::Image;
    BlendMode blend = BlendMode::None;
    int blendParameter = 255;
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0; // the operation's ints in order
    double scale = 0.0;
    double angle = 0.0;
    std::string text;

    bool operator==(const DrawCommand &) const = default;
};

} // namespace mirelock
