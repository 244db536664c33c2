/*
 * Collects a frame's drawing requests, paints them into an off-screen frame texture of 640 x 480
 * times a whole scale, and copies that texture, letterboxed, into the window. Drawing calls only
 * record requests in pending. Present compares pending with the frame last shown, skips an
 * identical frame, and repaints only the changed areas when it can, otherwise the whole picture,
 * before swapping pending into shown. The scale follows the renderer's output size and the look
 * unless it is fixed or limited, and the frame texture is rebuilt when the scale changes.
 * Screenshots read the frame averaged back to 640 x 480, or the window itself, and are written as
 * PNG through the file layer.
 */
#include "platform/sdl/SdlVideo.h"

#include "platform/sdl/FrameDiff.h"
#include "platform/sdl/FrameScale.h"
#include "platform/sdl/ImageStore.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/Pacing.h"
#include "platform/sdl/PatchPresenter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/ShapeRenderer.h"
#include "platform/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace mirelock {

namespace {

constexpr int kWidth = Letterbox::kWidth;
constexpr int kHeight = Letterbox::kHeight;

// Turns a picture-space rectangle into frame pixels: {10, 20, 30, 40} at k = 2 gives {20, 40, 60,
// 80}.
SDL_Rect ToSdl(const ScreenRect &area, int k = 1) {
    return SDL_Rect{area.x * k, area.y * k, area.w * k, area.h * k};
}

// A surface as PNG bytes in memory, for the file layer to write whole; false when it cannot be
// encoded.
bool EncodePng(SDL_Surface *surface, std::string &png) {
    SDL_RWops *sink = SDL_AllocRW();
    if (!sink) {
        return false;
    }
    sink->hidden.unknown.data1 = &png;
    // Every write is appended whole, so the count returned is always the count asked for.
    sink->write = [](SDL_RWops *context, const void *data, size_t size, size_t count) -> size_t {
        auto *bytes = static_cast<std::string *>(context->hidden.unknown.data1);
        bytes->append(static_cast<const char *>(data), size * count);
        return count;
    };
    // IMG_SavePNG_RW is told to free the stream after writing, which ends here; the string itself
    // outlives the stream.
    sink->close = [](SDL_RWops *context) {
        SDL_FreeRW(context);
        return 0;
    };
    return IMG_SavePNG_RW(surface, sink, 1) == 0;
}

} // namespace

SdlVideo::SdlVideo(const Tools &tools, Redraw redraw)
    : window(tools.window), images(tools.images), texts(tools.texts), pacing(tools.pacing),
      files(tools.files), redraw(redraw),
      painter(tools.window.Renderer(), tools.images, tools.shapes, tools.texts) {}

SdlVideo::~SdlVideo() {
    // The patch presenter is released before the frame texture is destroyed.
    patches.reset();
    if (frame) {
        SDL_DestroyTexture(frame);
    }
}

bool SdlVideo::Open() {
    SDL_Renderer *renderer = window.Renderer();
    // Tries the wanted scale first, then scale 1 when the renderer cannot make a texture that
    // large; this returns false only when both fail.
    if (!MakeFrame(ChooseScale()) && !MakeFrame(1)) {
        return false;
    }
    // Taken now so that the first Present treats the texture as intact.
    lossesSeen = window.ContentsLost();
    patches = std::make_unique<PatchPresenter>(renderer);
    return true;
}

int SdlVideo::ChooseScale() {
    const int wanted = WantedScale();
    // A positive scaleLimit caps the choice: a wanted 3 with a limit of 2 gives 2, and zero or
    // less means no cap.
    return scaleLimit > 0 ? std::min(wanted, scaleLimit) : wanted;
}

int SdlVideo::WantedScale() {
    if (fixedScale > 0) {
        // A fixed scale still cannot go beyond FrameScale::kMax.
        return std::min(fixedScale, FrameScale::kMax);
    }
    SDL_Renderer *renderer = window.Renderer();
    SDL_SetRenderTarget(renderer, nullptr); // the software renderer measures its target
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    return FrameScale::Choose(Letterbox::Fit(outputWidth, outputHeight), look);
}

