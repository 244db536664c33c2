#pragma once

// The game's picture on SDL's renderer. Owns the frame texture, the drawing requests
// of the frame being built (each kept as a typed DrawCommand until Present), showing the frame
// scaled into the window with black bars where the shapes differ, and the screenshots, which
// are cut from the frame completed last. Pictures, shapes and texts are drawn by the stores
// and renderers it is given, so several videos can share them (the pixel check of the tests
// draws every frame twice, once only where it changed and once in full).
//
// With Redraw::OnlyChanges a frame that asks for exactly what is on screen is not drawn at all,
// and the others are drawn only where they differ from the frame on screen (FrameDiff).
//
// The requests are in 640 x 480 units; the frame holds k pixels per unit, k chosen from the
// output's pixel size and the look (FrameScale), so the sharp look draws every picture, letter
// and shape at the screen's own resolution. The changed areas are worked out in units and scaled
// once, so the frame drawn where it changed equals it drawn in full at every k.

#include "platform/DrawCommand.h"
#include "platform/FileLayer.h"
#include "platform/Look.h"
#include "platform/VideoPart.h"
#include "platform/sdl/CommandPainter.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/Redraw.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Texture;

namespace mirelock {

class ImageStore;
class Pacing;
class PatchPresenter;
class SdlWindow;
class ShapeRenderer;
class TextRenderer;

class SdlVideo final : public VideoPart {
public:
    struct Tools {
        SdlWindow &window;
        ImageStore &images;
        ShapeRenderer &shapes;
        TextRenderer &texts;
        Pacing &pacing;
        const FileLayer &files;
    };

    SdlVideo(const Tools &tools, Redraw redraw);
    ~SdlVideo() override;
    SdlVideo(const SdlVideo &) = delete;
    SdlVideo &operator=(const SdlVideo &) = delete;

    // Makes the frame texture, cleared to black. False when the renderer cannot make it.
    bool Open();
    // Called after every frame presented to the window (the start-up memory trim listens).
    void SetAfterPresent(std::function<void()> listener) { afterPresent = std::move(listener); }
    // The frame completed last, as 0x00RRGGBB pixels row by row, Scale() x 640 by Scale() x 480
    // of them. False when it cannot be read.
    bool ReadFrame(std::vector<std::uint32_t> &pixels);
    // How many frames were drawn (not skipped as a repeat of the one on screen) so far.
    long FramesDrawn() const { return framesDrawn; }
    // The frame's pixels per game unit, as the frame completed last was drawn.
    int Scale() const { return scale; }
    // The look of the frames to come; the frame is drawn anew in it.
    void SetLook(Look newLook) { look = newLook; }
    Look CurrentLook() const { return look; }
    // A frame scale for tools and tests whatever the output (0: chosen from the output).
    void SetFixedScale(int k) { fixedScale = k; }
    // The scale the output and the look call for (or the fixed one), before any limit.
    int WantedScale();
    // The finest scale frames are drawn at, whatever the output calls for (0: no limit). The
    // page's finer pictures arrive after the title: until they do, a frame drawn finer would
    // hold the 640 x 480 ones stretched at many times the cost of stretching it once.
    void SetScaleLimit(int k) { scaleLimit = k; }
    // The next Present shows nothing: its requests are dropped and the window keeps the frame it
    // shows (the page runs the game frames it owes in one of the browser's frames, and only the
    // last of them is ever seen).
    void DropNextFrame() { dropNext = true; }
    // What the window shows now, at its own pixel size, as 0x00RRGGBB pixels row by row (the
    // tools' screenshots of what a player sees, and the tests). False when it cannot be read.
    bool ReadWindow(std::vector<std::uint32_t> &pixels, int &width, int &height);
    // ReadWindow saved as a PNG file; 0, or -1 when it cannot be read or written.
    int SaveWindowPng(const std::string &fileName);

    void Present() override;
    void ClientSize(int &width, int &height) override;
    int LoadImage(const std::string &path) override;
    void ImageSize(int image, int &width, int &height) override;
    int LoadDividedImage(const std::string &path, int count, int columns, int rows, int frameWidth,
                         int frameHeight, int *handles) override;
    void DeleteImage(int image) override;
    int Colour(int red, int green, int blue) override { return ClampedColour(red, green, blue); }
    void SetBlendMode(BlendMode mode, int parameter) override;
    int DrawImage(int x, int y, int image, Transparency transparent) override;
    int DrawImageRotated(int x, int y, double scale, double angle, int image,
                         Transparency transparent, Mirror mirror) override;
    int DrawBox(int x1, int y1, int x2, int y2, int colour, Fill fill) override;
    int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour,
                     Fill fill) override;
    int DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) override;
    int DrawCircle(int x, int y, int radius, int colour, Fill fill) override;
    int CreateFont(const std::string &face, int size, int thickness, int fontType, int charSet,
                   int edgeSize, FontStyle italic, int handleNumber) override;
    int DrawString(int x, int y, const std::string &text, int colour, int edgeColour) override;
    int DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                           int edgeColour, TextDirection vertical) override;
    int TextWidth(const std::string &text, int font) override;
    void SetTextLanguage(Language language) override;
    int SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName,
                      ExistingFile existing) override;

private:
    template <typename Shape> void Record(Shape shape);
    bool IsPicture(int image, bool transparent);
    // Whether a pending picture is drawn stretched from a coarser file (then never in parts).
    bool DrawsStretched() const;
    // The scale the next frame is drawn at: the wanted one, within the limit.
    int ChooseScale();
    // Makes the frame texture at scale k, cleared to black; false when the renderer cannot.
    bool MakeFrame(int k);
    // Draws the pending requests into the frame texture: only inside areas when given.
    void DrawPending(const std::vector<ScreenRect> *areas);
    // Copies the frame into the window: only the areas when the window keeps its pixels.
    void ShowInWindow(const std::vector<ScreenRect> *areas);

    SdlWindow &window;
    ImageStore &images;
    TextRenderer &texts;
    Pacing &pacing;
    const FileLayer &files;
    Redraw redraw;
    CommandPainter painter;
    std::function<void()> afterPresent;

    // The picture, scale x 640 x 480 pixels. Every drawing request waits in `pending` until
    // Present draws it here, so this always holds the frame completed last (what screenshots
    // save).
    SDL_Texture *frame = nullptr;
    int scale = 1;
    int fixedScale = 0;
    int scaleLimit = 0;
    Look look = Look::Sharp;
    long imagesSeen = -1; // the picture store's generation when the frame was last drawn
    long textsSeen = -1;  // the text renderer's generation when the frame was last drawn
    long framesDrawn = 0; // frames drawn, not skipped as repeats
    std::unique_ptr<PatchPresenter> patches; // changed parts of a smoothed picture
    BlendState blend;                        // of the requests to come
    std::vector<DrawCommand> pending;        // the frame being built
    std::vector<DrawCommand> shown;          // the frame on screen
    long repaintsSeen = -1;                  // the window's repaint count when last shown in full
    long lossesSeen = 0;                     // the window's count of lost contents, as last seen
    bool shotFailureSaid = false; // a screenshot could not be written, and stderr was told
    bool dropNext = false;
};

} // namespace mirelock
