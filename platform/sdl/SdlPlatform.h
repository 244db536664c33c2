#pragma once

// The real machine under the game: a window on SDL2, pictures through SDL2_image, text through
// SDL2_ttf with fonts found by fontconfig, CP932 texts converted by iconv, and the sounds
// forwarded to OpenAlAudio.
//
// The game always draws a 640 x 480 picture into a texture of its own; Present shows it scaled
// to the window with its shape kept (black bars where the shapes differ) and holds 60 frames
// per second. The window opens as StartOptions ask, can be resized, and Alt+Enter or F11 switch
// between window and full screen (StartOptions names who is told). The pointer is mapped back
// into picture pixels.
//
// This header names no SDL type, so the entry function needs no media include path.

#include "platform/FileLayer.h"
#include "platform/Platform.h"
#include "platform/sdl/DrawCommand.h"
#include "platform/sdl/StartOptions.h"
#include "platform/sdl/WheelAccumulator.h"

#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace mirelock {

class Cp932Converter;
class FramePacer;
class ImageStore;
class OpenAlAudio;
class ShapeRenderer;
class TextRenderer;

enum class FramePacing {
    Steady60, // the game: 60 frames per second
    Unpaced,  // benchmarks and tools: Present returns as soon as the frame is shown
};

class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(FramePacing pacing = FramePacing::Steady60);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform &) = delete;
    SdlPlatform &operator=(const SdlPlatform &) = delete;

    // Opens the window ("MIRELOCK") and everything behind it. 0, or -1 when SDL cannot start
    // (no display, no renderer); then nothing is left open.
    int Start(StartOptions options = {});
    // Releases pictures, fonts, sounds, the window and SDL. Safe to call more than once.
    void Shutdown();

    bool PumpMessages() override;
    void Present() override;
    int Milliseconds() override;
    void ClientSize(int &width, int &height) override;

    void ReadKeys(unsigned char keys[256]) override;
    int MouseButtons() override;
    int ConsumeWheel() override;
    void PointerPosition(int &x, int &y) override;

    int OpenFile(const std::string &path) override { return files.OpenFile(path); }
    bool AtEndOfFile(int file) override { return files.AtEndOfFile(file); }
    int ReadLine(int file, char *buffer, int size) override {
        return files.ReadLine(file, buffer, size);
    }
    void CloseFile(int file) override { files.CloseFile(file); }
    bool WriteFile(const std::string &path, const std::string &bytes) override {
        return files.WriteFile(path, bytes);
    }

    int LoadImage(const std::string &path) override;
    void ImageSize(int image, int &width, int &height) override;
    int LoadDividedImage(const std::string &path, int count, int columns, int rows, int frameWidth,
                         int frameHeight, int *handles) override;
    void DeleteImage(int image) override;

    int Colour(int red, int green, int blue) override;
    void SetBlendMode(BlendMode mode, int parameter) override;
    int DrawImage(int x, int y, int image, int transparent) override;
    int DrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                         int mirror) override;
    int DrawBox(int x1, int y1, int x2, int y2, int colour, int fill) override;
    int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour, int fill) override;
    int DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) override;
    int DrawCircle(int x, int y, int radius, int colour, int fill) override;

    int CreateFont(const std::string &face, int size, int thickness, int fontType, int charSet,
                   int edgeSize, int italic, int handleNumber) override;
    int DrawString(int x, int y, const std::string &text, int colour, int edgeColour) override;
    int DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                           int edgeColour, int vertical) override;

    int LoadSound(const std::string &path, int buffers) override;
    int PlaySound(int sound, int playType, int fromTop) override;
    int StopSound(int sound) override;
    int SetSoundVolume(int volume, int sound) override;
    int SetSoundLoopPosition(int milliseconds, int sound) override;

    DateTime LocalTime() override;
    int Random(int max) override;
    int SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName) override;
    [[noreturn]] void FatalError(const std::string &message) override;

private:
    bool CreateRenderer();
    void HandleEvent(const SDL_Event &event);
    void ToggleFullscreen();
    void ChoosePacing();
    bool ShapeColour(int colour); // sets the draw colour and blend for a shape
    // Requests of the frame being built; drawn when it is shown, unless they repeat the frame
    // on screen exactly.
    // Keeps one request with its ints in the order of DrawCommand's fields a, b, c, ...
    void Record(DrawCommand::Op op, std::initializer_list<int> ints, std::string text = {},
                double scale = 0.0, double angle = 0.0);
    void Render(const DrawCommand &command);
    void TrimAfterStart();
    // The screen area a request may touch; false when it cannot be told without drawing it.
    bool Bounds(const DrawCommand &command, SDL_Rect &area);
    // The areas where the pending frame differs from the one on screen; false when the whole
    // picture should be drawn anew (too much changed, or text changed).
    bool ChangedAreas(std::vector<SDL_Rect> &areas);
    void RenderImage(int x, int y, int image, int transparent);
    void RenderImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                            int mirror);
    void PrepareTexture(SDL_Texture *texture, bool noTransparentPixels);
    unsigned char Opacity() const;
    bool HasDisplay() const;

    FramePacing pacing;
    StartOptions options;
    FileLayer files;
    WheelAccumulator wheel;
    std::mt19937 dice;
    bool started = false;
    bool ttfStarted = false;
    bool closed = false;
    bool vsyncAvailable = false;

    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    // The 640 x 480 picture. Every drawing request waits in `pending` until Present draws it
    // here, so this always holds the frame completed last (what screenshots save).
    SDL_Texture *frame = nullptr;
    // The window keeps its pixels between presents (SDL's software renderer), so only the
    // parts of the picture that changed need copying to it.
    bool windowKeepsPixels = false;

    BlendMode blendMode = BlendMode::None;
    int blendParameter = 255;

    // Presses seen as events since the last read, so that a tap within one frame is not lost.
    int tappedButtons = 0;
    unsigned char tappedKeys[512] = {};

    std::vector<DrawCommand> pending; // the frame being built
    std::vector<DrawCommand> shown;   // the frame on screen
    bool repaint = true;              // the window needs the picture again (shown, resized, ...)
    long presents = 0;                // frames drawn so far
    std::unique_ptr<FramePacer> idlePacer; // holds the pace when a frame is skipped under vsync

    std::unique_ptr<Cp932Converter> converter;
    std::unique_ptr<FramePacer> pacer;
    std::unique_ptr<ImageStore> images;
    std::unique_ptr<ShapeRenderer> shapes;
    std::unique_ptr<TextRenderer> texts;
    std::unique_ptr<OpenAlAudio> audio;
};

} // namespace mirelock