bool SdlVideo::MakeFrame(int k) {
    SDL_Renderer *renderer = window.Renderer();
    // k = 2 makes a 1280 x 960 target texture.
    SDL_Texture *made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, kWidth * k, kHeight * k);
    if (!made) {
        return false; // the old frame (if any) stays
    }
    if (frame) {
        SDL_DestroyTexture(frame);
    }
    frame = made;
    scale = k;
    // No blending, so the frame replaces what lies under it when it is copied to the window.
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, frame);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // A new texture starts black.
    SDL_RenderClear(renderer);
    painter.SetScale(k);
    images.SetScale(k);
    repaintsSeen = -1; // everything is drawn anew
    return true;
}

// ---- The frame ------------------------------------------------------------------------------

void SdlVideo::Present() {
    SDL_Renderer *renderer = window.Renderer();
    // The image store is told the frame has ended even when this frame is dropped or skipped.
    images.EndFrame();
    // A dropped frame's requests are discarded without drawing, pacing or presenting.
    if (dropNext) {
        dropNext = false;
        pending.clear();
        return;
    }
    // The scale is checked again on every Present, so a resized window or a changed look takes
    // effect on the next frame.
    if (const int wanted = ChooseScale(); wanted != scale) {
        MakeFrame(wanted); // kept as it was when the renderer cannot make it
    }
    // Another video sharing the stores may have drawn at another scale since.
    painter.SetScale(scale);
    images.SetScale(scale);
    if (images.Generation() != imagesSeen || texts.Generation() != textsSeen) {
        imagesSeen = images.Generation();
        textsSeen = texts.Generation();
        repaintsSeen = -1; // a picture or a text looks different under the same handle
    }
    if (window.ContentsLost() != lossesSeen) {
        // The frame texture lost its pixels: start again from black, and draw everything.
        lossesSeen = window.ContentsLost();
        SDL_SetRenderTarget(renderer, frame);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        repaintsSeen = -1;
    }
    // True when the window's repaint count has moved since the last drawn frame, or when
    // repaintsSeen was reset above.
    const bool repaint = window.Repaints() != repaintsSeen;
    std::vector<ScreenRect> changed;
    FrameDiff::Verdict verdict = FrameDiff::Verdict::Whole;
    // Frames are compared only under OnlyChanges; any other redraw setting, and any repaint, draws
    // the whole picture.
    if (redraw == Redraw::OnlyChanges && !repaint) {
        verdict = FrameDiff::Compare(
            shown, pending,
            [this](int image, int &width, int &height) {
                return images.Size(image, width, height);
            },
            changed);
    }
    // At scale 1, or when no plain picture in the frame is stretched, the changed areas are kept.
    if (verdict == FrameDiff::Verdict::Areas && scale > 1 && DrawsStretched()) {
        verdict = FrameDiff::Verdict::Whole;
    }
    // An identical frame is neither drawn nor presented; the pacing is told a frame was skipped
    // instead.
    if (verdict == FrameDiff::Verdict::Same) {
        pending.clear();
        pacing.FrameSkipped();
        return;
    }
    const bool partial = verdict == FrameDiff::Verdict::Areas;
    ++framesDrawn;
    DrawPending(partial ? &changed : nullptr);
    // After the swap, shown holds the frame just drawn, and the old shown is cleared to take the
    // next frame's requests.
    shown.swap(pending);
    pending.clear();
    ShowInWindow(partial ? &changed : nullptr);
    // Recorded so the next Present can tell whether the window asked for a repaint since.
    repaintsSeen = window.Repaints();
    SDL_RenderPresent(renderer);
    if (afterPresent) {
        afterPresent();
    }
    // The pacing hears of the frame only after it has been presented and afterPresent has run.
    pacing.FrameShown(renderer);
}

bool SdlVideo::DrawsStretched() const {
    // Only plain ImageDraw requests are checked; rotated pictures never force the whole redraw
    // here.
    return std::any_of(pending.begin(), pending.end(), [this](const DrawCommand &command) {
        const auto *plain = std::get_if<ImageDraw>(&command.shape);
        return plain && images.Stretched(plain->image);
    });
}

