#pragma once

// The real machine under the game on Windows: the shared SDL parts (SdlStack: SdlInput,
// SdlVideo on an SdlWindow), the system clock and dice, and the shared FileLayer, with Windows'
// own pieces: the fonts of the Windows font folder for Japanese (the game's own faces for the
// other languages, and where those fonts are missing), 60 frames per second held by the display or
// a timer as on the Linux desktop, and the fatal message in SDL's message box. Until Start (and
// after Shutdown) the game talks to null parts that draw and play nothing.
//
// The window behaves as on Linux: it can be resized, Alt+Enter or F11 switch between window and
// full screen, M mutes and unmutes the sound, a minimised window holds the game.
//
// This header names no SDL or Windows type, so the entry function needs no media include path.

#include "platform/FileLayer.h"
#include "platform/ModularPlatform.h"
#include "platform/null/NullAudio.h"
#include "platform/null/NullInput.h"
#include "platform/null/NullVideo.h"
#include "platform/sdl/BundledFonts.h"
#include "platform/sdl/DisplayPacing.h"
#include "platform/sdl/SdlStack.h"
#include "platform/sdl/StartOptions.h"
#include "platform/sdl/SystemClock.h"
#include "platform/sdl/SystemRandom.h"
#include "platform/windows/WindowsFontFolder.h"

#include <string>

namespace mirelock {

class WindowsPlatform final : public ModularPlatform {
public:
    WindowsPlatform();
    ~WindowsPlatform() override;
    WindowsPlatform(const WindowsPlatform &) = delete;
    WindowsPlatform &operator=(const WindowsPlatform &) = delete;

    // Opens the window ("MIRELOCK") and everything behind it. 0, or -1 when SDL cannot start
    // (no renderer); then nothing is left open and a message box says why.
    int Start(StartOptions options = {});
    // Releases pictures, fonts, sounds, the window and SDL. Safe to call more than once.
    void Shutdown();

    // Tells the player why the game cannot go on in a message box (and on stderr where it goes
    // somewhere), then releases everything and ends the process with exit code 1 (0 when a quit
    // was asked before the box could be shown).
    [[noreturn]] void FatalError(const std::string &message) override;

    // SDL's name for the renderer the window draws with (see SdlWindow), for the tools that
    // report how the game started; empty before Start.
    const char *RendererName() const;

private:
    FileLayer files;
    NullInput nullInput;
    NullVideo nullVideo;
    NullAudio nullAudio;
    SystemClock clock;
    SystemRandom dice;
    BundledFonts bundledFonts{WindowsFontFolder::BundledFolder()};
    WindowsFontFolder fonts{bundledFonts};
    DisplayPacing pacing;
    SdlStack stack;
};

} // namespace mirelock
