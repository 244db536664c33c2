#pragma once

// The recording backend: deterministic and headless. Tests script the input frame by frame,
// set the clock and the dice, and afterwards read back every draw and sound call the game made.
// Files are read from a root directory (a test's temporary folder). Pictures are "loaded" by
// reading the width and height from a PNG header, so a test resource set needs no real art.

#include "platform/FileLayer.h"
#include "platform/Platform.h"

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirelock {

// What FatalError throws in tests instead of ending the process.
struct FatalExit : std::runtime_error {
    FatalExit(int code, std::string message)
        : std::runtime_error("fatal error"), code(code), message(std::move(message)) {}
    int code;
    std::string message; // CP932, as the game passed it
};

// One drawing request. Fields that an operation does not use stay 0 / empty.
struct DrawCall {
    std::string op; // "image", "rotated", "box", "triangle", "line", "circle", "string", "text"
    int x = 0, y = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    int image = 0;
    double scale = 0.0, angle = 0.0;
    int transparent = 0, mirror = 0;
    int colour = 0, edgeColour = 0, fill = 0, thickness = 0, radius = 0;
    int font = 0;
    std::string text; // CP932
    BlendMode blend = BlendMode::None;
    int blendParameter = 0;
    int result = 0;
    std::string imagePath; // the file the image handle was loaded from ("" for none)
};

// One sound request, after the name was turned into a handle by the game.
struct SoundCall {
    std::string op; // "play", "stop", "volume", "loop"
    int sound = 0;
    std::string path; // the file the handle was loaded from
    int playType = 0, fromTop = 0, volume = 0, milliseconds = 0;
};

struct FakeFont {
    std::string face;
    int size = 0, thickness = 0, fontType = 0;
};

class FakePlatform : public Platform {
public:
    explicit FakePlatform(std::string root = "");

    // ---- scripting ----
    void SetKey(int scanCode, bool down) { keys[scanCode & 0xFF] = down ? 1 : 0; }
    void SetButtons(int mask) { buttons = mask; }
    void AddWheelNotches(int notches) { wheel += notches; }
    void SetPointer(int x, int y) { pointerX = x, pointerY = y; }
    void SetLocalTime(const DateTime &time) { now = time; }
    // Queued dice results; when the queue is empty Random answers from a fixed sequence.
    void QueueRandom(int value) { randomQueue.push_back(value); }
    void SetWindowClosed(bool closed) { windowClosed = closed; }
    void SetScreenshotResult(int result) { screenshotResult = result; }

    // ---- recordings ----
    std::vector<DrawCall> draws;     // since the last ClearFrameRecord / Present
    std::vector<DrawCall> lastFrame; // draws of the last presented frame
    std::vector<SoundCall> sounds;   // every sound call since start
    std::vector<std::string> screenshots;
    std::map<int, FakeFont> fonts;
    std::map<int, std::string> imagePaths; // handle to file
    std::map<int, std::string> soundPaths; // handle to file
    std::map<int, int> soundVolumes;       // handle to last volume
    std::map<int, bool> soundPlaying;      // handle to "a playback was started and not stopped"
    std::map<std::string, std::string> writtenFiles; // path as asked to its bytes
    int presents = 0;
    int pumps = 0;

    // Draw calls of the last frame whose op and (optionally) image file or text match.
    std::vector<DrawCall> FindDraws(const std::string &op, const std::string &pathPart = "") const;

    // ---- Platform ----
    bool PumpMessages() override;
    void Present() override;
    int Milliseconds() override { return milliseconds; }
    void ClientSize(int &width, int &height) override;
    void ReadKeys(unsigned char out[256]) override;
    int MouseButtons() override { return buttons; }
    int ConsumeWheel() override;
    void PointerPosition(int &x, int &y) override;
    int OpenFile(const std::string &path) override { return files.OpenFile(path); }
    bool AtEndOfFile(int file) override { return files.AtEndOfFile(file); }
    int ReadLine(int file, char *buffer, int size) override {
        return files.ReadLine(file, buffer, size);
    }
    void CloseFile(int file) override { files.CloseFile(file); }
    bool WriteFile(const std::string &path, const std::string &bytes) override;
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
    DateTime LocalTime() override { return now; }
    int Random(int max) override;
    int SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName) override;
    [[noreturn]] void FatalError(const std::string &message) override;

    FileLayer files;

private:
    struct FakeImage {
        int width = 0, height = 0;
        std::string path;
    };
    DrawCall Record(const std::string &op);
    bool ValidImage(int image) const { return images.count(image) != 0; }

    unsigned char keys[256] = {};
    int buttons = 0;
    int wheel = 0;
    int pointerX = 0, pointerY = 0;
    DateTime now{2015, 3, 2, 9, 5, 3};
    std::deque<int> randomQueue;
    unsigned randomState = 12345;
    bool windowClosed = false;
    int screenshotResult = 0;
    int milliseconds = 0;
    BlendMode blend = BlendMode::None;
    int blendParameter = 0;
    std::map<int, FakeImage> images;
    int nextImage = 1;
    int nextFont = 1;
    int nextSound = 1;
};

// Writes a file that the fake reads as a PNG of the given size (a valid signature and header).
void WriteFakePng(const std::string &path, int width, int height);

} // namespace mirelock