void SdlVideo::DrawPending(const std::vector<ScreenRect> *areas) {
    SDL_Renderer *renderer = window.Renderer();
    SDL_SetRenderTarget(renderer, frame);
    if (!areas) {
        for (const DrawCommand &command : pending) {
            painter.Paint(command);
        }
        return;
    }
    // Each changed area is drawn again from the bottom up, with only the requests that reach
    // into it.
    const FrameDiff::PictureSize sizes = [this](int image, int &width, int &height) {
        return images.Size(image, width, height);
    };
    // Reach is worked out once per request; a request whose reach cannot be told is drawn into
    // every changed area.
    std::vector<ScreenRect> reach(pending.size());
    std::vector<char> known(pending.size());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        known[i] = FrameDiff::Reach(pending[i], sizes, reach[i]) ? 1 : 0;
    }
    for (const ScreenRect &area : *areas) {
        // Areas are in picture pixels and the clip is in frame pixels, hence the multiplication by
        // scale.
        const SDL_Rect clip = ToSdl(area, scale);
        SDL_RenderSetClipRect(renderer, &clip);
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (!known[i] || FrameDiff::Overlap(reach[i], area)) {
                painter.Paint(pending[i]);
            }
        }
    }
    // Clearing the clip keeps later drawing on this renderer from being confined to the last area.
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlVideo::ShowInWindow(const std::vector<ScreenRect> *areas) {
    SDL_Renderer *renderer = window.Renderer();
    // With the window as target, its output size decides the letterboxed picture area.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const ScreenRect area = Letterbox::Fit(outputWidth, outputHeight);
    // Whole multiples of the frame itself are copied pixel for pixel (or pixel-doubled); other
    // sizes are smoothed.
    const int frameWidth = kWidth * scale;
    // For example, a 1280 x 960 area at scale 1 has frameWidth 640: 1280 % 640 == 0 and 960 == 2 *
    // 480 * 1, so it is whole with times 2.
    const bool whole =
        area.w > 0 && area.w % frameWidth == 0 && area.h == area.w / frameWidth * kHeight * scale;
    // When the window keeps its pixels and the picture is a whole multiple, only the changed areas
    // are copied, each multiplied by times and offset by the bars: a part at x 10 with times 2
    // lands at area.x + 20.
    if (areas && window.KeepsPixels() && whole) {
        const int times = area.w / frameWidth;
        for (const ScreenRect &part : *areas) {
            const SDL_Rect source = ToSdl(part, scale);
            const SDL_Rect target{area.x + source.x * times, area.y + source.y * times,
                                  source.w * times, source.h * times};
            SDL_RenderCopy(renderer, frame, &source, &target);
        }
        return;
    }
    if (areas && window.KeepsPixels()) {
        std::vector<SDL_Rect> parts;
        for (const ScreenRect &part : *areas) {
            parts.push_back(ToSdl(part, scale));
        }
        // If the patch presenter declines, the whole picture is copied below.
        if (patches->Present(frame, area, parts)) {
            return; // smoothed sizes (most full screens): only the changed parts scaled again
        }
    }
    // Otherwise the window is cleared and the whole frame is copied, nearest for whole multiples
    // and linear for other sizes.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer); // the bars beside or above the picture
    // An empty area copies nothing, leaving only the black clear.
    if (area.w > 0 && area.h > 0) {
        SDL_SetTextureScaleMode(frame, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        const SDL_Rect target{area.x, area.y, area.w, area.h};
        SDL_RenderCopy(renderer, frame, nullptr, &target);
    }
}

void SdlVideo::ClientSize(int &width, int &height) {
    // The game always sees 640 x 480, whatever the scale or the window size.
    width = kWidth;
    height = kHeight;
}

bool SdlVideo::ReadFrame(std::vector<std::uint32_t> &pixels) {
    // Sized for the frame at its scale: at scale 2 that is 1280 x 960 pixels.
    pixels.assign(static_cast<std::size_t>(kWidth) * kHeight * scale * scale, 0);
    SDL_Renderer *renderer = window.Renderer();
    SDL_SetRenderTarget(renderer, frame);
    // The pitch is one frame row in bytes, four per pixel.
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(),
                                          kWidth * scale * 4);
    // The target goes back to the window afterwards.
    SDL_SetRenderTarget(renderer, nullptr);
    return read == 0;
}

bool SdlVideo::ReadWindow(std::vector<std::uint32_t> &pixels, int &width, int &height) {
    SDL_Renderer *renderer = window.Renderer();
    SDL_SetRenderTarget(renderer, nullptr);
    // A failed query or an empty output reports false before any buffer is sized.
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return false;
    }
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(),
                                width * 4) == 0;
}

