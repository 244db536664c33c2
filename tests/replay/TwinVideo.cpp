/*
 * Fans each video request out to two SdlVideo objects so a test can compare one play drawn two
 * ways. Draw and state calls go to both, while size, colour and text-width queries are answered by
 * the first alone. Loads reach the second only when the stores are not shared, and any handle the
 * two give differently is counted in handleMismatches. Present shows the first, runs
 * betweenPresents, shows the second, then runs afterPresents. The free functions read and name the
 * replay scripts, and PlayOn runs one on a rewired platform with scripted input and a fixed clock
 * and dice.
 */
#include "replay/TwinVideo.h"

#include "game/GAME.h"
#include "platform/RewiredPlatform.h"
#include "platform/fake/FixedClock.h"
#include "platform/fake/FixedRandom.h"
#include "platform/fake/ScriptedInput.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/SdlVideo.h"
#include "scenes/SceneTable.h"
#include "tools/replay/Replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mirelock {

namespace fs = std::filesystem;

TwinVideo::TwinVideo(SdlVideo &first, SdlVideo &second, bool sharedStores, Hooks hooks)
    : first(first), second(second), shared(sharedStores), hooks(std::move(hooks)) {}

// Counts a mismatch and keeps the first video's handle: Same(3, 3) returns 3 and counts nothing,
// while Same(3, 4) returns 3 and adds one.
int TwinVideo::Same(int a, int b) {
    handleMismatches += a != b;
    return a;
}

// The hook between the two presents sees the first frame shown and the second not yet, and
// afterPresents sees both.
void TwinVideo::Present() {
    first.Present();
    if (hooks.betweenPresents) {
        hooks.betweenPresents();
    }
    second.Present();
    if (hooks.afterPresents) {
        hooks.afterPresents();
    }
}

void TwinVideo::ClientSize(int &width, int &height) {
    first.ClientSize(width, height);
}

int TwinVideo::LoadImage(const std::string &path) {
    const int image = first.LoadImage(path);
    // With shared stores a second load would take a second handle from the same store, so only the
    // first loads.
    return shared ? image : Same(image, second.LoadImage(path));
}

void TwinVideo::ImageSize(int image, int &width, int &height) {
    first.ImageSize(image, width, height);
}

int TwinVideo::LoadDividedImage(const std::string &path, int count, int columns, int rows,
                                int frameWidth, int frameHeight, int *handles) {
    const int result =
        first.LoadDividedImage(path, count, columns, rows, frameWidth, frameHeight, handles);
    // Without a handles array or with a count of zero or less there is nothing to compare, so the
    // second video loads nothing.
    if (shared || !handles || count <= 0) {
        return result;
    }
    // The second fills its own array so the game only ever holds the first's handles. One call can
    // add up to two mismatches: one for the results, and one if any handle differs however many
    // do.
    std::vector<int> others(static_cast<std::size_t>(count));
    Same(result, second.LoadDividedImage(path, count, columns, rows, frameWidth, frameHeight,
                                         others.data()));
    handleMismatches += !std::equal(others.begin(), others.end(), handles);
    return result;
}

void TwinVideo::DeleteImage(int image) {
    first.DeleteImage(image);
    // The handle is the first's; it names the second's picture too because the loads compared
    // them.
    if (!shared) {
        second.DeleteImage(image);
    }
}

int TwinVideo::Colour(int red, int green, int blue) {
    // The value from the first is handed unchanged to both videos' draw calls.
    return first.Colour(red, green, blue);
}

void TwinVideo::SetBlendMode(BlendMode mode, int parameter) {
    first.SetBlendMode(mode, parameter);
    second.SetBlendMode(mode, parameter);
}

int TwinVideo::DrawImage(int x, int y, int image, Transparency transparent) {
    // The second draws before the first; only the first's result reaches the game.
    second.DrawImage(x, y, image, transparent);
    return first.DrawImage(x, y, image, transparent);
}

