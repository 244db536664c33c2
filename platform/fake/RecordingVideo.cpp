/*
 * Backs the recording video. Pictures are sized from their files by the real backend's checks, and
 * each draw request becomes a typed DrawCommand that passes through blend. Present turns the
 * requests made since the last Present into lastFrame. Pictures and fonts take handles from
 * separate counters that start at 1, and a request naming a picture or font unknown here records
 * nothing and returns -1. WriteFakePng builds small files that pass those checks, so tests can
 * make their own resources.
 */
#include "platform/fake/RecordingVideo.h"

#include "platform/PictureCheck.h"
#include "platform/PngCheck.h"
#include "system/Cp932Codec.h"
#include "system/Cp932Width.h"

#include <cstdint>
#include <fstream>

namespace mirelock {

namespace {

// Width and height of a picture the real backend would take: through the same file checks (a
// FIFO or a device named by a test list must not block the test) and the same picture checks.
bool ReadPictureSize(const std::string &path, int &width, int &height) {
    // format is only an out-parameter of the check; the caller needs just the size. An empty
    // string from PictureCheck::Whole means the picture passed.
    std::string bytes;
    PictureFormat format = PictureFormat::Png;
    return FileLayer::ReadRegularFile(path, FileLayer::kMaxPictureBytes, bytes) &&
           PictureCheck::Whole(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(),
                               width, height, format)
               .empty();
}

// Appends one PNG chunk: the big-endian length of the data alone, then the type and the data, then
// a CRC over type and data together. For IEND this is four zero bytes, "IEND" and the CRC of those
// four letters.
void AppendChunk(std::string &png, const char *type, const std::string &data) {
    const auto be32 = [&png](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            // >> binds tighter than &, so each turn takes one byte, most significant first: a
            // length of 13 is written as 00 00 00 0D.
            png += static_cast<char>(value >> shift & 0xFF);
        }
    };
    be32(static_cast<std::uint32_t>(data.size()));
    const std::string covered = type + data;
    png += covered;
    be32(PngCheck::Crc(reinterpret_cast<const unsigned char *>(covered.data()), covered.size()));
}

} // namespace

void WriteFakePng(const std::string &path, int width, int height) {
    std::string header;
    for (const int side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            // Each side goes through a cast to unsigned so the shift is defined for any int.
            header += static_cast<char>(static_cast<std::uint32_t>(side) >> shift & 0xFF);
        }
    }
    // Together with the eight bytes of the two sides, this makes the 13-byte IHDR body.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
    AppendChunk(png, "IEND", "");
    // The temporary stream is flushed and closed when this statement ends, so the file is complete
    // on return. A stream that fails to open writes nothing and reports nothing.
    std::ofstream(path, std::ios::binary) << png;
}

void RecordingVideo::Present() {
    ++presents;
    // The swap hands the old lastFrame to draws, and the clear drops it. Two Presents with no
    // draws in between leave lastFrame empty.
    lastFrame.swap(draws);
    draws.clear();
}

int RecordingVideo::LoadImage(const std::string &path) {
    FakeImage image;
    image.path = path;
    // The file is checked and sized but never decoded.
    if (!ReadPictureSize(files.Resolve(path), image.width, image.height)) {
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
    // On failure every one of the count slots gets -1, so the caller never reads an unset handle.
    // handles must have room for count entries.
    if (!ReadPictureSize(files.Resolve(path), width, height)) {
        for (int i = 0; i < count; ++i) {
            handles[i] = -1;
        }
        return -1;
    }
    // The frames are not cut from the picture: each takes frameWidth by frameHeight as given. For
    // count 3 from "a.png" this gives consecutive handles with paths "a.png#0" to "a.png#2".
    for (int i = 0; i < count; ++i) {
        const int handle = nextImage++;
        images[handle] = FakeImage{frameWidth, frameHeight, path + "#" + std::to_string(i)};
        imagePaths[handle] = path + "#" + std::to_string(i);
        handles[i] = handle;
    }
    return 0;
}

int RecordingVideo::Colour(int red, int green, int blue) {
    // Packs 0xRRGGBB, keeping only the low 8 bits of each channel: (255, 128, 0) gives 0xFF8000,
    // and 256 counts as 0.
    return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
}

void RecordingVideo::SetBlendMode(BlendMode mode, int parameter) {
    // Kept in blend, which every later draw request passes through.
    blend.Set(mode, parameter);
}

std::string RecordingVideo::ImagePath(int image) const {
    auto path = imagePaths.find(image);
    // DeleteImage removes only the entry in images, so a deleted handle still reports its path
    // here.
    return path == imagePaths.end() ? "" : path->second;
}

std::string RecordingVideo::ImagePath(const DrawCommand &command) const {
    // Only placed and turned pictures carry an image handle; every other shape gives "".
    if (const auto *placed = std::get_if<ImageDraw>(&command.shape)) {
        return ImagePath(placed->image);
    }
    if (const auto *turned = std::get_if<RotatedDraw>(&command.shape)) {
        return ImagePath(turned->image);
    }
    return "";
}

int RecordingVideo::TextWidth(const std::string &text, int font) {
    // No glyphs here: every CP932 byte (a full-width character is two) is taken as half the
    // width of the game's 25-pixel text, so the layout of translated texts is fixed and the same
    // on every machine. The accented Latin letters and marks CP932 lacks (é, ñ, ¿) are as narrow
    // as the letters they go with, not the full-width cell CP932's measure gives them.
    if (!fonts.count(font)) {
        // A font handle that CreateFont never returned measures every text as 0 wide.
        return 0;
    }
    int cells = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = CharacterAt(text, at);
        const bool latin = character.code >= 0xA0 && character.code < 0x370 &&
                           Utf8ToCp932(text.substr(at, character.bytes)) == "?";
        // A character counts as its width in cells, or as one cell when it is in U+00A0..U+036F
        // and Utf8ToCp932 turns it into "?". Three cells make 36 pixels.
        cells += latin ? 1 : static_cast<int>(character.width);
        at += character.bytes;
    }
    return kGlyphWidthPerByte * cells;
}

