// Every text the game shows has an entry in each catalogue, and every entry is a text the game
// still shows. The texts are found as xgettext would find them: the string literals of the game's
// sources that hold Japanese, and those without Japanese marked DrawnText(...) (literals written
// side by side are one text).

#include "support/PoFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace mirelock {
namespace {

namespace fs = std::filesystem;

// Japanese literals that are not shown texts: a font face, the languages' own names on the
// title's choice (each stays in its own language, whatever the game's), the sound load report, a
// file other programs read, which stays as it is, and the Japanese line-breaking rules'
// punctuation.
const std::set<std::string> kNotShown = {"メイリオ", "English", "日本語", "简体中文", "Español"};
const char *const kUntranslatedFiles[] = {"system/SoundRegistry.cpp", "game/TextWrap.cpp"};

bool HasJapanese(const std::string &text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

struct Literal {
    std::string text;
    bool marked = false; // the argument of DrawnText(...)

    bool operator==(const Literal &) const = default;
};

// The string literals of a C++ source (escapes kept as written, as the .po keys write them),
// with adjacent literals joined; comments and character literals skipped.
std::vector<Literal> Literals(const std::string &source) {
    constexpr std::string_view kMark = "DrawnText(";
    std::vector<Literal> found;
    std::string current;
    bool open = false;
    bool marked = false;
    const auto close = [&] {
        if (open) {
            found.push_back({current, marked});
        }
        current.clear();
        open = false;
    };
    for (std::size_t i = 0; i < source.size();) {
        if (source.compare(i, 2, "//") == 0) {
            i = std::min(source.find('\n', i), source.size());
        } else if (source.compare(i, 2, "/*") == 0) {
            i = std::min(source.find("*/", i), source.size()) + 2;
        } else if (source[i] == '\'' || source[i] == '"') {
            const char quote = source[i];
            std::size_t end = i + 1;
            while (end < source.size() && source[end] != quote) {
                end += source[end] == '\\' ? 2 : 1;
            }
            if (quote == '"') {
                if (!open) {
                    const std::size_t before = source.find_last_not_of(" \t\n", i - 1);
                    marked = before != std::string::npos && before + 1 >= kMark.size() &&
                             source.compare(before + 1 - kMark.size(), kMark.size(), kMark) == 0;
                }
                current += source.substr(i + 1, end - i - 1);
                open = true;
            } else {
                close();
            }
            i = end + 1;
        } else {
            if (!std::isspace(static_cast<unsigned char>(source[i]))) {
                close();
            }
            ++i;
        }
    }
    close();
    return found;
}

// The shown texts of the game's sources, each with the first file it appears in.
std::map<std::string, std::string> ShownTexts() {
    std::map<std::string, std::string> texts;
    for (const char *folder : {"app", "game", "rooms", "scenes", "system"}) {
        for (const auto &file : fs::directory_iterator(fs::path(MIRELOCK_SOURCE_ROOT) / folder)) {
            const std::string name = std::string(folder) + "/" + file.path().filename().string();
            if (std::find(std::begin(kUntranslatedFiles), std::end(kUntranslatedFiles), name) !=
                std::end(kUntranslatedFiles)) {
                continue;
            }
            std::ifstream in(file.path());
            std::stringstream source;
            source << in.rdbuf();
            for (const Literal &literal : Literals(source.str())) {
                if (literal.marked ||
                    (HasJapanese(literal.text) && !kNotShown.count(literal.text))) {
                    texts.emplace(literal.text, name);
                }
            }
        }
    }
    return texts;
}

// The keys as the .po file writes them: a line feed as the escape the sources use.
std::string AsWritten(std::string key) {
    std::string out;
    for (char c : key) {
        out += c == '\n' ? std::string("\\n") : c == '"' ? std::string("\\\"") : std::string(1, c);
    }
    return out;
}

TEST(CatalogueCoverage, TheLiteralReaderJoinsAdjacentTextsAndSkipsComments) {
    const std::string source = "f(\"一\" // \"二\"\n \"三\"); /* \"四\" */ g('\"', \"五\");"
                               " h(DrawnText( \"start\"), \"white\");";
    EXPECT_EQ(
        Literals(source),
        (std::vector<Literal>{{"一三", false}, {"五", false}, {"start", true}, {"white", false}}));
}

TEST(CatalogueCoverage, EveryShownTextHasAnEntryAndEveryEntryIsShown) {
    const std::map<std::string, std::string> shown = ShownTexts();
    ASSERT_GT(shown.size(), 50u) << "the sources' texts were not found";
    for (const auto &po : fs::directory_iterator(fs::path(MIRELOCK_SOURCE_ROOT) / "po")) {
        if (po.path().extension() != ".po") {
            continue;
        }
        std::set<std::string> keys;
        for (const PoEntry &entry : ReadPoFile(po.path().string())) {
            keys.insert(AsWritten(entry.key));
            if (!entry.plural.empty()) {
                keys.insert(AsWritten(entry.plural)); // the pair's plural is the game's text too
            }
            for (const std::string &text : entry.texts) {
                EXPECT_FALSE(text.empty())
                    << po.path().filename() << ": no translation for \"" << entry.key << "\"";
            }
        }
        for (const auto &[text, file] : shown) {
            EXPECT_TRUE(keys.count(text))
                << po.path().filename() << " has no entry for \"" << text << "\" (" << file << ")";
        }
        for (const std::string &key : keys) {
            EXPECT_TRUE(shown.count(key))
                << po.path().filename() << ": \"" << key << "\" is no longer shown by the game";
        }
    }
}

} // namespace
} // namespace mirelock
