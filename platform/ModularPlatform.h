#pragma once

// The one forwarder between the game's Platform and the role parts a backend is assembled
// from: files (the shared FileLayer), input, video, audio, clock and dice. Every operation goes
// to the one part that owns it and nowhere else, so a new operation touches Platform, this
// class and that part. A backend is a class that owns its parts, hands them over with
// Assemble, and says how the game ends on a fatal error; it may swap parts while it runs (the
// real backend runs on null parts until its window is open).

#include "platform/AudioPart.h"
#include "platform/ClockPart.h"
#include "platform/FileLayer.h"
#include "platform/InputPart.h"
#include "platform/Platform.h"
#include "platform/RandomPart.h"
#include "platform/VideoPart.h"

namespace mirelock {

// The parts a backend is made of; none is owned here.
struct PlatformParts {
    FileLayer *files = nullptr;
    InputPart *input = nullptr;
    VideoPart *video = nullptr;
    AudioPart *audio = nullptr;
    ClockPart *clock = nullptr;
    RandomPart *random = nullptr;
};

class ModularPlatform : public Platform {
public:
    ModularPlatform() = default;
    explicit ModularPlatform(const PlatformParts &parts) : parts(parts) {}

    bool PumpMessages() final { return parts.input->PumpMessages(); }
    void Present() final;
    int Milliseconds() final { return parts.clock->Milliseconds(); }
    void ClientSize(int &width, int &height) final { parts.video->ClientSize(width, height); }

    void ReadKeys(unsigned char keys[256]) final { parts.input->ReadKeys(keys); }
    int MouseButtons() final { return parts.input->MouseButtons(); }
    int ConsumeWheel() final { return parts.input->ConsumeWheel(); }
    void PointerPosition(int &x, int &y) final { parts.input->PointerPosition(x, y); }

    int OpenFile(const std::string &path) final { return parts.files->OpenFile(path); }
    bool AtEndOfFile(int file) final { return parts.files->AtEndOfFile(file); }
    int ReadLine(int file, char *buffer, int size) final {
        return parts.files->ReadLine(file, buffer, size);
    }
    void CloseFile(int file) final { parts.files->CloseFile(file); }
    bool WriteFile(const std::string &path, const std::string &bytes) override {
        return parts.files->WriteFile(path, bytes);
    }

    int LoadImage(const std::string &path) final { return parts.video->LoadImage(path); }
    void ImageSize(int image, int &width, int &height) final {
        parts.video->ImageSize(image, width, height);
    }
    int LoadDividedImage(const std::string &path, int count, int columns, int rows, int frameWidth,
                         int frameHeight, int *handles) final {
        return parts.video->LoadDividedImage(path, count, columns, rows, frameWidth, frameHeight,
                                             handles);
    }
    void DeleteImage(int image) final { parts.video->DeleteImage(image); }

    int Colour(int red, int green, int blue) final { return parts.video->Colour(red, green, blue); }
    void SetBlendMode(BlendMode mode, int parameter) final {
        parts.video->SetBlendMode(mode, parameter);
    }
    int DrawImage(int x, int y, int image, Transparency transparent) final {
        return parts.video->DrawImage(x, y, image, transparent);
    }
    int DrawImageRotated(int x, int y, double scale, double angle, int image,
                         Transparency transparent, Mirror mirror) final {
        return parts.video->DrawImageRotated(x, y, scale, angle, image, transparent, mirror);
    }
    int DrawBox(int x1, int y1, int x2, int y2, int colour, Fill fill) final {
        return parts.video->DrawBox(x1, y1, x2, y2, colour, fill);
    }
    int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour, Fill fill) final {
        return parts.video->DrawTriangle(x1, y1, x2, y2, x3, y3, colour, fill);
    }
    int DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) final {
        return parts.video->DrawLine(x1, y1, x2, y2, colour, thickness);
    }
    int DrawCircle(int x, int y, int radius, int colour, Fill fill) final {
        return parts.video->DrawCircle(x, y, radius, colour, fill);
    }

    int CreateFont(const std::string &face, int size, int thickness, int fontType, int charSet,
                   int edgeSize, FontStyle italic, int handleNumber) final {
        return parts.video->CreateFont(face, size, thickness, fontType, charSet, edgeSize, italic,
                                       handleNumber);
    }
    int DrawString(int x, int y, const std::string &text, int colour, int edgeColour) final {
        return parts.video->DrawString(x, y, text, colour, edgeColour);
    }
    int DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                           int edgeColour, TextDirection vertical) final {
        return parts.video->DrawStringWithFont(x, y, text, colour, font, edgeColour, vertical);
    }
    int TextWidth(const std::string &text, int font) override {
        return parts.video->TextWidth(text, font);
    }
    void SetTextLanguage(Language language) final { parts.video->SetTextLanguage(language); }

    int LoadSound(const std::string &path, int buffers) final {
        return parts.audio->LoadSound(path, buffers);
    }
    int PlaySound(int sound, PlayType playType, PlayStart fromTop) final {
        return parts.audio->PlaySound(sound, playType, fromTop);
    }
    int StopSound(int sound) final { return parts.audio->StopSound(sound); }
    int SetSoundVolume(int volume, int sound) final {
        return parts.audio->SetSoundVolume(volume, sound);
    }
    int SetSoundLoopPosition(int milliseconds, int sound) final {
        return parts.audio->SetSoundLoopPosition(milliseconds, sound);
    }

    DateTime LocalTime() final { return parts.clock->LocalTime(); }
    int Random(int max) final { return parts.random->Random(max); }
    int SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName,
                      ExistingFile existing) final {
        return parts.video->SaveScreenPng(x1, y1, x2, y2, fileName, existing);
    }

    // The parts as assembled now, for a backend of its own built around some of them.
    const PlatformParts &Parts() const { return parts; }

protected:
    // Hands over the parts; a null entry keeps the part in place.
    void Assemble(const PlatformParts &replacement);

private:
    PlatformParts parts;
};

} // namespace mirelock
