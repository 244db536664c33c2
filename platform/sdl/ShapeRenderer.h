#pragma once

// Boxes, triangles, lines and circles on the drawing surface, in the colour and blend state the
// caller has set on the renderer. Every pixel of a shape is drawn exactly once, so a
// half-transparent shape has an even tone (no darker seams where pieces would overlap).
// Coordinates far outside the surface are clamped first so that no arithmetic can overflow.
//
// Coordinates are the game's 640 x 480 units; on a frame drawn k times finer each shape covers
// the same part of the picture, its edges drawn at the finer pixels (a slanted edge is smooth
// there, not a staircase of k x k blocks).

#include <SDL.h>

namespace mirelock {

class ShapeRenderer {
public:
    // The surface the shapes are clipped to.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    explicit ShapeRenderer(SDL_Renderer *renderer) : renderer(renderer) {}

    // The frame's pixels per game unit (1 to draw the 640 x 480 frame).
    void SetScale(int k) { scale = k < 1 ? 1 : k; }

    // Box from (x1, y1) to (x2, y2) with the edge at x2 and y2 left out; corners in any order.
    void Box(int x1, int y1, int x2, int y2, bool fill);
    void Triangle(int x1, int y1, int x2, int y2, int x3, int y3, bool fill);
    // thickness below 1 draws as 1.
    void Line(int x1, int y1, int x2, int y2, int thickness);
    // radius 0 is one pixel; a negative radius draws nothing.
    void Circle(int x, int y, int radius, bool fill);

    // Half the width of row `row` (0 at the centre) of a filled circle: the row covers
    // -HalfWidth .. +HalfWidth. -1 for rows outside the circle.
    static int HalfWidth(int radius, int row);

private:
    void Span(int x1, int x2, int y); // in frame pixels, inclusive, clipped to the frame
    // A filled quad (corners in frame pixels, in order round it).
    void Quad(const float (&x)[4], const float (&y)[4]);
    // The finer frame's circles: rows of frame pixels whose centres lie in the ring.
    void FineCircle(int x, int y, int radius, bool fill);

    SDL_Renderer *renderer;
    int scale = 1;
};

} // namespace mirelock
