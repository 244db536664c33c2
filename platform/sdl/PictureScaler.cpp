#include "platform/sdl/PictureScaler.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirelock {

namespace {
constexpr int kOne = 128; // a whole source pixel, in weight units
constexpr int kFixedOne = 1 << 16;
constexpr int kWeightShift = 9; // 16.16 fixed point to 7-bit weights
// Every other 16-bit lane of a spread pixel.
constexpr uint64_t kLanes = 0x0000FFFF0000FFFFull;

// The four bytes of a pixel in four 16-bit lanes, so that one multiplication weighs all four.
inline uint64_t Spread(uint32_t pixel) {
    uint64_t lanes = pixel;
    lanes = (lanes | (lanes << 16)) & kLanes;
    return (lanes | (lanes << 8)) & 0x00FF00FF00FF00FFull;
}
} // namespace

PictureScaler::PictureScaler(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight)
    : columns(Taps(sourceWidth, outputWidth)), rows(Taps(sourceHeight, outputHeight)) {}

std::vector<PictureScaler::Tap> PictureScaler::Taps(int sourceSize, int outputSize) {
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(0, outputSize)));
    if (outputSize <= 0 || sourceSize < 2) {
        return taps; // no output, or nothing to blend between (not a picture the game draws)
    }
    const long long step = (static_cast<long long>(sourceSize) << 16) / outputSize;
    // The centre of output pixel 0, half a step in, less half a source pixel: the position
    // between source pixel centres that it falls on.
    long long position = (step + 1) / 2 - kFixedOne / 2;
    for (Tap &tap : taps) {
        if (position < 0) {
            tap = {0, 0}; // before the first centre: the edge pixel itself
        } else if ((position >> 16) > sourceSize - 2) {
            tap = {sourceSize - 2, kOne}; // past the last centre: the edge pixel itself
        } else {
            tap = {static_cast<int>(position >> 16),
                   static_cast<int>((position >> kWeightShift) & (kOne - 1))};
        }
        position += step;
    }
    return taps;
}

void PictureScaler::Span(const std::vector<Tap> &taps, int from, int to, int &first, int &last) {
    // Taps only move forward, so the span is one run: from the first tap whose pair reaches
    // `from` to the last whose pair starts at or before `to`.
    const auto begin = std::partition_point(taps.begin(), taps.end(),
                                            [from](const Tap &t) { return t.index + 1 < from; });
    const auto end =
        std::partition_point(begin, taps.end(), [to](const Tap &t) { return t.index <= to; });
    first = static_cast<int>(begin - taps.begin());
    last = static_cast<int>(end - taps.begin()) - 1;
}

ScreenRect PictureScaler::Reach(const ScreenRect &source) const {
    ScreenRect reach;
    if (source.w <= 0 || source.h <= 0 || columns.empty() || rows.empty()) {
        return reach;
    }
    int left = 0, right = -1, top = 0, bottom = -1;
    Span(columns, source.x, source.x + source.w - 1, left, right);
    Span(rows, source.y, source.y + source.h - 1, top, bottom);
    if (right < left || bottom < top) {
        return reach;
    }
    return ScreenRect{left, top, right - left + 1, bottom - top + 1};
}

void PictureScaler::BlendAcross(const uint64_t *blended, int blendedFrom, int first, int count,
                                uint32_t *target) const {
    const Tap *tap = columns.data() + first;
    int x = 0;
#if defined(__SSE2__)
    // Two output pixels a turn: each lane pair (left, right) times (128 - weight, weight).
    for (; x + 2 <= count; x += 2) {
        __m128i sums[2];
        for (int i = 0; i < 2; ++i) {
            const Tap t = tap[x + i];
            const uint64_t *pair = blended + (t.index - blendedFrom);
            const __m128i left = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(pair));
            const __m128i right = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(pair + 1));
            const __m128i weights = _mm_set1_epi32((t.weight << 16) | (kOne - t.weight));
            sums[i] = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(left, right), weights), 14);
        }
        const __m128i words = _mm_packs_epi32(sums[0], sums[1]);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(target + x), _mm_packus_epi16(words, words));
    }
#endif
    for (; x < count; ++x) {
        const Tap t = tap[x];
        const uint64_t *pair = blended + (t.index - blendedFrom);
        const uint64_t left = pair[0];
        const uint64_t right = pair[1]; // within the blended row; weighs nothing at weight 0
        const uint64_t keep = static_cast<uint64_t>(kOne - t.weight);
        const uint64_t take = static_cast<uint64_t>(t.weight);
        // Bytes 0 and 2, then 1 and 3, each in a 32-bit lane for the second blend.
        const uint64_t even = ((left & kLanes) * keep + (right & kLanes) * take) >> 14;
        const uint64_t odd =
            (((left >> 16) & kLanes) * keep + ((right >> 16) & kLanes) * take) >> 14;
        target[x] = static_cast<uint32_t>((even & 0xFF) | ((odd & 0xFF) << 8) |
                                          ((even >> 16) & 0xFF0000) | ((odd >> 8) & 0xFF000000));
    }
}

void PictureScaler::Scale(const uint32_t *source, int sourcePitch, const ScreenRect &area,
                          uint32_t *out, int outPitch) const {
    if (area.w <= 0 || area.h <= 0) {
        return;
    }
    // The source columns this area reads; blended down each output row once, then across.
    const int firstColumn = columns[static_cast<std::size_t>(area.x)].index;
    const int lastColumn = columns[static_cast<std::size_t>(area.x + area.w - 1)].index + 1;
    std::vector<uint64_t> blended(static_cast<std::size_t>(lastColumn - firstColumn + 1));
    for (int y = 0; y < area.h; ++y) {
        const Tap row = rows[static_cast<std::size_t>(area.y + y)];
        const uint32_t *upper = source + static_cast<std::ptrdiff_t>(row.index) * sourcePitch;
        const uint32_t *lower = row.weight ? upper + sourcePitch : upper; // weight 0: not read
        const uint64_t keep = static_cast<uint64_t>(kOne - row.weight);
        const uint64_t take = static_cast<uint64_t>(row.weight);
        for (int c = firstColumn; c <= lastColumn; ++c) {
            // Up to 255 * 128 in each 16-bit lane: no carry between lanes.
            blended[static_cast<std::size_t>(c - firstColumn)] =
                Spread(upper[c]) * keep + Spread(lower[c]) * take;
        }
        BlendAcross(blended.data(), firstColumn, area.x, area.w,
                    out + static_cast<std::ptrdiff_t>(y) * outPitch);
    }
}

} // namespace mirelock
