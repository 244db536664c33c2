#include "platform/sdl/FrameDiff.h"

#include <algorithm>
#include <cmath>

namespace mirelock {

namespace {

// Positions beyond this are far off the surface; clamping keeps sums with sizes from overflowing.
constexpr int kFar = 1 << 24;
// A scaled picture larger than this on either side is not drawn at all.
constexpr double kMaxScaledSide = 16384.0;

int Near(int value) {
    return std::clamp(value, -kFar, kFar);
}

// Corners (right and bottom excluded) clipped to the surface.
ScreenRect Clipped(int left, int top, int right, int bottom) {
    left = std::clamp(left, 0, FrameDiff::kWidth), right = std::clamp(right, 0, FrameDiff::kWidth);
    top = std::clamp(top, 0, FrameDiff::kHeight);
    bottom = std::clamp(bottom, 0, FrameDiff::kHeight);
    return ScreenRect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

ScreenRect Union(const ScreenRect &a, const ScreenRect &b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w);
    const int bottom = std::max(a.y + a.h, b.y + b.h);
    return ScreenRect{left, top, right - left, bottom - top};
}

struct ReachOf {
    const FrameDiff::PictureSize &sizes;
    ScreenRect &area;

    bool operator()(const ImageDraw &d) const {
        int width = 0, height = 0;
        if (!sizes(d.image, width, height)) {
            return true; // draws nothing
        }
        area = Clipped(Near(d.x), Near(d.y), Near(d.x) + width, Near(d.y) + height);
        return true;
    }
    bool operator()(const RotatedDraw &d) const {
        int width = 0, height = 0;
        if (!sizes(d.image, width, height) || !std::isfinite(d.scale) ||
            std::fabs(d.scale) > kMaxScaledSide) {
            return true;
        }
        // Whatever the angle, the picture stays within its half diagonal of its centre.
        const int reach =
            static_cast<int>(std::ceil(std::sqrt(double(width) * width + double(height) * height) /
                                       2.0 * std::fabs(d.scale))) +
            2;
        area = Clipped(Near(d.x) - reach, Near(d.y) - reach, Near(d.x) + reach, Near(d.y) + reach);
        return true;
    }
    bool operator()(const BoxDraw &d) const {
        area = Clipped(std::min(d.x1, d.x2) - 1, std::min(d.y1, d.y2) - 1, std::max(d.x1, d.x2) + 1,
                       std::max(d.y1, d.y2) + 1);
        return true;
    }
    bool operator()(const TriangleDraw &d) const {
        area = Clipped(std::min({d.x1, d.x2, d.x3}) - 1, std::min({d.y1, d.y2, d.y3}) - 1,
                       std::max({d.x1, d.x2, d.x3}) + 2, std::max({d.y1, d.y2, d.y3}) + 2);
        return true;
    }
    bool operator()(const LineDraw &d) const {
        const int pad = std::clamp(d.thickness, 1, 64) + 1;
        area = Clipped(std::min(d.x1, d.x2) - pad, std::min(d.y1, d.y2) - pad,
                       std::max(d.x1, d.x2) + pad + 1, std::max(d.y1, d.y2) + pad + 1);
        return true;
    }
    bool operator()(const CircleDraw &d) const {
        const int reach = std::clamp(d.radius, 0, 4096) + 2;
        area = Clipped(d.x - reach, d.y - reach, d.x + reach + 1, d.y + reach + 1);
        return true;
    }
    bool operator()(const TextDraw &) const {
        return false; // a text's size is known only once it is drawn
    }
};

} // namespace

bool FrameDiff::Reach(const DrawCommand &command, const PictureSize &sizes, ScreenRect &area) {
    area = ScreenRect{};
    return std::visit(ReachOf{sizes, area}, command.shape);
}

bool FrameDiff::Overlap(const ScreenRect &a, const ScreenRect &b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

FrameDiff::Verdict FrameDiff::Compare(const std::vector<DrawCommand> &shown,
                                      const std::vector<DrawCommand> &pending,
                                      const PictureSize &sizes, std::vector<ScreenRect> &areas) {
    areas.clear();
    if (pending == shown) {
        return Verdict::Same;
    }
    if (pending.size() != shown.size()) {
        return Verdict::Whole; // something came or went: simplest to draw it all
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (pending[i] == shown[i]) {
            continue;
        }
        ScreenRect before{};
        ScreenRect after{};
        if (!Reach(shown[i], sizes, before) || !Reach(pending[i], sizes, after)) {
            return Verdict::Whole;
        }
        for (const ScreenRect &area : {before, after}) {
            if (area.w > 0 && area.h > 0) {
                areas.push_back(area);
            }
        }
    }
    // Overlapping areas become one, so that no pixel is drawn twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (Overlap(areas[i], areas[j])) {
                    areas[i] = Union(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    long covered = 0;
    for (const ScreenRect &area : areas) {
        covered += static_cast<long>(area.w) * area.h;
    }
    // Past half the picture, one pass over everything is cheaper than many clipped ones.
    if (areas.size() > kMaxAreas || covered * 2 > static_cast<long>(kWidth) * kHeight) {
        areas.clear();
        return Verdict::Whole;
    }
    return Verdict::Areas;
}

} // namespace mirelock
