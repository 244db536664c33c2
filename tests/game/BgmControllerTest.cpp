// The music controller's fade out, switch and fade in, as the sound backend hears them.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

using test::GameDriver;

std::vector<SoundCall> CallsSince(GameDriver &d, std::size_t from) {
    const auto &all = d.Platform().audio.sounds;
    return std::vector<SoundCall>(all.begin() + static_cast<long>(from), all.end());
}

std::vector<int> Volumes(const std::vector<SoundCall> &calls, const std::string &track) {
    std::vector<int> volumes;
    for (const SoundCall &call : calls) {
        if (call.op == "volume" && call.path.find(track) != std::string::npos) {
            volumes.push_back(call.volume);
        }
    }
    return volumes;
}

TEST(BgmController, FadesOutSwitchesAndFadesIn) {
    GameDriver d;
    d.Game().bgm->currentTrack = "babble";
    std::size_t start = d.Platform().audio.sounds.size();
    d.Game().RequestBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666);
    d.Frame(30);
    std::vector<int> out = Volumes(CallsSince(d, start), "babble");
    ASSERT_EQ(out.size(), 30u);
    EXPECT_EQ(out[0], 246);
    EXPECT_EQ(out[1], 238);
    EXPECT_EQ(out[2], 229);
    EXPECT_EQ(out[28], 8);
    EXPECT_EQ(out[29], 0);

    std::size_t switchAt = d.Platform().audio.sounds.size();
    d.Frame();
    std::vector<SoundCall> calls = CallsSince(d, switchAt);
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

    std::size_t fadeInAt = d.Platform().audio.sounds.size();
    d.Frame(31);
    std::vector<int> in = Volumes(CallsSince(d, fadeInAt), "qiv_ken");
    ASSERT_EQ(in.size(), 30u);
    EXPECT_EQ(in[0], 8);
    EXPECT_EQ(in[1], 17);
    EXPECT_EQ(in[2], 25);
    EXPECT_EQ(in[29], 255);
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
    std::size_t start = d.Platform().audio.sounds.size();
    d.Frame(62);
    // Only qiv_op is touched: every call on the empty name does nothing at all.
    for (const SoundCall &call : CallsSince(d, start)) {
        EXPECT_NE(call.path.find("qiv_op"), std::string::npos) << call.op;
    }
    EXPECT_EQ(d.Game().bgm->currentTrack, "");
}

TEST(BgmController, ASecondRequestDuringAFadeReplacesTheFirst) {
    GameDriver d;
    d.Game().RequestBgm("qiv_op", PlayStart::FromTop, PlayType::Looped, 0);
    d.Frame(20);
    d.Game().RequestBgm("hashi_qiv", PlayStart::FromTop, PlayType::Looped, 0);
    std::size_t start = d.Platform().audio.sounds.size();
    d.Frame(70);
    for (const SoundCall &call : CallsSince(d, start)) {
        EXPECT_EQ(call.path.find("qiv_op.ogg"), std::string::npos) << "qiv_op was " << call.op;
    }
    EXPECT_EQ(d.Game().bgm->currentTrack, "hashi_qiv");

    // During a fade-in, a new request fades the new track out from 246.
    d.Game().RequestBgm("babble", PlayStart::FromTop, PlayType::Looped, 0);
    d.Frame(31 + 10);
    d.Game().RequestBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 15360);
    std::size_t again = d.Platform().audio.sounds.size();
    d.Frame();
    EXPECT_EQ(Volumes(CallsSince(d, again), "babble"), std::vector<int>{246});
}

} // namespace
} // namespace mirelock
