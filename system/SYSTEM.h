#pragma once

// The frame and media services every scene stands on: input, the image and sound registries,
// the colour and font tables with text drawing, and screenshots. GAME derives from it and
// replaces the two virtual operations.

#include "platform/Platform.h"
#include "system/Catalogue.h"
#include "system/ImageRegistry.h"
#include "system/Input.h"
#include "system/Language.h"
#include "system/SoundRegistry.h"

#include <cstdarg>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace mirelock {

// Whether DrawImage and its kin outline the picture's box in the debug colour.
enum class DebugFrame { Off, On };

class SYSTEM {
public:
    // Builds the colour table, the input state, then loads every image and every sound. A
    // resource list that cannot be opened ends the process (exit code 1), with its message in
    // the player's language.
    SYSTEM(Platform &platform, std::string imageDirectory, std::string musicDirectory,
           std::string configDirectory, Language language = Language::Japanese);
    virtual ~SYSTEM() = default;

    // One frame of logic. The default quits once "ESCAPE" has been held for a second.
    virtual void Update();
    // Ends the game after this frame.
    void Quit() { quit = true; }
    // One frame of drawing. The default shows that nothing replaced it, without a page flip.
    virtual void Draw();

    // Held-frame counter of a named key; -1 for a name that is not in the key table.
    int GetKey(const std::string &name);

    // Frame size and frame count of a registered picture; 0 for an unknown name.
    int GetImageWidth(const std::string &name) const;
    int GetImageHeight(const std::string &name) const;
    int GetImageFrameCount(const std::string &name) const;

    int DrawImage(int x, int y, const std::string &name, int frame, Transparency transparent,
                  DebugFrame debug);
    int DrawImageCentered(int x, int y, const std::string &name, int frame,
                          Transparency transparent, DebugFrame debug);
    int DrawImageRotated(int x, int y, const std::string &name, int frame, Transparency transparent,
                         Mirror mirror, DebugFrame debug, double scale, double angle);

    int CreateFont(const std::string &fontName, const std::string &face, int size, int thickness,
                   int fontType, int charSet, int edgeSize, FontStyle italic,
                   const std::string &handleColourName);
    int DrawString(const std::string &text, const std::string &colour,
                   const std::string &edgeColour);
    int DrawFormatString(int x, int y, const std::string &colour, const char *format, ...)
        __attribute__((format(printf, 5, 6)));
    int DrawStringWithFont(int x, int y, const std::string &text, const std::string &colour,
                           const std::string &font, const std::string &edgeColour,
                           TextDirection vertical);
    int DrawFormatStringWithFont(int x, int y, const std::string &colour, const std::string &font,
                                 const char *format, ...) __attribute__((format(printf, 6, 7)));
    // Draws a text that counts n of something, as DrawFormatStringWithFont: the catalogue's form
    // for n of the Japanese pair (singular, plural), formatted with the arguments.
    int DrawCountedStringWithFont(int x, int y, const std::string &colour, const std::string &font,
                                  unsigned long n, const char *singular, const char *plural, ...)
        __attribute__((format(printf, 8, 9)));

    // Draws a text exactly as given, already in the player's language (the message window's
    // laid-out lines).
    int DrawShownText(int x, int y, const std::string &text, const std::string &colour,
                      const std::string &font, const std::string &edgeColour);

    // The language texts are shown in, and so the faces they are drawn with (the platform is
    // told). Switching takes effect for texts shown afterwards.
    void SetLanguage(Language language);
    // A text of the game (its Japanese) in the player's language; itself when the catalogue
    // has no entry for it. The texts drawn above pass through it; the message window asks it
    // once when a text is shown.
    const std::string &Translate(const std::string &text) const {
        return catalogue.Translate(text);
    }

    int PlaySound(const std::string &name, PlayType playType, PlayStart fromTop);
    int StopSound(const std::string &name);
    int SetSoundVolume(int volume, const std::string &name);
    int SetSoundLoopPosition(int milliseconds, const std::string &name);

    // Saves the last frame as prefix + "_YYYY_MM_DD_hh_mm_ss.png" in the screenshot folder.
    int SaveScreenshot(const std::string &prefix);
    // Where screenshots go; empty (the start) is the working directory. The installed game
    // points it at the player's pictures folder.
    void SetScreenshotFolder(std::string folder) { screenshotFolder = std::move(folder); }

    // Inserting lookups: a missing name is added with 0 (black, or no font) and 0 is used.
    int ColourOf(const std::string &name) { return colours[name]; }
    int FontOf(const std::string &name) { return fonts[name]; }

    Platform &platform;
    Language language = Language::Japanese;
    Catalogue catalogue; // empty for Japanese
    std::string configDirectory;
    std::map<std::string, int> colours;
    std::map<std::string, int> fonts;
    int debugColor = 0;
    int totalFrames = 0;
    bool quit = false; // the frame loop ends after the frame that raised it
    std::unique_ptr<Input> input;
    std::unique_ptr<ImageRegistry> images;
    std::unique_ptr<SoundRegistry> sounds;

private:
    int DrawFormattedWithFont(int x, int y, const std::string &colour, const std::string &font,
                              const char *format, va_list arguments);

    std::string screenshotFolder;
};

// The file name SaveScreenshot writes for a prefix at a local time.
std::string ScreenshotName(const std::string &prefix, const DateTime &time);

// printf into a string, cut between characters at 499 CP932 bytes, like the game's 500-byte text
// buffers.
std::string FormatText(const char *format, va_list arguments);

} // namespace mirelock
