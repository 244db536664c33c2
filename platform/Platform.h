#pragma once

// The narrow waist between the game and the machine.
//
// Everything the game needs from the outside world (window, pictures, text, sound, input, files,
// clock, dice) passes through this interface, grouped by role. The game code above it never
// includes a media library header; the build gives the core library no such include path.
//
// Two backends implement it: the real one on SDL2 / SDL2_image / SDL2_ttf / fontconfig /
// OpenAL Soft / libsndfile (platform/sdl), and a recording fake for tests (platform/fake) that
// reads no clock and no device and remembers every call it was asked to make.
//
// Conventions shared by both backends:
// - Texts handed to the platform (strings to draw, font faces, fatal messages, file names) are
//   UTF-8. Files are bytes: the game converts the ones it keeps in CP932 (system/Cp932Codec.h).
// - Handles are plain ints. Images: -1 is the invalid handle. Fonts: 0 is never valid. Sounds: a
//   valid handle is positive; -1 reports a failed load.
// - Colours are 0x00RRGGBB values made by Colour(); 0 is black.
// - Coordinates are drawing-surface pixels of the fixed 640 x 480 surface.

#include "system/Language.h"

#include <cstdint>
#include <string>

namespace mirelock {

// A broken-down local time, as the screenshot names and the sound load report print it.
struct DateTime {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

enum class BlendMode {
    None,  // draw opaque over the target (the picture's own transparency still applies)
    Alpha, // blend with the parameter 0..255 as opacity, for pictures and shapes alike
};

// How a picture is drawn: opaque, or honouring its alpha channel and the white colour key.
enum class Transparency { Opaque, Transparent };

// Whether a turned picture is mirrored left-right.
enum class Mirror { None, LeftRight };

// Whether a shape is filled or only outlined.
enum class Fill { Outline, Solid };

// Which way a text runs.
enum class TextDirection { Horizontal, Vertical };

// Whether a font is slanted.
enum class FontStyle { Upright, Italic };

// How a sound plays: once or looped, always in the background (the frame loop never waits).
enum class PlayType { Once, Looped };

// Where a sound starts: from its beginning, or where its last playback stopped.
enum class PlayStart { Resume, FromTop };

// What a screenshot does where a file of its name is there already.
enum class ExistingFile {
    Replace, // the new picture takes the name (a tool that takes the same pictures again)
    Keep,    // the file stays, and the new picture takes the first free NAME-2.png, NAME-3.png...
};

// Bits of MouseButtons().
constexpr int kMouseLeft = 1;
constexpr int kMouseRight = 2;
constexpr int kMouseMiddle = 4;

class Platform {
public:
    virtual ~Platform() = default;

    // ---- Window and frame -------------------------------------------------------------------
    // Processes pending window events. Returns true once the window has been closed.
    virtual bool PumpMessages() = 0;
    // Shows the finished frame and holds the pace at 60 frames per second.
    virtual void Present() = 0;
    // A monotonic millisecond count (only the frame-rate figure reads it).
    virtual int Milliseconds() = 0;
    // Size of the drawing surface the screenshots are cut from (640 x 480).
    virtual void ClientSize(int &width, int &height) = 0;

    // ---- Input ------------------------------------------------------------------------------
    // keys[i] is non-zero exactly when the key with DirectInput scan code i is down now.
    virtual void ReadKeys(unsigned char keys[256]) = 0;
    // Current button state: kMouseLeft | kMouseRight | kMouseMiddle.
    virtual int MouseButtons() = 0;
    // Whole wheel notches since the last call (positive away from the player), rounded towards
    // zero; the part below one notch stays for the next call.
    virtual int ConsumeWheel() = 0;
    // Pointer in drawing-surface pixels (may lie outside 0..639 / 0..479).
    virtual void PointerPosition(int &x, int &y) = 0;

    // ---- Files (lists are read through this, so a backend may serve them from anywhere) -----
    // Returns a non-zero handle, or 0 when the file cannot be opened.
    virtual int OpenFile(const std::string &path) = 0;
    virtual bool AtEndOfFile(int file) = 0;
    // Reads the next line into buffer (size bytes, at least 2): the bytes up to the next CR LF,
    // without it, zero-terminated, at most size - 1 bytes and never ending on half of a CP932
    // double-byte character. A lone LF is not a line end. Returns the number of bytes stored.
    virtual int ReadLine(int file, char *buffer, int size) = 0;
    virtual void CloseFile(int file) = 0;
    // Writes a whole file (the sound load report). Returns false when it cannot be written.
    virtual bool WriteFile(const std::string &path, const std::string &bytes) = 0;

