/*
 * Every Platform call is passed straight to the wrapped backend except the four input queries
 * (ReadKeys, MouseButtons, ConsumeWheel, PointerPosition), which report fields that SetKey,
 * SetButtons, AddWheelNotches and SetPointer write. The driver sets this state before the frame in
 * which the game should see it. Keys, buttons and pointer then stay as set across frames until
 * changed again. Wheel notches are the one exception: they are cleared when read. The wrapped
 * backend is held by reference, so it must outlive this object.
 */
#pragma once

// Wraps a backend and replaces what the player does with a script: keys, buttons, wheel and
// pointer come from here, everything else (pictures, text, sound, files, screenshots) goes to
// the wrapped backend. A replay can thus drive the real renderer or the recording fake alike.

#include "platform/Platform.h"

namespace mirelock {

class ScriptedInputPlatform : public Platform {
public:
    explicit ScriptedInputPlatform(Platform &inner) : inner(inner) {}

    // Masking keeps the index in 0..255, so any scan code lands inside the table: 0x1C0 writes
    // slot 0xC0. The slot holds 1 for down and 0 for up.
    void SetKey(int scanCode, bool down) { keys[scanCode & 0xFF] = down ? 1 : 0; }
    // Replaces the whole mask rather than adding bits, so releasing every button is SetButtons(0).
    void SetButtons(int mask) { buttons = mask; }
    // Notches add up until the game reads them: two calls of +1 before a ConsumeWheel give 2.
    void AddWheelNotches(int notches) { wheel += notches; }
    void SetPointer(int x, int y) { pointerX = x, pointerY = y; }

    // Still forwarded, so the backend's window keeps handling its own events even though its input
    // is not used.
    bool PumpMessages() override { return inner.PumpMessages(); }
    void Present() override { inner.Present(); }
    int Milliseconds() override { return inner.Milliseconds(); }
    void ClientSize(int &width, int &height) override { inner.ClientSize(width, height); }
    // Copies the whole 256-entry table on every call; a key stays down until SetKey releases it.
    void ReadKeys(unsigned char out[256]) override {
        for (int i = 0; i < 256; ++i) {
            out[i] = keys[i];
        }
    }
    int MouseButtons() override { return buttons; }
    // Read and clear, so each notch is delivered to the game once only.
    int ConsumeWheel() override {
        int notches = wheel;
        wheel = 0;
        return notches;
    }
    // Reports the last SetPointer position, or (0, 0) before any call.
    void PointerPosition(int &x, int &y) override { x = pointerX, y = pointerY; }
    int OpenFile(const std::string &path) override { return inner.OpenFile(path); }
    bool AtEndOfFile(int file) override { return inner.AtEndOfFile(file); }
    int ReadLine(int file, char *buffer, int size) override {
        return inner.ReadLine(file, buffer, size);
    }
    void CloseFile(int file) override { inner.CloseFile(file); }
    bool WriteFile(const std::string &path, const std::string &bytes) override {
        return inner.WriteFile(path, bytes);
    }
    int LoadImage(const std::string &path) override { return inner.LoadImage(path); }
    void ImageSize(int image, int &width, int &height) override {
        inner.ImageSize(image, width, height);
    }
    int LoadDividedImage(const std::string &path, int count, int columns, int rows, int frameWidth,
                         int frameHeight, int *handles) override {
        return inner.LoadDividedImage(path, count, columns, rows, frameWidth, frameHeight, handles);
    }
    void DeleteImage(int image) override { inner.DeleteImage(image); }
    int Colour(int red, int green, int blue) override { return inner.Colour(red, green, blue); }
    void SetBlendMode(BlendMode mode, int parameter) override {
        inner.SetBlendMode(mode, parameter);
    }
    int DrawImage(int x, int y, int image, int transparent) override {
        return inner.DrawImage(x, y, image, transparent);
    }
    int DrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                         int mirror) override {
        return inner.DrawImageRotated(x, y, scale, angle, image, transparent, mirror);
    }
    int DrawBox(int x1, int y1, int x2, int y2, int colour, int fill) override {
        return inner.DrawBox(x1, y1, x2, y2, colour, fill);
    }
    int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour,
                     int fill) override {
        return inner.DrawTriangle(x1, y1, x2, y2, x3, y3, colour, fill);
    }
    int DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) override {
        return inner.DrawLine(x1, y1, x2, y2, colour, thickness);
    }
    int DrawCircle(int x, int y, int radius, int colour, int fill) override {
        return inner.DrawCircle(x, y, radius, colour, fill);
    }
    int CreateFont(const std::string &face, int size, int thickness, int fontType, int charSet,
                   int edgeSize, int italic, int handleNumber) override {
        return inner.CreateFont(face, size, thickness, fontType, charSet, edgeSize, italic,
                                handleNumber);
    }
    int DrawString(int x, int y, const std::string &text, int colour, int edgeColour) override {
        return inner.DrawString(x, y, text, colour, edgeColour);
    }
    int DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                           int edgeColour, int vertical) override {
        return inner.DrawStringWithFont(x, y, text, colour, font, edgeColour, vertical);
    }
    int LoadSound(const std::string &path, int buffers) override {
        return inner.LoadSound(path, buffers);
    }
    int PlaySound(int sound, int playType, int fromTop) override {
        return inner.PlaySound(sound, playType, fromTop);
    }
    int StopSound(int sound) override { return inner.StopSound(sound); }
    int SetSoundVolume(int volume, int sound) override {
        return inner.SetSoundVolume(volume, sound);
    }
    int SetSoundLoopPosition(int milliseconds, int sound) override {
        return inner.SetSoundLoopPosition(milliseconds, sound);
    }
    DateTime LocalTime() override { return inner.LocalTime(); }
    int Random(int max) override { return inner.Random(max); }
    // Goes to the wrapped backend, so the file shows what that backend drew.
    int SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName) override {
        return inner.SaveScreenPng(x1, y1, x2, y2, fileName);
    }
    // Declared noreturn, so this relies on the wrapped backend's FatalError never returning.
    [[noreturn]] void FatalError(const std::string &message) override { inner.FatalError(message); }

private:
    // Not owned.
    Platform &inner;
    // Zero-initialised, so no key is down until SetKey says so.
    unsigned char keys[256] = {};
    int buttons = 0;
    int wheel = 0;
    int pointerX = 0;
    int pointerY = 0;
};

} // namespace mirelock
