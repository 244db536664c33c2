// Only the changed parts of a smoothed picture are drawn again, and the window then holds exactly
// what drawing the whole picture would have left there. SDL's software renderer on a plain surface
// stands in for the window.

#include "platform/sdl/PatchPresenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace mirelock {
namespace {

struct Screen {
    SDL_Surface *surface = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *frame = nullptr;

    // A frame k times 640 x 480 shown on a width x height window.
    Screen(int width, int height, int k) {
        // The pixel layout of a 24-bit X window.
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  640 * k, 480 * k);
        // With no blending, a copy writes the frame's colours as they are, so what the surface
        // held before cannot leak into the result.
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        // Linear scaling smooths across pixel borders, so a changed frame pixel also alters window
        // pixels next to its own.
        SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
    }
    ~Screen() {
        SDL_DestroyTexture(frame);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Fills each rect with 5 x 3 dots, three dice draws per dot, so equal seeds and rects give
    // equal pictures. Dots are cut at the rect's edge: for x 300 and w 17, the dots start at 300,
    // 305, 310 and 315, and the last is min(5, 317 - 315) = 2 wide.
    void Paint(const std::vector<SDL_Rect> &rects, std::mt19937 &dice) {
        SDL_SetRenderTarget(renderer, frame);
        for (const SDL_Rect &r : rects) {
            for (int y = r.y; y < r.y + r.h; y += 3) {
                for (int x = r.x; x < r.x + r.w; x += 5) {
                    SDL_SetRenderDrawColor(renderer, dice() & 255, dice() & 255, dice() & 255, 255);
                    const SDL_Rect dot{x, y, std::min(5, r.x + r.w - x),
                                       std::min(3, r.y + r.h - y)};
                    SDL_RenderFillRect(renderer, &dot);
                }
            }
        }
        // Later draws then go to the surface again, not into the frame.
        SDL_SetRenderTarget(renderer, nullptr);
    }
    void DrawWhole(const ScreenRect &area) {
        // Black clear paints the letterbox bars that the frame does not cover.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect target{area.x, area.y, area.w, area.h};
        SDL_RenderCopy(renderer, frame, nullptr, &target);
        // The software renderer may not have written to the surface until flushed.
        SDL_RenderFlush(renderer);
    }
    std::vector<Uint32> Pixels() {
        SDL_RenderFlush(renderer);
        // Rows are copied one by one because the surface's pitch can be wider than w * 4 bytes.
        std::vector<Uint32> out(static_cast<std::size_t>(surface->w) * surface->h);
        for (int y = 0; y < surface->h; ++y) {
            const auto *row = reinterpret_cast<const Uint32 *>(
                static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch);
            std::copy(row, row + surface->w,
                      out.begin() + static_cast<std::ptrdiff_t>(y) * surface->w);
        }
        return out;
    }
};

// Frames of 640 x 480 smoothed up, and finer frames smoothed down (a sharp full screen).
TEST(PatchPresenterTest, ChangedPartsLeaveTheWindowAsAWholeRedrawWould) {
    struct Case {
        int width, height, k;
    };
    // Cases with k of 1 scale the frame up, or down for 400 x 300; k of 2 and 3 scale a finer
    // frame down; 1001 x 751 gives an uneven scale.
    for (const Case &size : {Case{3840, 2160, 1}, Case{1366, 768, 1}, Case{1001, 751, 1},
                             Case{400, 300, 1}, Case{1920, 1080, 3}, Case{1001, 751, 2}}) {
        const int k = size.k;
        std::vector<SDL_Rect> changes;
        for (const SDL_Rect &unit :
             {SDL_Rect{0, 0, 20, 12}, SDL_Rect{300, 200, 17, 9}, SDL_Rect{620, 460, 20, 20},
              SDL_Rect{100, 300, 1, 1}, SDL_Rect{0, 240, 640, 2}}) {
            // Changes are written for a 640 x 480 frame and scaled by k: corners, a single pixel
            // and a full-width strip.
            changes.push_back({unit.x * k, unit.y * k, unit.w * k, unit.h * k});
        }
        const SDL_Rect all{0, 0, 640 * k, 480 * k};
        const ScreenRect area = Letterbox::Fit(size.width, size.height);
        std::mt19937 dice(5);
        Screen patched(size.width, size.height, k);
        Screen whole(size.width, size.height, k);
        patched.Paint({all}, dice);
        patched.DrawWhole(area);
        dice.seed(9);
        patched.Paint(changes, dice);
        PatchPresenter presenter(patched.renderer);
        ASSERT_TRUE(presenter.Present(patched.frame, area, changes));

        // The same seeds repeat the patched frame's painting exactly.
        dice.seed(5);
        whole.Paint({all}, dice);
        dice.seed(9);
        whole.Paint(changes, dice);
        whole.DrawWhole(area);

        const std::vector<Uint32> a = patched.Pixels();
        const std::vector<Uint32> b = whole.Pixels();
        int wrong = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Only colour is compared; the top byte of an RGB888 pixel is unused.
            wrong += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
        }
        EXPECT_EQ(wrong, 0) << size.width << "x" << size.height << " from " << k << "x";
    }
}

} // namespace
} // namespace mirelock