int TwinVideo::DrawImageRotated(int x, int y, double scale, double angle, int image,
                                Transparency transparent, Mirror mirror) {
    second.DrawImageRotated(x, y, scale, angle, image, transparent, mirror);
    return first.DrawImageRotated(x, y, scale, angle, image, transparent, mirror);
}

int TwinVideo::DrawBox(int x1, int y1, int x2, int y2, int colour, Fill fill) {
    second.DrawBox(x1, y1, x2, y2, colour, fill);
    return first.DrawBox(x1, y1, x2, y2, colour, fill);
}

int TwinVideo::DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour, Fill fill) {
    second.DrawTriangle(x1, y1, x2, y2, x3, y3, colour, fill);
    return first.DrawTriangle(x1, y1, x2, y2, x3, y3, colour, fill);
}

int TwinVideo::DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) {
    second.DrawLine(x1, y1, x2, y2, colour, thickness);
    return first.DrawLine(x1, y1, x2, y2, colour, thickness);
}

int TwinVideo::DrawCircle(int x, int y, int radius, int colour, Fill fill) {
    second.DrawCircle(x, y, radius, colour, fill);
    return first.DrawCircle(x, y, radius, colour, fill);
}

int TwinVideo::CreateFont(const std::string &face, int size, int thickness, int fontType,
                          int charSet, int edgeSize, FontStyle italic, int handleNumber) {
    const int font =
        first.CreateFont(face, size, thickness, fontType, charSet, edgeSize, italic, handleNumber);
    return shared ? font
                  : Same(font, second.CreateFont(face, size, thickness, fontType, charSet, edgeSize,
                                                 italic, handleNumber));
}

int TwinVideo::DrawString(int x, int y, const std::string &text, int colour, int edgeColour) {
    second.DrawString(x, y, text, colour, edgeColour);
    return first.DrawString(x, y, text, colour, edgeColour);
}

int TwinVideo::DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                                  int edgeColour, TextDirection vertical) {
    second.DrawStringWithFont(x, y, text, colour, font, edgeColour, vertical);
    return first.DrawStringWithFont(x, y, text, colour, font, edgeColour, vertical);
}

int TwinVideo::TextWidth(const std::string &text, int font) {
    return first.TextWidth(text, font);
}

void TwinVideo::SetTextLanguage(Language language) {
    first.SetTextLanguage(language);
    second.SetTextLanguage(language);
}

std::vector<ReplayCommand> ReplayScriptNamed(const std::string &name) {
    // An unreadable file reads as empty text, and the parse's verdict decides whether the current
    // test fails.
    std::ifstream in(fs::path(MIRELOCK_SOURCE_ROOT) / "replays" / (name + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ReplayCommand> commands;
    std::string error;
    EXPECT_TRUE(ParseReplayScript(text.str(), commands, error)) << error;
    return commands;
}

std::vector<std::string> ReplayScriptNames() {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(fs::path(MIRELOCK_SOURCE_ROOT) / "replays")) {
        if (entry.path().extension() == ".txt") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Sorted so the list comes out in the same order on every run, whatever order the directory
    // gives.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReplayCaseName(const std::string &script, int scale) {
    std::string name = script;
    // For example "leave-and-return" at scale 3 gives "leave_and_return_x3".
    std::replace(name.begin(), name.end(), '-', '_');
    return name + "_x" + std::to_string(scale);
}

bool PlayOn(LinuxPlatform &backend, VideoPart &video, const std::vector<ReplayCommand> &commands,
            std::string &error) {
    // Only input, video, clock and random are replaced; the rest of the platform stays the
    // backend's own. The scripted input wraps the backend's input and is also the one the replay
    // drives.
    ScriptedInput input(backend.Parts().input);
    FixedClock clock;
    FixedRandom dice;
    RewiredPlatform platform(backend,
                             {.input = &input, .video = &video, .clock = &clock, .random = &dice});
    GAME game(platform, "resource/image", "resource/music", "resource/config");
    BuildScenes(game);
    Replay replay(game, input, platform);
    // The result and message come straight from the replay's run.
    return replay.Run(commands, error);
}

} // namespace mirelock
