#include "platform/sdl/ShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mirelock {

namespace {

// Far outside the 640 x 480 surface yet small enough for any sum or product below.
constexpr int kReach = 1 << 20;

int Clamp(int value) {
    return std::clamp(value, -kReach, kReach);
}

SDL_Vertex Vertex(float x, float y, const SDL_Color &colour) {
    SDL_Vertex vertex{};
    vertex.position = SDL_FPoint{x, y};
    vertex.color = colour;
    return vertex;
}

SDL_Color CurrentColour(SDL_Renderer *renderer) {
    SDL_Color colour{};
    SDL_GetRenderDrawColor(renderer, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

} // namespace

int ShapeRenderer::HalfWidth(int radius, int row) {
    const long long r = radius;
    const long long k = std::llabs(static_cast<long long>(row));
    if (radius < 0 || k > r) {
        return -1;
    }
    // Pixels whose centres lie within radius + 1/2 of the centre: round, and one pixel for 0.
    const long long inside = r * r + r - k * k;
    long long half = static_cast<long long>(std::sqrt(static_cast<double>(inside)));
    while (half * half > inside) {
        --half;
    }
    while ((half + 1) * (half + 1) <= inside) {
        ++half;
    }
    return static_cast<int>(half);
}

void ShapeRenderer::Span(int x1, int x2, int y) {
    if (y < 0 || y >= kHeight) {
        return;
    }
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kWidth - 1);
    if (x1 > x2) {
        return;
    }
    SDL_Rect rect{x1, y, x2 - x1 + 1, 1};
    SDL_RenderFillRect(renderer, &rect);
}

void ShapeRenderer::Box(int x1, int y1, int x2, int y2, bool fill) {
    x1 = Clamp(x1), y1 = Clamp(y1), x2 = Clamp(x2), y2 = Clamp(y2);
    SDL_Rect rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    if (rect.w == 0 || rect.h == 0) {
        return;
    }
    if (fill) {
        SDL_RenderFillRect(renderer, &rect);
    } else {
        SDL_RenderDrawRect(renderer, &rect);
    }
}

void ShapeRenderer::Triangle(int x1, int y1, int x2, int y2, int x3, int y3, bool fill) {
    x1 = Clamp(x1), y1 = Clamp(y1), x2 = Clamp(x2), y2 = Clamp(y2), x3 = Clamp(x3), y3 = Clamp(y3);
    if (!fill) {
        const SDL_Point corners[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x1, y1}};
        SDL_RenderDrawLines(renderer, corners, 4);
        return;
    }
    const SDL_Color colour = CurrentColour(renderer);
    // Pixel centres sit at +0.5: shifting the corners there covers the pixels the corners name.
    const SDL_Vertex corners[3] = {Vertex(x1 + 0.5f, y1 + 0.5f, colour),
                                   Vertex(x2 + 0.5f, y2 + 0.5f, colour),
                                   Vertex(x3 + 0.5f, y3 + 0.5f, colour)};
    SDL_RenderGeometry(renderer, nullptr, corners, 3, nullptr, 0);
}

void ShapeRenderer::Line(int x1, int y1, int x2, int y2, int thickness) {
    x1 = Clamp(x1), y1 = Clamp(y1), x2 = Clamp(x2), y2 = Clamp(y2);
    thickness = std::clamp(thickness, 1, kWidth * 2);
    if (thickness == 1 || (x1 == x2 && y1 == y2)) {
        SDL_RenderDrawLine(renderer, x1, y1, x2, y2);
        return;
    }
    // A thick line is a quad: the segment pushed out by half the thickness on both sides.
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    const float nx = static_cast<float>(-dy / length * thickness / 2.0);
    const float ny = static_cast<float>(dx / length * thickness / 2.0);
    const float ax = x1 + 0.5f, ay = y1 + 0.5f, bx = x2 + 0.5f, by = y2 + 0.5f;
    const SDL_Color colour = CurrentColour(renderer);
    const SDL_Vertex corners[4] = {
        Vertex(ax + nx, ay + ny, colour), Vertex(bx + nx, by + ny, colour),
        Vertex(bx - nx, by - ny, colour), Vertex(ax - nx, ay - ny, colour)};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, corners, 4, order, 6);
}

void ShapeRenderer::Circle(int x, int y, int radius, bool fill) {
    if (radius < 0) {
        return;
    }
    x = Clamp(x), y = Clamp(y), radius = std::min(radius, kReach);
    // Only the rows on the surface are walked, so even a huge circle costs 480 rows at most.
    const int firstRow = std::max(-radius, -y);
    const int lastRow = std::min(radius, kHeight - 1 - y);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int half = HalfWidth(radius, row);
        if (fill) {
            Span(x - half, x + half, y + row);
            continue;
        }
        // The outline of a row reaches inwards to just beside where the next row further out
        // ends, so that the ring is closed wherever it runs steeply.
        const int outer = std::abs(row) + 1;
        const int inner = outer > radius ? -1 : HalfWidth(radius, outer);
        const int from = std::min(half, inner + 1);
        if (from <= 0) {
            Span(x - half, x + half, y + row); // the flat top and bottom rows
        } else {
            Span(x - half, x - from, y + row);
            Span(x + from, x + half, y + row);
        }
    }
}

} // namespace mirelock
