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

    Screen(int width, int height) {
        // The pixel layout of a 24-bit X window.
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 640,
                                  480);
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
    }
    ~Screen() {
        SDL_DestroyTexture(frame);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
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
        SDL_SetRenderTarget(renderer, nullptr);
    }
    void DrawWhole(const ScreenRect &area) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect target{area.x, area.y, area.w, area.h};
        SDL_RenderCopy(renderer, frame, nullptr, &target);
        SDL_RenderFlush(renderer);
    }
    std::vector<Uint32> Pixels() {
        SDL_RenderFlush(renderer);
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

TEST(PatchPresenterTest, ChangedPartsLeaveTheWindowAsAWholeRedrawWould) {
    const std::vector<SDL_Rect> changes = {
        {0, 0, 20, 12}, {300, 200, 17, 9}, {620, 460, 20, 20}, {100, 300, 1, 1}, {0, 240, 640, 2}};
    for (const auto &size : {std::pair{3840, 2160}, {1366, 768}, {1001, 751}, {400, 300}}) {
        const ScreenRect area = Letterbox::Fit(size.first, size.second);
        std::mt19937 dice(5);
        Screen patched(size.first, size.second);
        Screen whole(size.first, size.second);
        patched.Paint({{0, 0, 640, 480}}, dice);
        patched.DrawWhole(area);
        dice.seed(9);
        patched.Paint(changes, dice);
        PatchPresenter presenter(patched.renderer);
        ASSERT_TRUE(presenter.Present(patched.frame, area, changes));

        dice.seed(5);
        whole.Paint({{0, 0, 640, 480}}, dice);
        dice.seed(9);
        whole.Paint(changes, dice);
        whole.DrawWhole(area);

        const std::vector<Uint32> a = patched.Pixels();
        const std::vector<Uint32> b = whole.Pixels();
        int wrong = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            wrong += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
        }
        EXPECT_EQ(wrong, 0) << size.first << "x" << size.second;
    }
}

} // namespace
} // namespace mirelock
