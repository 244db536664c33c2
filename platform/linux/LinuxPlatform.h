#pragma once

// The real machine under the game on a Linux desktop: the shared SDL parts (SdlStack: SdlInput,
// SdlVideo on an SdlWindow, DecodedAudio), the system clock and dice, and the shared FileLayer,
// with the Linux desktop's own pieces: the sound heard through OpenAL, fonts found by fontconfig,
// pictures and music decoded on background threads, 60 frames per second held by the display or
// a timer, glibc's malloc tuned for a small footprint. Until Start (and
// after Shutdown) the game talks to null parts that draw and play nothing.
//
// The game always draws a 640 x 480 picture into a texture of its own; Present shows it scaled
// to the window with its shape kept (black bars where the shapes differ). The window opens as
// StartOptions ask, can be resized, and Alt+Enter or F11 switch between window and full screen;
// M mutes and unmutes all sound (StartOptions names who is told of either). A minimised window
// holds the game: no frame runs and no sound plays until it is restored.
//
// This header names no SDL type, so the entry function needs no media include path.

#include "platform/FileLayer.h"
#include "platform/ModularPlatform.h"
#include "platform/linux/HeapTuning.h"
#include "platform/null/NullAudio.h"
#include "platform/null/NullInput.h"
#include "platform/null/NullVideo.h"
#include "platform/sdl/FontSource.h"
#include "platform/sdl/Redraw.h"
#include "platform/sdl/SdlStack.h"
#include "platform/sdl/StartOptions.h"
#include "platform/sdl/SystemClock.h"
#include "platform/sdl/SystemRandom.h"

#include <functional>
#include <memory>
#include <string>

namespace mirelock {

class ImageStore;
class Pacing;
class SdlVideo;
class SdlWindow;
class ShapeRenderer;
class TextRenderer;

enum class FramePacing {
    Steady60, // the game: 60 frames per second
    Unpaced,  // benchmarks and tools: Present returns as soon as the frame is shown
};

class LinuxPlatform final : public ModularPlatform {
public:
    // fonts: the faces texts are drawn with; those fontconfig finds (FontLocator) when none is
    // given (the layout tests also measure with the faces the game carries elsewhere).
    explicit LinuxPlatform(FramePacing pacing = FramePacing::Steady60,
                           Redraw redraw = Redraw::OnlyChanges,
                           std::unique_ptr<FontSource> fonts = nullptr);
    ~LinuxPlatform() override;
    LinuxPlatform(const LinuxPlatform &) = delete;
    LinuxPlatform &operator=(const LinuxPlatform &) = delete;

    // Opens the window ("MIRELOCK") and everything behind it. 0, or -1 when SDL cannot start
    // (no display, no renderer); then nothing is left open and one line on stderr says why.
    // Without a display it fails rather than run on SDL's offscreen driver, unless that driver
    // was asked for by name (SDL_VIDEODRIVER), as the tests and tools do.
    int Start(StartOptions options = {});
    // Releases pictures, fonts, sounds, the window and SDL. Safe to call more than once.
    void Shutdown();

    // Tells the player why the game cannot go on: a message box where there is a display,
    // stderr otherwise; then everything is released and the process ends with exit code 1 (0
    // when the player asked to quit while the box was up).
    [[noreturn]] void FatalError(const std::string &message) override;

    // What the video is made of, for a second video on the same window (all null before
    // Start). Parts() gives the parts as assembled now.
    struct Pieces {
        SdlWindow *window = nullptr;
        ImageStore *images = nullptr;
        ShapeRenderer *shapes = nullptr;
        TextRenderer *texts = nullptr;
        SdlVideo *video = nullptr;
        const FileLayer *files = nullptr;
    };
    Pieces VideoPieces() const;

private:
    bool HasDisplay() const;
    // Starts SDL's video on the display the game was given, trying again a moment later where
    // a display that is there refused one connection; empty, or the line that says why not.
    std::string StartVideo();

    FileLayer files;
    NullInput nullInput;
    NullVideo nullVideo;
    NullAudio nullAudio;
    SystemClock clock;
    SystemRandom dice;
    HeapTuning heap;
    std::unique_ptr<FontSource> fonts;
    std::unique_ptr<Pacing> pacing;
    SdlStack stack;
};

} // namespace mirelock
