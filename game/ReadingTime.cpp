/*
 * Counts a text's UTF-8 characters, picks a rate by language and script, and turns both into
 * frames with a fixed lead.
 */
#include "game/ReadingTime.h"

#include "game/TextWrap.h"
#include "system/Cp932Width.h"

namespace mirelock {

int CharacterCount(const std::string &text) {
    int count = 0;
    // Steps by each character's byte length, so a multi-byte character counts once.
    for (std::size_t at = 0; at < text.size(); at += CharacterAt(text, at).bytes) {
        ++count;
    }
    return count;
}

namespace {

// Characters a second a reader of language takes in text.
int ReadingRateOf(const std::string &text, Language language) {
    switch (language) {
    case Language::English:
    case Language::Spanish:
        return ReadingRate::kLatinPerSecond;
    case Language::SimplifiedChinese:
        return IsLatinText(text) ? ReadingRate::kLatinPerSecond : ReadingRate::kChinesePerSecond;
    case Language::Japanese:
        break;
    }
    // Japanese, and any value the switch does not list, reads at the Japanese rate unless the text
    // is all Latin.
    return IsLatinText(text) ? ReadingRate::kLatinPerSecond : ReadingRate::kJapanesePerSecond;
}

} // namespace

int ReadingFrames(const std::string &text, Language language) {
    if (text.find_first_not_of(' ') == std::string::npos) {
        return 0;
    }
    // For example, 20 Japanese characters give 30 + (1200 + 7) / 8 = 30 + 150 = 180 frames.
    const int perSecond = ReadingRateOf(text, language);
    // Rounded up: a reader never gets less than the rate allows.
    return ReadingRate::kLeadFrames + (CharacterCount(text) * 60 + perSecond - 1) / perSecond;
}

const char *MessagePaceName(MessagePace pace) {
    return pace == MessagePace::Original ? "original" : "reading";
}

} // namespace mirelock