// The requests are checked and made as the real video makes them: a picture that is not loaded
// or a font that was never made draws nothing, so nothing is recorded.

int RecordingVideo::DrawImage(int x, int y, int image, Transparency transparent) {
    if (!images.count(image)) {
        return -1;
    }
    draws.push_back(
        blend.Command(ImageDraw{x, y, image, transparent == Transparency::Transparent}));
    return 0;
}

int RecordingVideo::DrawImageRotated(int x, int y, double scale, double angle, int image,
                                     Transparency transparent, Mirror mirror) {
    if (!images.count(image)) {
        return -1;
    }
    draws.push_back(blend.Command(RotatedDraw{x, y, scale, angle, image,
                                              transparent == Transparency::Transparent,
                                              mirror == Mirror::LeftRight}));
    return 0;
}

int RecordingVideo::DrawBox(int x1, int y1, int x2, int y2, int colour, Fill fill) {
    // Shapes name no resource, so they are always recorded, whatever their coordinates.
    draws.push_back(blend.Command(BoxDraw{x1, y1, x2, y2, colour, fill == Fill::Solid}));
    return 0;
}

int RecordingVideo::DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour,
                                 Fill fill) {
    draws.push_back(
        blend.Command(TriangleDraw{x1, y1, x2, y2, x3, y3, colour, fill == Fill::Solid}));
    return 0;
}

int RecordingVideo::DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) {
    draws.push_back(blend.Command(LineDraw{x1, y1, x2, y2, colour, thickness}));
    return 0;
}

int RecordingVideo::DrawCircle(int x, int y, int radius, int colour, Fill fill) {
    draws.push_back(blend.Command(CircleDraw{x, y, radius, colour, fill == Fill::Solid}));
    return 0;
}

int RecordingVideo::CreateFont(const std::string &face, int size, int thickness, int fontType,
                               int charSet, int edgeSize, FontStyle italic, int handleNumber) {
    (void)charSet, (void)edgeSize, (void)italic, (void)handleNumber;
    // Only the face, size, thickness and type are kept, and the handle is what DrawStringWithFont
    // and TextWidth check.
    const int handle = nextFont++;
    fonts[handle] = FakeFont{face, size, thickness, fontType};
    return handle;
}

int RecordingVideo::DrawString(int x, int y, const std::string &text, int colour, int edgeColour) {
    // Drawing without a font is never refused: it is recorded with font 0, horizontal.
    draws.push_back(blend.Command(TextDraw{x, y, text, colour, edgeColour, 0, false}));
    return 0;
}

int RecordingVideo::DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                                       int edgeColour, TextDirection vertical) {
    if (!fonts.count(font)) {
        return -1;
    }
    draws.push_back(blend.Command(
        TextDraw{x, y, text, colour, edgeColour, font, vertical == TextDirection::Vertical}));
    return 0;
}

int RecordingVideo::SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName,
                                  ExistingFile existing) {
    (void)x1, (void)y1, (void)x2, (void)y2, (void)existing;
    // Nothing is written; the name is remembered and the result is whatever SetScreenshotResult
    // last set (0 by default).
    screenshots.push_back(fileName);
    return screenshotResult;
}

} // namespace mirelock