int SdlVideo::SaveWindowPng(const std::string &fileName) {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    if (!ReadWindow(pixels, width, height)) {
        return -1;
    }
    // The surface borrows pixels without copying them, so it is freed before pixels goes out of
    // scope.
    SDL_Surface *shot = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGB888);
    std::string png;
    const bool encoded = shot && EncodePng(shot, png);
    if (shot) {
        SDL_FreeSurface(shot);
    }
    // 0 only when the PNG was both encoded and written whole to the resolved path; -1 otherwise.
    return encoded &&
                   FileLayer::ReplaceWhole(files.Resolve(fileName), png, Durability::Durable) == 0
               ? 0
               : -1;
}

// ---- Pictures -------------------------------------------------------------------------------

int SdlVideo::LoadImage(const std::string &path) {
    // Paths go through the file layer's Resolve before the store sees them, as do the other files
    // this class opens.
    return images.Load(files.Resolve(path));
}

void SdlVideo::ImageSize(int image, int &width, int &height) {
    images.Size(image, width, height);
}

int SdlVideo::LoadDividedImage(const std::string &path, int count, int columns, int rows,
                               int frameWidth, int frameHeight, int *handles) {
    return images.LoadDivided(files.Resolve(path), count, columns, rows, frameWidth, frameHeight,
                              handles);
}

void SdlVideo::DeleteImage(int image) {
    images.Delete(image);
}

// ---- Drawing requests -----------------------------------------------------------------------

void SdlVideo::SetBlendMode(BlendMode mode, int parameter) {
    blend.Set(mode, parameter);
}

template <typename Shape> void SdlVideo::Record(Shape shape) {
    // Each request is stored as blend.Command makes it from the shape at the moment it is
    // recorded.
    pending.push_back(blend.Command(std::move(shape)));
}

bool SdlVideo::IsPicture(int image, bool transparent) {
    int width = 0;
    int height = 0;
    bool solid = false;
    // Only whether the store has a texture for the handle matters; the width, height and solidity
    // are discarded.
    return images.Texture(image, transparent, width, height, solid) != nullptr;
}

int SdlVideo::DrawImage(int x, int y, int image, Transparency transparent) {
    // An unknown handle is refused at once with -1 and nothing is recorded, so Present never meets
    // it.
    if (!IsPicture(image, transparent == Transparency::Transparent)) {
        return -1;
    }
    Record(ImageDraw{x, y, image, transparent == Transparency::Transparent});
    return 0;
}

int SdlVideo::DrawImageRotated(int x, int y, double scale, double angle, int image,
                               Transparency transparent, Mirror mirror) {
    if (!IsPicture(image, transparent == Transparency::Transparent)) {
        return -1;
    }
    Record(RotatedDraw{x, y, scale, angle, image, transparent == Transparency::Transparent,
                       mirror == Mirror::LeftRight});
    return 0;
}

int SdlVideo::DrawBox(int x1, int y1, int x2, int y2, int colour, Fill fill) {
    // Shapes are recorded without any checks and always return 0.
    Record(BoxDraw{x1, y1, x2, y2, colour, fill == Fill::Solid});
    return 0;
}

int SdlVideo::DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour, Fill fill) {
    Record(TriangleDraw{x1, y1, x2, y2, x3, y3, colour, fill == Fill::Solid});
    return 0;
}

int SdlVideo::DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) {
    Record(LineDraw{x1, y1, x2, y2, colour, thickness});
    return 0;
}

int SdlVideo::DrawCircle(int x, int y, int radius, int colour, Fill fill) {
    Record(CircleDraw{x, y, radius, colour, fill == Fill::Solid});
    return 0;
}

// ---- Text -----------------------------------------------------------------------------------

int SdlVideo::CreateFont(const std::string &face, int size, int thickness, int fontType,
                         int charSet, int edgeSize, FontStyle italic, int handleNumber) {
    // Every face is drawn from Unicode fonts, so the character set has nothing to choose; the
    // handle number is a wish the game never relies on: handles are always new.
    (void)charSet;
    (void)handleNumber;
    // The italic style reaches the text renderer as 1 or 0.
    return texts.CreateFont(face, size, thickness, fontType, edgeSize,
                            italic == FontStyle::Italic ? 1 : 0);
}

