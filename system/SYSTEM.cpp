/*
 * Carries out SYSTEM's services over the platform. The constructor loads the language catalogue
 * first, then builds the colour table and input, then the image and sound registries, which take
 * the catalogue for their messages. Drawing calls turn colour and font names into platform numbers
 * through the inserting lookups ColourOf and FontOf. Texts go through the catalogue only in
 * DrawStringWithFont, DrawFormatStringWithFont and DrawCountedStringWithFont. Every printf-style
 * drawer builds its text with FormatText, which cuts it to the game's byte limit; sound calls pass
 * straight to SoundRegistry.
 */
#include "system/SYSTEM.h"

#include "platform/Platform.h"
#include "system/Cp932Width.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace mirelock {

namespace {

// Byte length a formatted text is cut to, one less than the 500-byte buffers, so a terminator
// would still have fitted.
constexpr std::size_t kTextLimit = 499;

// One entry of the start-up colour table: a name the drawing calls use and its red, green and blue
// parts, turned into a platform colour by the constructor.
struct NamedColour {
    const char *name;
    int red, green, blue;
};

// The named colours every SYSTEM starts with; any other name that reaches ColourOf is added as 0.
constexpr NamedColour kColourTable[] = {
    {"black", 0, 0, 0},      {"red", 255, 0, 0},      {"green", 0, 255, 0},
    {"blue", 0, 0, 255},     {"cyan", 0, 255, 255},   {"violet", 255, 0, 255},
    {"yellow", 255, 255, 0}, {"gray", 128, 128, 128}, {"white", 255, 255, 255},
};

} // namespace

