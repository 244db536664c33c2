#include "game/ReadingTime.h"

#include "game/TextWrap.h"
#include "system/Cp932Width.h"

namespace mirelock {

int CharacterCount(const std::string &text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterAt(text, at).bytes) {
        ++count;
    }
    return count;
}

int ReadingFrames(const std::string &text) {
    if (text.find_first_not_of(' ') == std::string::npos) {
        return 0;
    }
    const int perSecond =
        IsLatinText(text) ? ReadingRate::kLatinPerSecond : ReadingRate::kJapanesePerSecond;
    // Rounded up: a reader never gets less than the rate allows.
    return ReadingRate::kLeadFrames + (CharacterCount(text) * 60 + perSecond - 1) / perSecond;
}

const char *MessagePaceName(MessagePace pace) {
    return pace == MessagePace::Original ? "original" : "reading";
}

} // namespace mirelock
