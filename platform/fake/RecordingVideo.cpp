#include "platform/fake/RecordingVideo.h"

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

void RecordingVideo::Present() {
    ++presents;
    lastFrame.swap(draws);
    draws.clear();
}

int RecordingVideo::LoadImage(const std::string &path) {
    FakeImage image;
    image.path = path;
    if (!ReadPngSize(files.Resolve(path), image.width, image.height)) {
        return -1;
    }
    const int handle = nextImage++;
    images[handle] = image;
    imagePaths[handle] = path;
    return handle;
}

void RecordingVideo::ImageSize(int image, int &width, int &height) {
    auto it = images.find(image);
    if (it != images.end()) {
        width = it->second.width;
        height = it->second.height;
    }
}

int RecordingVideo::LoadDividedImage(const std::string &path, int count, int columns, int rows,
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
        const int handle = nextImage++;
        images[handle] = FakeImage{frameWidth, frameHeight, path + "#" + std::to_string(i)};
        imagePaths[handle] = path + "#" + std::to_string(i);
        handles[i] = handle;
    }
    return 0;
}

int RecordingVideo::Colour(int red, int green, int blue) {
    return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
}

void RecordingVideo::SetBlendMode(BlendMode mode, int parameter) {
    blend = mode;
    blendParameter = parameter;
}

DrawCall RecordingVideo::Record(const std::string &op) const {
    DrawCall call;
    call.op = op;
    call.blend = blend;
    call.blendParameter = blendParameter;
    return call;
}

int RecordingVideo::RecordImage(DrawCall call) {
    call.result = images.count(call.image) ? 0 : -1;
    auto path = imagePaths.find(call.image);
    call.imagePath = path == imagePaths.end() ? "" : path->second;
    draws.push_back(call);
    return call.result;
}

int RecordingVideo::TextWidth(const std::string &text, int font) {
    // No glyphs here: every byte is taken as half the width of the game's 25-pixel text, so the
    // layout of translated texts is fixed and the same on every machine.
    return fonts.count(font) ? kGlyphWidthPerByte * static_cast<int>(text.size()) : 0;
}

int RecordingVideo::DrawImage(int x, int y, int image, int transparent) {
    DrawCall call = Record("image");
    call.x = x, call.y = y, call.image = image, call.transparent = transparent;
    return RecordImage(std::move(call));
}

int RecordingVideo::DrawImageRotated(int x, int y, double scale, double angle, int image,
                                     int transparent, int mirror) {
    DrawCall call = Record("rotated");
    call.x = x, call.y = y, call.scale = scale, call.angle = angle, call.image = image;
    call.transparent = transparent, call.mirror = mirror;
    return RecordImage(std::move(call));
}

int RecordingVideo::DrawBox(int x1, int y1, int x2, int y2, int colour, int fill) {
    DrawCall call = Record("box");
    call.x = x1, call.y = y1, call.x2 = x2, call.y2 = y2, call.colour = colour, call.fill = fill;
    draws.push_back(call);
    return 0;
}

int RecordingVideo::DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour,
                                 int fill) {
    DrawCall call = Record("triangle");
    call.x = x1, call.y = y1, call.x2 = x2, call.y2 = y2, call.x3 = x3, call.y3 = y3;
    call.colour = colour, call.fill = fill;
    draws.push_back(call);
    return 0;
}

int RecordingVideo::DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) {
    DrawCall call = Record("line");
    call.x = x1, call.y = y1, call.x2 = x2, call.y2 = y2, call.colour = colour;
    call.thickness = thickness;
    draws.push_back(call);
    return 0;
}

int RecordingVideo::DrawCircle(int x, int y, int radius, int colour, int fill) {
    DrawCall call = Record("circle");
    call.x = x, call.y = y, call.radius = radius, call.colour = colour, call.fill = fill;
    draws.push_back(call);
    return 0;
}

int RecordingVideo::CreateFont(const std::string &face, int size, int thickness, int fontType,
                               int charSet, int edgeSize, int italic, int handleNumber) {
    (void)charSet, (void)edgeSize, (void)italic, (void)handleNumber;
    const int handle = nextFont++;
    fonts[handle] = FakeFont{face, size, thickness, fontType};
    return handle;
}

int RecordingVideo::DrawString(int x, int y, const std::string &text, int colour, int edgeColour) {
    DrawCall call = Record("string");
    call.x = x, call.y = y, call.text = text, call.colour = colour, call.edgeColour = edgeColour;
    draws.push_back(call);
    return 0;
}

int RecordingVideo::DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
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

int RecordingVideo::SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName) {
    (void)x1, (void)y1, (void)x2, (void)y2;
    screenshots.push_back(fileName);
    return screenshotResult;
}

std::vector<DrawCall> RecordingVideo::FindDraws(const std::string &op,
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
