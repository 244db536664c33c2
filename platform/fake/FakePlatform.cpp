#include "platform/fake/FakePlatform.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace mirelock {

namespace {

// Width and height from a PNG's IHDR chunk; false when the bytes are not a PNG header.
bool ReadPngSize(const std::string &path, int &width, int &height) {
    // Through the same checks as the real backend: a FIFO or a device named by a test list
    // must not block the test.
    const int fd = FileLayer::OpenRegularFile(path, FileLayer::kMaxMediaBytes);
    if (fd < 0) {
        return false;
    }
    unsigned char header[24] = {};
    const ssize_t got = read(fd, header, sizeof header);
    close(fd);
    if (got != static_cast<ssize_t>(sizeof header)) {
        return false;
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != kSignature[i]) {
            return false;
        }
    }
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

} // namespace

void WriteFakePng(const std::string &path, int width, int height) {
    std::ofstream out(path, std::ios::binary);
    const unsigned char head[16] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    out.write(reinterpret_cast<const char *>(head), sizeof head);
    unsigned char size[8] = {
        static_cast<unsigned char>(width >> 24),  static_cast<unsigned char>(width >> 16),
        static_cast<unsigned char>(width >> 8),   static_cast<unsigned char>(width),
        static_cast<unsigned char>(height >> 24), static_cast<unsigned char>(height >> 16),
        static_cast<unsigned char>(height >> 8),  static_cast<unsigned char>(height)};
    out.write(reinterpret_cast<const char *>(size), sizeof size);
}

FakePlatform::FakePlatform(std::string root) : files(std::move(root)) {}

bool FakePlatform::PumpMessages() {
    ++pumps;
    return windowClosed;
}

void FakePlatform::Present() {
    ++presents;
    milliseconds += 16; // a steady 60 Hz without reading any clock
    lastFrame.swap(draws);
    draws.clear();
}

void FakePlatform::ClientSize(int &width, int &height) {
    width = 640;
    height = 480;
}

void FakePlatform::ReadKeys(unsigned char out[256]) {
    for (int i = 0; i < 256; ++i) {
        out[i] = keys[i];
    }
}

int FakePlatform::ConsumeWheel() {
    int notches = wheel;
    wheel = 0;
    return notches;
}

void FakePlatform::PointerPosition(int &x, int &y) {
    x = pointerX;
    y = pointerY;
}

bool FakePlatform::WriteFile(const std::string &path, const std::string &bytes) {
    bool ok = files.WriteFile(path, bytes);
    if (ok) {
        writtenFiles[path] = bytes;
    }
    return ok;
}

int FakePlatform::LoadImage(const std::string &path) {
    FakeImage image;
    image.path = path;
    if (!ReadPngSize(files.Resolve(path), image.width, image.height)) {
        return -1;
    }
    int handle = nextImage++;
    images[handle] = image;
    imagePaths[handle] = path;
    return handle;
}

void FakePlatform::ImageSize(int image, int &width, int &height) {
    auto it = images.find(image);
    if (it != images.end()) {
        width = it->second.width;
        height = it->second.height;
    }
}

int FakePlatform::LoadDividedImage(const std::string &path, int count, int columns, int rows,
                                   int frameWidth, int frameHeight, int *handles) {
    (void)columns;
    (void)rows;
    int width = 0, height = 0;
    if (!ReadPngSize(files.Resolve(path), width, height)) {
        for (int i = 0; i < count; ++i) {
            handles[i] = -1;
        }
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        int handle = nextImage++;
        images[handle] = FakeImage{frameWidth, frameHeight, path + "#" + std::to_string(i)};
        imagePaths[handle] = path + "#" + std::to_string(i);
        handles[i] = handle;
    }
    return 0;
}

void FakePlatform::DeleteImage(int image) {
    images.erase(image);
}

int FakePlatform::Colour(int red, int green, int blue) {
    return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
}

void FakePlatform::SetBlendMode(BlendMode mode, int parameter) {
    blend = mode;
    blendParameter = parameter;
}

DrawCall FakePlatform::Record(const std::string &op) {
    DrawCall call;
    call.op = op;
    call.blend = blend;
    call.blendParameter = blendParameter;
    return call;
}

int FakePlatform::DrawImage(int x, int y, int image, int transparent) {
    DrawCall call = Record("image");
    call.x = x, call.y = y, call.image = image, call.transparent = transparent;
    call.result = ValidImage(image) ? 0 : -1;
    auto path = imagePaths.find(image);
    call.imagePath = path == imagePaths.end() ? "" : path->second;
    draws.push_back(call);
    return call.result;
}

int FakePlatform::DrawImageRotated(int x, int y, double scale, double angle, int image,
                                   int transparent, int mirror) {
    DrawCall call = Record("rotated");
    call.x = x, call.y = y, call.scale = scale, call.angle = angle, call.image = image;
    call.transparent = transparent, call.mirror = mirror;
    call.result = ValidImage(image) ? 0 : -1;
    auto path = imagePaths.find(image);
    call.imagePath = path == imagePaths.end() ? "" : path->second;
    draws.push_back(call);
    return call.result;
}

