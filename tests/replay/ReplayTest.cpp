// Whole plays from the replays/ folder, run on the game's real resources through the recording
// backend: the log of every milestone (scene changes, skills, keys, memos, life, the end) must
// match the play's recorded log frame for frame, in every language the game speaks.
//
// Where the game moves on by itself it waits for the message on screen to be read, and that
// takes as long as the language's text needs: NAME.log is the Japanese play, NAME.en.log,
// NAME.zh_CN.log and NAME.es.log the English, Chinese and Spanish ones (the same path through
// the game, only the message times differ). With the original message times every language
// plays alike, frame for frame as the game always did: NAME.original.log.

#include "tools/replay/Replay.h"
#include "game/GAME.h"
#include "platform/fake/FakePlatform.h"
#include "scenes/SceneTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace mirelock {

// The language in a test's name as its code.
void PrintTo(Language language, std::ostream *out) {
    *out << LanguageCode(language);
}

namespace {

std::string ReadText(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The recorded plays, each with its logs in replays/.
constexpr const char *kPlays[] = {"true-end", "clear-end", "game-over", "size-tiger-first",
                                  "leave-and-return"};

// Runs a script and returns its log, one line per milestone.
std::string Play(const std::string &script, Language language, MessagePace pace) {
    std::vector<ReplayCommand> commands;
    std::string error;
    EXPECT_TRUE(ParseReplayScript(
        ReadText(std::string(MIRELOCK_SOURCE_ROOT) + "/replays/" + script + ".txt"), commands,
        error))
        << error;
    FakePlatform backend(MIRELOCK_RESOURCE_ROOT);
    GAME game(backend, "resource/image", "resource/music", "resource/config", language);
    BuildScenes(game);
    game.SetMessagePace(pace);
    Replay replay(game, backend.input, backend);
    EXPECT_TRUE(replay.Run(commands, error)) << script << ": " << error;
    std::string log;
    for (const std::string &line : replay.Log()) {
        log += line + "\n";
    }
    return log;
}

// The recorded log a play must give.
std::string LogName(const std::string &script, Language language, MessagePace pace) {
    if (pace == MessagePace::Original) {
        return script + ".original.log";
    }
    return language == Language::Japanese
               ? script + ".log"
               : script + "." + std::string(LanguageCode(language)) + ".log";
}

class ReplayTest
    : public ::testing::TestWithParam<std::tuple<const char *, Language, MessagePace>> {};

TEST_P(ReplayTest, MilestonesMatchTheRecordedPlay) {
    const auto [name, language, pace] = GetParam();
    const std::string log = LogName(name, language, pace);
    const std::string expected = ReadText(std::string(MIRELOCK_SOURCE_ROOT) + "/replays/" + log);
    ASSERT_FALSE(expected.empty()) << "no recorded log " << log;
    EXPECT_EQ(Play(name, language, pace), expected) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Plays, ReplayTest,
    ::testing::Combine(::testing::ValuesIn(kPlays), ::testing::ValuesIn(kLanguages),
                       ::testing::Values(MessagePace::Reading, MessagePace::Original)),
    [](const auto &info) {
        std::string name = std::get<0>(info.param);
        for (char &c : name) {
            c = c == '-' ? '_' : c;
        }
        return name + "_" + std::string(LanguageCode(std::get<1>(info.param))) + "_" +
               MessagePaceName(std::get<2>(info.param));
    });

// The plays' recorded logs in every language hold the same milestones in the same order: a
// language changes how long its messages stay, never the path through the game.
TEST(ReplayLanguages, EveryLanguageTakesTheSamePathOnlyAtItsOwnPace) {
    const auto events = [](const std::string &log) {
        std::string path;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            path += line.substr(line.find(' ') + 1) + "\n"; // without the frame
        }
        return path;
    };
    for (const char *script : kPlays) {
        const std::string japanese =
            ReadText(std::string(MIRELOCK_SOURCE_ROOT) + "/replays/" +
                     LogName(script, Language::Japanese, MessagePace::Reading));
        ASSERT_FALSE(japanese.empty()) << script;
        for (const Language language : kLanguages) {
            const std::string log = LogName(script, language, MessagePace::Reading);
            const std::string recorded =
                ReadText(std::string(MIRELOCK_SOURCE_ROOT) + "/replays/" + log);
            EXPECT_EQ(events(recorded), events(japanese)) << log;
        }
    }
}

// The endings themselves, read from the logs: the verdict's scene and the program's own end.
TEST(ReplayEndings, EveryEndingIsReachedAndTheProgramEnds) {
    const std::pair<const char *, const char *> endings[] = {
        {"true-end", " scene 15\n"}, {"clear-end", " scene 14\n"}, {"game-over", " scene 13\n"}};
    for (const auto &[script, verdict] : endings) {
        std::string log =
            ReadText(std::string(MIRELOCK_SOURCE_ROOT) + "/replays/" + script + ".log");
        ASSERT_FALSE(log.empty()) << script;
        EXPECT_NE(log.find(verdict), std::string::npos) << script;
        EXPECT_NE(log.find(" scene 16\n"), std::string::npos) << script;
        EXPECT_NE(log.find(" scene 17\n"), std::string::npos) << script;
        EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1).find(" end\n") !=
                      std::string::npos,
                  true)
            << script;
    }
}

} // namespace
} // namespace mirelock