    // ---- Images -----------------------------------------------------------------------------
    // Returns a handle, or -1 when the file cannot be read as a picture.
    virtual int LoadImage(const std::string &path) = 0;
    // Leaves width and height untouched when the handle is not valid.
    virtual void ImageSize(int image, int &width, int &height) = 0;
    // Cuts the picture into columns x rows frames of frameWidth x frameHeight, row by row from
    // the top, left to right; writes count handles (-1 each when the file cannot be read).
    // Returns 0, or -1 on failure.
    virtual int LoadDividedImage(const std::string &path, int count, int columns, int rows,
                                 int frameWidth, int frameHeight, int *handles) = 0;
    virtual void DeleteImage(int image) = 0;

    // ---- Drawing (all onto the 640 x 480 surface of the frame being built) -------------------
    // Colour value of an RGB triple.
    virtual int Colour(int red, int green, int blue) = 0;
    virtual void SetBlendMode(BlendMode mode, int parameter) = 0;
    // Top-left corner at (x, y), unscaled. Returns 0, or -1 for an invalid handle.
    virtual int DrawImage(int x, int y, int image, Transparency transparent) = 0;
    // Centred on (x, y), scaled, rotated by angle radians (positive turns clockwise on screen).
    // Returns 0, or -1 for an invalid handle.
    virtual int DrawImageRotated(int x, int y, double scale, double angle, int image,
                                 Transparency transparent, Mirror mirror) = 0;
    // Box from (x1, y1) to (x2, y2), the edge at x2 and y2 excluded.
    virtual int DrawBox(int x1, int y1, int x2, int y2, int colour, Fill fill) = 0;
    virtual int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour,
                             Fill fill) = 0;
    virtual int DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) = 0;
    virtual int DrawCircle(int x, int y, int radius, int colour, Fill fill) = 0;

    // ---- Text -------------------------------------------------------------------------------
    // face is a font's name ("メイリオ", "MS 明朝", "consolas" and the like); -1 asks for the
    // default of size (16), thickness (6), edge size (1) and character set. Font type 3 is
    // anti-aliased with an edge. Returns a new handle, never 0.
    virtual int CreateFont(const std::string &face, int size, int thickness, int fontType,
                           int charSet, int edgeSize, FontStyle italic, int handleNumber) = 0;
    // Draws with the default font (which has an edge).
    virtual int DrawString(int x, int y, const std::string &text, int colour, int edgeColour) = 0;
    // Returns -1 and draws nothing for a font handle that is not valid.
    virtual int DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                                   int edgeColour, TextDirection vertical) = 0;
    // Width in pixels that text takes when drawn with font, its edge included; 0 for a
    // font handle that is not valid. Laying out translated texts asks it when a text is shown.
    virtual int TextWidth(const std::string &text, int font) = 0;
    // The language the texts are in from now on (Japanese at the start): it chooses the faces
    // they are drawn with, a Chinese text being drawn with a Chinese face. Widths measured before
    // a change are those of the old faces.
    virtual void SetTextLanguage(Language language) = 0;

    // ---- Sound ------------------------------------------------------------------------------
    // Loads a whole sound for up to `buffers` simultaneous playbacks. Positive handle, or -1.
    virtual int LoadSound(const std::string &path, int buffers) = 0;
    // PlayStart::FromTop restarts from the beginning (cutting the oldest playback when all are
    // busy); PlayStart::Resume resumes where the last playback stopped and leaves a running
    // playback alone. Returns 0, or -1 for a bad handle.
    virtual int PlaySound(int sound, PlayType playType, PlayStart fromTop) = 0;
    virtual int StopSound(int sound) = 0;
    // 0 silent .. 255 full; kept with the sound for later plays.
    virtual int SetSoundVolume(int volume, int sound) = 0;
    // Where a looped playback returns to, in ms from the start; -1 loops the whole sound.
    virtual int SetSoundLoopPosition(int milliseconds, int sound) = 0;

    // ---- Clock, dice, screenshots, fatal errors ----------------------------------------------
    virtual DateTime LocalTime() = 0;
    // A uniform integer from 0 to max inclusive.
    virtual int Random(int max) = 0;
    // Writes the rectangle (x1, y1)-(x2, y2) of the last completed frame as PNG. 0 or -1.
    virtual int SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName,
                              ExistingFile existing) = 0;
    // Tells the player why the game cannot go on (caption "message") and ends
    // the process with exit code 1. The test backend throws instead of exiting.
    [[noreturn]] virtual void FatalError(const std::string &message) = 0;
};

} // namespace mirelock