int FakePlatform::DrawBox(int x1, int y1, int x2, int y2, int colour, int fill) {
    DrawCall call = Record("box");
    call.x = x1, call.y = y1, call.x2 = x2, call.y2 = y2, call.colour = colour, call.fill = fill;
    draws.push_back(call);
    return 0;
}

int FakePlatform::DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour,
                               int fill) {
    DrawCall call = Record("triangle");
    call.x = x1, call.y = y1, call.x2 = x2, call.y2 = y2, call.x3 = x3, call.y3 = y3;
    call.colour = colour, call.fill = fill;
    draws.push_back(call);
    return 0;
}

int FakePlatform::DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) {
    DrawCall call = Record("line");
    call.x = x1, call.y = y1, call.x2 = x2, call.y2 = y2, call.colour = colour;
    call.thickness = thickness;
    draws.push_back(call);
    return 0;
}

int FakePlatform::DrawCircle(int x, int y, int radius, int colour, int fill) {
    DrawCall call = Record("circle");
    call.x = x, call.y = y, call.radius = radius, call.colour = colour, call.fill = fill;
    draws.push_back(call);
    return 0;
}

int FakePlatform::CreateFont(const std::string &face, int size, int thickness, int fontType,
                             int charSet, int edgeSize, int italic, int handleNumber) {
    (void)charSet, (void)edgeSize, (void)italic, (void)handleNumber;
    int handle = nextFont++;
    fonts[handle] = FakeFont{face, size, thickness, fontType};
    return handle;
}

int FakePlatform::DrawString(int x, int y, const std::string &text, int colour, int edgeColour) {
    DrawCall call = Record("string");
    call.x = x, call.y = y, call.text = text, call.colour = colour, call.edgeColour = edgeColour;
    draws.push_back(call);
    return 0;
}

int FakePlatform::DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                                     int edgeColour, int vertical) {
    DrawCall call = Record("text");
    call.x = x, call.y = y, call.text = text, call.colour = colour, call.font = font;
    call.edgeColour = edgeColour;
    (void)vertical;
    call.result = fonts.count(font) ? 0 : -1;
    if (call.result == 0) {
        draws.push_back(call); // an invalid font draws nothing, so nothing is recorded
    }
    return call.result;
}

int FakePlatform::LoadSound(const std::string &path, int buffers) {
    (void)buffers;
    const int fd = FileLayer::OpenRegularFile(files.Resolve(path), FileLayer::kMaxMediaBytes);
    char first = 0;
    const bool readable = fd >= 0 && read(fd, &first, 1) == 1;
    if (fd >= 0) {
        close(fd);
    }
    if (!readable) {
        return -1; // missing, empty, or not a regular file
    }
    int handle = nextSound++;
    soundPaths[handle] = path;
    soundVolumes[handle] = 255;
    return handle;
}

int FakePlatform::PlaySound(int sound, int playType, int fromTop) {
    SoundCall call{"play", sound, soundPaths.count(sound) ? soundPaths[sound] : ""};
    call.playType = playType, call.fromTop = fromTop;
    sounds.push_back(call);
    if (!soundPaths.count(sound)) {
        return -1;
    }
    soundPlaying[sound] = true;
    return 0;
}

int FakePlatform::StopSound(int sound) {
    sounds.push_back(SoundCall{"stop", sound, soundPaths.count(sound) ? soundPaths[sound] : ""});
    if (!soundPaths.count(sound)) {
        return -1;
    }
    soundPlaying[sound] = false;
    return 0;
}

int FakePlatform::SetSoundVolume(int volume, int sound) {
    SoundCall call{"volume", sound, soundPaths.count(sound) ? soundPaths[sound] : ""};
    call.volume = volume;
    sounds.push_back(call);
    if (!soundPaths.count(sound)) {
        return -1;
    }
    soundVolumes[sound] = volume;
    return 0;
}

int FakePlatform::SetSoundLoopPosition(int ms, int sound) {
    SoundCall call{"loop", sound, soundPaths.count(sound) ? soundPaths[sound] : ""};
    call.milliseconds = ms;
    sounds.push_back(call);
    return soundPaths.count(sound) ? 0 : -1;
}

int FakePlatform::Random(int max) {
    if (max <= 0) {
        return 0;
    }
    if (!randomQueue.empty()) {
        int value = randomQueue.front();
        randomQueue.pop_front();
        return value < 0 ? 0 : (value > max ? max : value);
    }
    randomState = randomState * 1103515245u + 12345u; // fixed sequence: runs repeat exactly
    return static_cast<int>((randomState >> 16) % static_cast<unsigned>(max + 1));
}

int FakePlatform::SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName) {
    (void)x1, (void)y1, (void)x2, (void)y2;
    screenshots.push_back(fileName);
    return screenshotResult;
}

void FakePlatform::FatalError(const std::string &message) {
    throw FatalExit(1, message);
}

std::vector<DrawCall> FakePlatform::FindDraws(const std::string &op,
                                              const std::string &pathPart) const {
    std::vector<DrawCall> found;
    for (const DrawCall &call : lastFrame) {
        if (call.op != op) {
            continue;
        }
        if (!pathPart.empty() && call.imagePath.find(pathPart) == std::string::npos &&
            call.text.find(pathPart) == std::string::npos) {
            continue;
        }
        found.push_back(call);
    }
    return found;
}

} // namespace mirelock
