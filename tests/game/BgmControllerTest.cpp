// The music controller's fade out, switch and fade in, as the sound backend hears them.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

using test::GameDriver;

// The calls the sound backend hears over the next frames.
std::vector<SoundCall> CallsOver(GameDriver &d, int frames) {
    const auto &all = d.Platform().audio.sounds;
    const std::size_t from = all.size();
    d.Frame(frames);
    return std::vector<SoundCall>(all.begin() + static_cast<long>(from), all.end());
}

// The volumes set on the track over the next frames.
std::vector<int> VolumesOver(GameDriver &d, int frames, const std::string &track) {
    std::vector<int> volumes;
    for (const SoundCall &call : CallsOver(d, frames)) {
        if (call.op == "volume" && call.path.find(track) != std::string::npos) {
            volumes.push_back(call.volume);
        }
    }
    return volumes;
}

// A fade's steps: how many there are, and the volume at some of them.
struct FadeStep {
    std::size_t step;
    int volume;
};
void ExpectFade(const std::vector<int> &volumes, std::size_t steps,
                std::initializer_list<FadeStep> expected) {
    ASSERT_EQ(volumes.size(), steps);
    for (const FadeStep &at : expected) {
        EXPECT_EQ(volumes[at.step], at.volume) << "step " << at.step;
    }
}

TEST(BgmController, FadesOutSwitchesAndFadesIn) {
    GameDriver d;
    d.Game().bgm->currentTrack = "babble";
    d.Game().RequestBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666);
    ExpectFade(VolumesOver(d, 30, "babble"), 30u, {{0, 246}, {1, 238}, {2, 229}, {28, 8}, {29, 0}});

    const std::vector<SoundCall> calls = CallsOver(d, 1);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, "stop");
    EXPECT_NE(calls[0].path.find("babble"), std::string::npos);
    EXPECT_EQ(calls[1].op, "loop");
    EXPECT_EQ(calls[1].milliseconds, 25666);
    EXPECT_EQ(calls[2].op, "play");
    EXPECT_EQ(calls[2].playType, PlayType::Looped);
    EXPECT_EQ(calls[2].fromTop, PlayStart::Resume);
    EXPECT_EQ(calls[3].op, "volume");
    EXPECT_EQ(calls[3].volume, 0);
    EXPECT_EQ(d.Game().bgm->currentTrack, "qiv_ken");

    ExpectFade(VolumesOver(d, 31, "qiv_ken"), 30u, {{0, 8}, {1, 17}, {2, 25}, {29, 255}});
    EXPECT_EQ(d.Game().bgm->fadingIn, 0); // idle again from the 61st step
}

TEST(BgmController, PlaysOnceWithoutLoopAndSilenceIsAValidTrack) {
    GameDriver d;
    d.Game().RequestBgm("qiv_op", PlayStart::FromTop, PlayType::Once, 0);
    d.Frame(31);
    const SoundCall &play = d.Platform().audio.sounds[d.Platform().audio.sounds.size() - 2];
    EXPECT_EQ(play.op, "play");
    EXPECT_EQ(play.playType, PlayType::Once);

    d.Frame(31);
    d.Game().RequestBgm("", PlayStart::FromTop, PlayType::Looped, 0);
    // Only qiv_op is touched: every call on the empty name does nothing at all.
    for (const SoundCall &call : CallsOver(d, 62)) {
        EXPECT_NE(call.path.find("qiv_op"), std::string::npos) << call.op;
    }
    EXPECT_EQ(d.Game().bgm->currentTrack, "");
}

TEST(BgmController, ASecondRequestDuringAFadeReplacesTheFirst) {
    GameDriver d;
    d.Game().RequestBgm("qiv_op", PlayStart::FromTop, PlayType::Looped, 0);
    d.Frame(20);
    d.Game().RequestBgm("hashi_qiv", PlayStart::FromTop, PlayType::Looped, 0);
    for (const SoundCall &call : CallsOver(d, 70)) {
        EXPECT_EQ(call.path.find("qiv_op.ogg"), std::string::npos) << "qiv_op was " << call.op;
    }
    EXPECT_EQ(d.Game().bgm->currentTrack, "hashi_qiv");

    // During a fade-in, a new request fades the new track out from 246.
    d.Game().RequestBgm("babble", PlayStart::FromTop, PlayType::Looped, 0);
    d.Frame(31 + 10);
    d.Game().RequestBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 15360);
    EXPECT_EQ(VolumesOver(d, 1, "babble"), std::vector<int>{246});
}

} // namespace
} // namespace mirelock
