#pragma once

// Turns the face names the game asks for into font files installed on this machine, through
// fontconfig. The game names Windows faces ("メイリオ", "MS 明朝", "consolas"); what matters is
// their kind: a Japanese sans-serif, a Japanese serif, a monospace. The Japanese kinds must
// really have kana, or every message would be drawn as empty boxes. On a machine with no Japanese
// font at all, a Latin one still draws what it can ("start", "exit"), and the game says once, on
// stderr, which font it needs and where to get it. The Chinese texts ask for a face with
// simplified characters (fontconfig's zh-cn coverage); where there is none they are drawn with the
// Japanese face, and the game says once which font it needs.

#include "platform/sdl/FontSource.h"

#include <map>
#include <string>
#include <tuple>

namespace mirelock {

class FontLocator final : public FontSource {
public:
    FontLocator();

    // The best installed font of that kind; remembered, so each kind is looked up once.
    FontFile Locate(FaceKind kind, Language language, bool bold, bool italic) override;

    // The lines said (once each) when no Japanese or no Simplified Chinese font is installed.
    static const char *const kMissingJapaneseFont;
    static const char *const kMissingChineseFont;

private:
    enum class Coverage {
        Kana,       // the face must have kana (the Japanese kinds)
        Simplified, // the face must have simplified Chinese characters
        Latin,      // Latin letters are enough
    };
    FontFile Query(FaceKind kind, Script script, bool bold, bool italic, Coverage coverage) const;
    // Says the line on stderr, once.
    void Tell(bool &told, const char *line);

    bool ready = false;
    bool toldMissingJapanese = false;
    bool toldMissingChinese = false;
    std::map<std::tuple<FaceKind, Script, bool, bool>, FontFile> found;
};

} // namespace mirelock
