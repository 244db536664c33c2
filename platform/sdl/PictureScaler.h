#pragma once

// The 640 x 480 picture smoothed (bilinear) to an output size that is not a whole multiple of
// it, computed for any part of the output on its own. A frame in which little changed then costs
// only the parts of the window it changed, even full screen on a large monitor, and every output
// pixel comes out the same whether it was made in a part or with the rest of the picture: no
// seams where the parts meet.
//
// The sampling is the one SDL's software renderer uses when it stretches the whole picture
// (output pixel centres stepped in 16.16 fixed point, edges held, 7-bit weights, vertical then
// horizontal blend): parts made here sit seamlessly in a picture SDL stretched whole.

#include "platform/sdl/Letterbox.h"

#include <cstdint>
#include <vector>

namespace mirelock {

class PictureScaler {
public:
    // The source is at least 2 x 2 pixels.
    PictureScaler(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight);

    int OutputWidth() const { return static_cast<int>(columns.size()); }
    int OutputHeight() const { return static_cast<int>(rows.size()); }

    // The output pixels whose colour depends on some pixel of a source area (empty when the
    // area is empty).
    ScreenRect Reach(const ScreenRect &source) const;

    // Writes an output area (within the output) to out, outPitch pixels a row. source holds
    // the whole picture as 32-bit pixels, sourcePitch pixels a row; each of the four bytes of a
    // pixel is blended on its own.
    void Scale(const uint32_t *source, int sourcePitch, const ScreenRect &area, uint32_t *out,
               int outPitch) const;

private:
    // An output pixel reads source pixels index and index + 1, the second with weight/128.
    struct Tap {
        int index;
        int weight;
    };
    static std::vector<Tap> Taps(int sourceSize, int outputSize);
    // Count output pixels of one row from output column first, to target, from the source row
    // already blended down (a byte per 16-bit lane), which starts at source column blendedFrom.
    void BlendAcross(const uint64_t *blended, int blendedFrom, int first, int count,
                     uint32_t *target) const;
    // The output span [first, last] that reads any of the source pixels [from, to].
    static void Span(const std::vector<Tap> &taps, int from, int to, int &first, int &last);

    std::vector<Tap> columns;
    std::vector<Tap> rows;
};

} // namespace mirelock