std::string FormatText(const char *format, va_list arguments) {
    va_list again;
    // The measuring call below consumes arguments, so the writing call needs this copy; both are
    // ended before returning.
    va_copy(again, arguments);
    // With a null buffer and size 0, vsnprintf writes nothing and returns the length the text
    // needs.
    const int written = std::vsnprintf(nullptr, 0, format, arguments);
    std::string text;
    // A zero length (an empty text) or a negative one (a formatting error) leaves the text empty.
    if (written > 0) {
        // Room for the terminator vsnprintf always writes: for 5 characters the string grows to 6,
        // and pop_back drops the terminator again.
        text.resize(static_cast<std::size_t>(written) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.pop_back();
    }
    va_end(again);
    // The limit is the original buffer's, counted as it counted: in CP932 bytes.
    text.resize(Cp932Prefix(text, kTextLimit));
    return text;
}

std::string ScreenshotName(const std::string &prefix, const DateTime &time) {
    char suffix[64];
    // Each field is zero-padded to a fixed width, so hour 9, minute 5, second 7 ends the name in
    // "_09_05_07" and names sort in time order.
    std::snprintf(suffix, sizeof suffix, "_%04d_%02d_%02d_%02d_%02d_%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return prefix + suffix + ".png";
}

SYSTEM::SYSTEM(Platform &platform, std::string imageDirectory, std::string musicDirectory,
               std::string configDirectory, Language language)
    : platform(platform), configDirectory(configDirectory) {
    // The registries do not exist yet, so SetLanguage's guard skips UseLanguage; the constructor's
    // last step does it once the image registry is built.
    SetLanguage(language);
    debugColor = platform.Colour(255, 0, 0);
    for (const NamedColour &c : kColourTable) {
        colours[c.name] = platform.Colour(c.red, c.green, c.blue);
    }
    input = std::make_unique<Input>(platform);
    // The catalogue is already loaded here, so a list that cannot be opened is reported in the
    // player's language.
    images = std::make_unique<ImageRegistry>(platform, imageDirectory, configDirectory, catalogue);
    sounds = std::make_unique<SoundRegistry>(platform, musicDirectory, configDirectory, catalogue);
    images->UseLanguage(platform, configDirectory, std::string(LanguageCode(language)));
}

void SYSTEM::SetLanguage(Language newLanguage) {
    language = newLanguage;
    platform.SetTextLanguage(language);
    // A failed load leaves an empty catalogue, with which Translate and Find miss every text, so
    // texts are drawn as written.
    if (!catalogue.Load(EmbeddedCatalogue(LanguageCode(language)))) {
        catalogue = Catalogue(); // Japanese, or a build without the catalogue: the game's own
    }
    // Null only while the constructor has not yet built the registry.
    if (images) {
        images->UseLanguage(platform, configDirectory, std::string(LanguageCode(language)));
    }
}

void SYSTEM::Update() {
    // An unregistered "ESCAPE" gives -1, which never reaches the 60 held frames this needs.
    if (GetKey("ESCAPE") >= 60) {
        Quit();
    }
}

void SYSTEM::Draw() {
    DrawString("virtual Draw();", "red", "black");
    DrawFormatString(240, 300, "red", "cnt : %d", totalFrames);
}

int SYSTEM::GetKey(const std::string &name) {
    auto it = input->keyNames.find(name);
    // The mask keeps the stored key code within 0 to 255 as an index into keys; a missing name
    // gives -1 and is not added.
    return it == input->keyNames.end() ? -1 : input->keys[it->second & 0xFF];
}

int SYSTEM::GetImageWidth(const std::string &name) const {
    const ImageEntry *entry = images->Find(name);
    return entry ? entry->frameWidth : 0;
}

int SYSTEM::GetImageHeight(const std::string &name) const {
    const ImageEntry *entry = images->Find(name);
    return entry ? entry->frameHeight : 0;
}

int SYSTEM::GetImageFrameCount(const std::string &name) const {
    const ImageEntry *entry = images->Find(name);
    return entry ? entry->frameCount : 0;
}

int SYSTEM::DrawImage(int x, int y, const std::string &name, int frame, Transparency transparent,
                      DebugFrame debug) {
    if (debug == DebugFrame::On) {
        // The outline sits one pixel outside the picture: a 32 by 16 picture at (10, 10) gets a
        // box from (9, 9) to (43, 27). An unknown name gives sizes of 0.
        int w = GetImageWidth(name);
        int h = GetImageHeight(name);
        platform.DrawBox(x - 1, y - 1, x + w + 1, y + h + 1, debugColor, Fill::Outline);
    }
    return platform.DrawImage(x, y, images->GetHandle(name, frame), transparent);
}

int SYSTEM::DrawImageCentered(int x, int y, const std::string &name, int frame,
                              Transparency transparent, DebugFrame debug) {
    // Halves are integers: a 31-pixel-wide picture at x = 100 is drawn from 85, so it spans 85 to
    // 115.
    int w = GetImageWidth(name);
    int h = GetImageHeight(name);
    if (debug == DebugFrame::On) {
        platform.DrawBox(x - w / 2 - 1, y - h / 2 - 1, x + w / 2 + 1, y + h / 2 + 1, debugColor,
                         Fill::Outline);
    }
    return platform.DrawImage(x - w / 2, y - h / 2, images->GetHandle(name, frame), transparent);
}

int SYSTEM::DrawImageRotated(int x, int y, const std::string &name, int frame,
                             Transparency transparent, Mirror mirror, DebugFrame debug,
                             double scale, double angle) {
    if (debug == DebugFrame::On) {
        const int w = GetImageWidth(name);
        const int h = GetImageHeight(name);
        // Corners of the scaled box relative to (x, y), padded by one pixel and using integer
        // halves of the frame size, as DrawImageCentered does.
        const double left = -(w / 2) * scale - 1;
        const double right = (w / 2) * scale + 1;
        const double top = -(h / 2) * scale - 1;
        const double bottom = (h / 2) * scale + 1;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        // Rotates a corner (u, v) by angle about the origin and moves it to (x, y); the cast
        // truncates toward zero.
        auto cornerX = [&](double u, double v) { return x + static_cast<int>(u * c - v * s); };
        auto cornerY = [&](double u, double v) { return y + static_cast<int>(u * s + v * c); };
        const double us[4] = {left, right, right, left};
        const double vs[4] = {top, top, bottom, bottom};
        // Each edge joins corner i to the next, and the modulo closes the last edge back to the
        // first.
        for (int i = 0; i < 4; ++i) {
            int j = (i + 1) % 4;
            platform.DrawLine(cornerX(us[i], vs[i]), cornerY(us[i], vs[i]), cornerX(us[j], vs[j]),
                              cornerY(us[j], vs[j]), debugColor, 1);
        }
        // The cast truncates toward zero, so negating inside it rounds the positive scaled
        // half-diagonal down before one is added: 30 by 40 at scale 1 has a half-diagonal of 25,
        // giving radius 26.
        int radius = 1 - static_cast<int>(-0.5 * scale * std::sqrt(double(w) * w + double(h) * h));
        platform.DrawCircle(x, y, radius, debugColor, Fill::Outline);
    }
    return platform.DrawImageRotated(x, y, scale, angle, images->GetHandle(name, frame),
                                     transparent, mirror);
}

int SYSTEM::CreateFont(const std::string &fontName, const std::string &face, int size,
                       int thickness, int fontType, int charSet, int edgeSize, FontStyle italic,
                       const std::string &handleColourName) {
    // An unknown colour name is added to the table and passes 0.
    int handleNumber = ColourOf(handleColourName);
    FontOf(fontName);
    fonts[fontName] = platform.CreateFont(face, size, thickness, fontType, charSet, edgeSize,
                                          italic, handleNumber);
    return fonts[fontName];
}

int SYSTEM::DrawString(const std::string &text, const std::string &colour,
                       const std::string &edgeColour) {
    int edge = ColourOf(edgeColour);
    int main = ColourOf(colour);
    // The position is fixed at (240, 240); only the text and its colours vary.
    return platform.DrawString(240, 240, text, main, edge);
}

int SYSTEM::DrawFormatString(int x, int y, const std::string &colour, const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // FormatText copies arguments before using them; the list is ended here afterwards.
    std::string text = FormatText(format, arguments);
    va_end(arguments);
    return platform.DrawString(x, y, text, ColourOf(colour), 0);
}

int SYSTEM::DrawStringWithFont(int x, int y, const std::string &text, const std::string &colour,
                               const std::string &font, const std::string &edgeColour,
                               TextDirection vertical) {
    int edge = ColourOf(edgeColour);
    int handle = FontOf(font);
    int main = ColourOf(colour);
    // The text is translated here, unlike in DrawShownText, which takes lines already in the
    // player's language.
    return platform.DrawStringWithFont(x, y, Translate(text), main, handle, edge, vertical);
}

int SYSTEM::DrawShownText(int x, int y, const std::string &text, const std::string &colour,
                          const std::string &font, const std::string &edgeColour) {
    int edge = ColourOf(edgeColour);
    int handle = FontOf(font);
    int main = ColourOf(colour);
    return platform.DrawStringWithFont(x, y, text, main, handle, edge, TextDirection::Horizontal);
}

int SYSTEM::DrawFormatStringWithFont(int x, int y, const std::string &colour,
                                     const std::string &font, const char *format, ...) {
    // The catalogue's build checks that a translated format takes the same arguments.
    const std::string *translated = catalogue.Find(format);
    va_list arguments;
    va_start(arguments, format);
    const int result = DrawFormattedWithFont(x, y, colour, font,
                                             translated ? translated->c_str() : format, arguments);
    va_end(arguments);
    return result;
}

int SYSTEM::DrawCountedStringWithFont(int x, int y, const std::string &colour,
                                      const std::string &font, unsigned long n,
                                      const char *singular, const char *plural, ...) {
    // A copy: without an entry the answer is one of the temporaries made of the arguments.
    const std::string format = catalogue.TranslatePlural(singular, plural, n);
    va_list arguments;
    // plural is the last named parameter, so the variable arguments begin after it.
    va_start(arguments, plural);
    const int result = DrawFormattedWithFont(x, y, colour, font, format.c_str(), arguments);
    va_end(arguments);
    return result;
}

int SYSTEM::DrawFormattedWithFont(int x, int y, const std::string &colour, const std::string &font,
                                  const char *format, va_list arguments) {
    std::string text = FormatText(format, arguments);
    int handle = FontOf(font);
    int main = ColourOf(colour);
    // These formatted texts are drawn with edge colour 0 and always horizontally.
    return platform.DrawStringWithFont(x, y, text, main, handle, 0, TextDirection::Horizontal);
}

// Each sound call returns -1 for a name SoundRegistry has not registered, without adding the name.
int SYSTEM::PlaySound(const std::string &name, PlayType playType, PlayStart fromTop) {
    return sounds->Play(name, playType, fromTop);
}

int SYSTEM::StopSound(const std::string &name) {
    return sounds->Stop(name);
}

int SYSTEM::SetSoundVolume(int volume, const std::string &name) {
    return sounds->SetVolume(volume, name);
}

int SYSTEM::SetSoundLoopPosition(int milliseconds, const std::string &name) {
    return sounds->SetLoopPosition(milliseconds, name);
}

int SYSTEM::SaveScreenshot(const std::string &prefix) {
    int width = 0;
    int height = 0;
    // The whole client area is saved, from (0, 0) to its current size.
    platform.ClientSize(width, height);
    std::string path = ScreenshotName(prefix, platform.LocalTime());
    if (!screenshotFolder.empty()) {
        // A separator is added only when the folder lacks one, so "shots" and "shots/" both put
        // "shots/" before the name.
        path.insert(0, screenshotFolder.back() == '/' ? screenshotFolder : screenshotFolder + "/");
    }
    // A second picture in the same second gets a name of its own: none the player took is lost.
    return platform.SaveScreenPng(0, 0, width, height, path, ExistingFile::Keep);
}

} // namespace mirelock
