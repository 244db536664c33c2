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
    if (y < 0 || y >= kHeight * scale) {
        return;
    }
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kWidth * scale - 1);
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
    if (scale == 1) {
        if (fill) {
            SDL_RenderFillRect(renderer, &rect);
        } else {
            SDL_RenderDrawRect(renderer, &rect);
        }
        return;
    }
    const int k = scale;
    rect = SDL_Rect{rect.x * k, rect.y * k, rect.w * k, rect.h * k};
    if (fill || rect.w <= 2 * k || rect.h <= 2 * k) {
        SDL_RenderFillRect(renderer, &rect);
        return;
    }
    // The outline a game pixel wide, each frame pixel once: top and bottom across, the sides
    // between them.
    const SDL_Rect sides[4] = {{rect.x, rect.y, rect.w, k},
                               {rect.x, rect.y + rect.h - k, rect.w, k},
                               {rect.x, rect.y + k, k, rect.h - 2 * k},
                               {rect.x + rect.w - k, rect.y + k, k, rect.h - 2 * k}};
    SDL_RenderFillRects(renderer, sides, 4);
}

void ShapeRenderer::Quad(const float (&x)[4], const float (&y)[4]) {
    const SDL_Color colour = CurrentColour(renderer);
    const SDL_Vertex corners[4] = {Vertex(x[0], y[0], colour), Vertex(x[1], y[1], colour),
                                   Vertex(x[2], y[2], colour), Vertex(x[3], y[3], colour)};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, corners, 4, order, 6);
}

void ShapeRenderer::Triangle(int x1, int y1, int x2, int y2, int x3, int y3, bool fill) {
    x1 = Clamp(x1), y1 = Clamp(y1), x2 = Clamp(x2), y2 = Clamp(y2), x3 = Clamp(x3), y3 = Clamp(y3);
    if (!fill && scale > 1) {
        Line(x1, y1, x2, y2, 1);
        Line(x2, y2, x3, y3, 1);
        Line(x3, y3, x1, y1, 1);
        return;
    }
    if (!fill) {
        const SDL_Point corners[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x1, y1}};
        SDL_RenderDrawLines(renderer, corners, 4);
        return;
    }
    const SDL_Color colour = CurrentColour(renderer);
    // Pixel centres sit at +0.5: shifting the corners there covers the pixels the corners name.
    const float k = static_cast<float>(scale);
    const auto at = [k](int unit) { return (static_cast<float>(unit) + 0.5f) * k; };
    const SDL_Vertex corners[3] = {Vertex(at(x1), at(y1), colour), Vertex(at(x2), at(y2), colour),
                                   Vertex(at(x3), at(y3), colour)};
    SDL_RenderGeometry(renderer, nullptr, corners, 3, nullptr, 0);
}

void ShapeRenderer::Line(int x1, int y1, int x2, int y2, int thickness) {
    x1 = Clamp(x1), y1 = Clamp(y1), x2 = Clamp(x2), y2 = Clamp(y2);
    thickness = std::clamp(thickness, 1, kWidth * 2);
    if (scale == 1 && (thickness == 1 || (x1 == x2 && y1 == y2))) {
        SDL_RenderDrawLine(renderer, x1, y1, x2, y2);
        return;
    }
    if (x1 == x2 && y1 == y2) {
        Box(x1, y1, x1 + 1, y1 + 1, true); // a dot: the one game pixel
        return;
    }
    // A thick line is a quad: the segment pushed out by half the thickness on both sides. A
    // thin line on a finer frame covers its end pixels whole, as the plain line does.
    const double k = scale;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double half = thickness * k / 2.0;
    const double nx = -dy / length * half;
    const double ny = dx / length * half;
    const double reach = thickness == 1 ? half : 0.0;
    const double ex = dx / length * reach;
    const double ey = dy / length * reach;
    const double ax = (x1 + 0.5) * k - ex, ay = (y1 + 0.5) * k - ey;
    const double bx = (x2 + 0.5) * k + ex, by = (y2 + 0.5) * k + ey;
    const auto f = [](double value) { return static_cast<float>(value); };
    Quad({f(ax + nx), f(bx + nx), f(bx - nx), f(ax - nx)},
         {f(ay + ny), f(by + ny), f(by - ny), f(ay - ny)});
}

void ShapeRenderer::Circle(int x, int y, int radius, bool fill) {
    if (radius < 0) {
        return;
    }
    x = Clamp(x), y = Clamp(y), radius = std::min(radius, kReach);
    if (scale > 1) {
        FineCircle(x, y, radius, fill);
        return;
    }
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

void ShapeRenderer::FineCircle(int x, int y, int radius, bool fill) {
    // The game's circle covers the pixels whose centres lie within radius + 1/2 of its centre
    // pixel's centre; on the finer frame the same disc, its ring a game pixel wide.
    const double k = scale;
    const double cx = (x + 0.5) * k;
    const double cy = (y + 0.5) * k;
    const double outer = (radius + 0.5) * k;
    const double inner = fill ? -1.0 : outer - k;
    const int firstRow = std::max(0, static_cast<int>(std::floor(cy - outer)));
    const int lastRow = std::min(kHeight * scale - 1, static_cast<int>(std::ceil(cy + outer)));
    for (int row = firstRow; row <= lastRow; ++row) {
        const double dy = row + 0.5 - cy;
        const double outside = outer * outer - dy * dy;
        if (outside < 0.0) {
            continue;
        }
        const double reach = std::sqrt(outside);
        // Columns whose centres are within reach: ceil(cx - reach - 0.5) .. floor(cx + reach -
        // 0.5).
        const int left = static_cast<int>(std::ceil(cx - reach - 0.5));
        const int right = static_cast<int>(std::floor(cx + reach - 0.5));
        const double hollow = inner * inner - dy * dy;
        if (inner <= 0.0 || hollow <= 0.0) {
            Span(left, right, row);
            continue;
        }
        const double gap = std::sqrt(hollow);
        const int innerLeft = static_cast<int>(std::ceil(cx - gap - 0.5));
        const int innerRight = static_cast<int>(std::floor(cx + gap - 0.5));
        Span(left, innerLeft - 1, row);
        Span(innerRight + 1, right, row);
    }
}

} // namespace mirelock