int SdlVideo::DrawString(int x, int y, const std::string &text, int colour, int edgeColour) {
    // Drawn in the text renderer's default font, horizontally.
    Record(TextDraw{x, y, text, colour, edgeColour, TextRenderer::kDefaultFont, false});
    return 0;
}

int SdlVideo::DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                                 int edgeColour, TextDirection vertical) {
    // An unknown font is refused when the request is made, not later when Present draws.
    if (font <= 0 || !texts.IsFont(font)) {
        return -1; // 0 is never a font the game was given
    }
    Record(TextDraw{x, y, text, colour, edgeColour, font, vertical == TextDirection::Vertical});
    return 0;
}

int SdlVideo::TextWidth(const std::string &text, int font) {
    // A non-positive font gives width 0 without asking the renderer.
    return font > 0 ? texts.Width(font, text) : 0;
}

void SdlVideo::SetTextLanguage(Language language) {
    texts.UseLanguage(language);
}

// ---- Screenshots ----------------------------------------------------------------------------

int SdlVideo::SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName,
                            ExistingFile existing) {
    // Corners may come in either order and may lie outside the picture: x1 = 700 and x2 = -5 clamp
    // to left 0 and right 640.
    const int left = std::clamp(std::min(x1, x2), 0, kWidth);
    const int right = std::clamp(std::max(x1, x2), 0, kWidth);
    const int top = std::clamp(std::min(y1, y2), 0, kHeight);
    const int bottom = std::clamp(std::max(y1, y2), 0, kHeight);
    // A rectangle that clamps to nothing, such as one with x1 == x2, saves no file.
    if (right <= left || bottom <= top) {
        return -1;
    }
    const SDL_Rect area{left, top, right - left, bottom - top};
    // Read from the frame completed last, not from the scaled window, and always at 640 x 480
    // (a finer frame averaged down), whatever the look: the same screenshot in either.
    std::vector<std::uint32_t> pixels;
    if (!ReadFrame(pixels)) {
        return -1;
    }
    // At scale 2 each 2 x 2 block becomes one pixel, so the rows below index a buffer 640 pixels
    // wide.
    pixels = FrameScale::AverageDown(pixels, scale);
    // A 24-bit surface sized to the clamped area only.
    SDL_Surface *shot =
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        return -1;
    }
    for (int y = 0; y < area.h; ++y) {
        auto *row = static_cast<Uint8 *>(shot->pixels) + y * shot->pitch;
        for (int x = 0; x < area.w; ++x) {
            const std::uint32_t pixel =
                pixels[static_cast<std::size_t>(area.y + y) * kWidth + area.x + x];
            // RGB888 holds red in bits 16 to 23, green in bits 8 to 15 and blue in bits 0 to 7;
            // they are written as three bytes in that order.
            row[x * 3] = static_cast<Uint8>(pixel >> 16);
            row[x * 3 + 1] = static_cast<Uint8>(pixel >> 8);
            row[x * 3 + 2] = static_cast<Uint8>(pixel);
        }
    }
    std::string png;
    const bool encoded = EncodePng(shot, png);
    SDL_FreeSurface(shot);
    if (!encoded) {
        return -1;
    }
    // Never half a file under the screenshot's name.
    const std::string path = files.Resolve(fileName);
    std::string written;
    // Replace overwrites the resolved path; otherwise CreateNumbered chooses a numbered name and
    // reports it in written.
    const int error = existing == ExistingFile::Replace
                          ? FileLayer::ReplaceWhole(path, png, Durability::Durable)
                          : FileLayer::CreateNumbered(path, png, Durability::Durable, written);
    if (error != 0 && !shotFailureSaid) {
        // Said once: a player who presses P again in the same folder learns nothing new.
        const std::size_t slash = path.rfind('/');
        std::fprintf(stderr, "mirelock: cannot save screenshots in %s (%s)\n",
                     slash == std::string::npos ? "the game's folder"
                                                : path.substr(0, slash).c_str(),
                     std::strerror(error));
        std::fflush(stderr);
        shotFailureSaid = true;
    }
    // Every failure still returns -1, whether or not it was reported on stderr.
    return error == 0 ? 0 : -1;
}

} // namespace mirelock
