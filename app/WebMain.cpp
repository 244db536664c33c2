// The game's entry in a web page. The page calls it once the player has clicked or tapped to
// start (browsers let a page make sound only after a gesture).
//
// Without --replay it plays, in the language --language names (Japanese by default) and the look
// --look names (sharp by default): the browser calls back once per animation frame, and each call
// runs as many game frames as a 60 Hz clock says are due (none, one, or a few to catch up; only
// the last of them is drawn), so the game keeps its pace on 60, 120 or 144 Hz displays alike.
// After a long stop (a hidden tab) the clock starts again instead of racing through the missed
// frames.
//
// With "--replay NAME" it runs the recorded play /replays/NAME.txt on this backend as fast as
// it goes and hands the log of milestones to the page, which compares it with the desktop's.
//
// The page learns what it shows through Module.onGameState(scene, skill, frames) whenever the
// scene or the skill changes, Module.onFrameScale(k) whenever the canvas and the look call for
// another frame scale (the finer pictures to fetch), and Module.onGameEnded() once the game has
// closed itself; the player's choices of language and look through Module.onLanguageChosen(code)
// and Module.onLookChanged(name). It sizes the canvas through mirelock_fit_canvas and tells of
// the finer pictures it has written through mirelock_finer_pictures_arrived.

#include "app/FrameLoop.h"
#include "game/GAME.h"
#include "platform/Look.h"
#include "platform/RewiredPlatform.h"
#include "platform/fake/ScriptedInput.h"
#include "platform/web/WebPlatform.h"
#include "scenes/SceneTable.h"
#include "system/Language.h"
#include "tools/replay/Replay.h"
#include "tools/replay/ReplayScript.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// More frames due than this at once means the page was stopped (a hidden tab): start the clock
// again. Shorter holdups are caught up, so the logo keeps its 183 frames of the clock: the first
// frames, while the start-up's decoding runs and a canvas of the screen's pixels is first
// filled, can take a few hundred milliseconds on a slow machine. Catching up is cheap: only
// the last frame due is drawn.
constexpr long long kMaxCatchUp = 30;

// clang-format off
EM_JS(void, TellGameState, (int scene, int skill, int frames), {
    if (Module.onGameState) {
        Module.onGameState(scene, skill, frames);
    }
});
// clang-format on

// clang-format off
EM_JS(void, TellFrameScale, (int scale), {
    if (Module.onFrameScale) {
        Module.onFrameScale(scale);
    }
});
// clang-format on

// clang-format off
EM_JS(void, TellGameEnded, (), {
    if (Module.onGameEnded) {
        Module.onGameEnded();
    }
});
// clang-format on

// clang-format off
EM_JS(void, TellStartFailed, (), {
    if (Module.onStartFailed) {
        Module.onStartFailed();
    }
});
// clang-format on

// clang-format off
EM_JS(void, TellReplayDone, (int ok, const char *log, const char *error), {
    if (Module.onReplayDone) {
        Module.onReplayDone(ok != 0, UTF8ToString(log), UTF8ToString(error));
    }
});
// clang-format on

// clang-format off
EM_JS(void, TellLanguageChosen, (const char *code), {
    if (Module.onLanguageChosen) {
        Module.onLanguageChosen(UTF8ToString(code));
    }
});
// clang-format on

// clang-format off
EM_JS(void, TellLookChanged, (const char *name), {
    if (Module.onLookChanged) {
        Module.onLookChanged(UTF8ToString(name));
    }
});
// clang-format on

struct Session {
    mirelock::WebPlatform platform;
    mirelock::GAME *game = nullptr;
    double epoch = 0.0;
    long long framesRun = 0;
    int scene = -1;
    int skill = -1;
    int frameScale = 0;
};

Session &TheSession() {
    static Session session; // lives as long as the page
    return session;
}

void End(Session &session) {
    emscripten_cancel_main_loop();
    session.platform.Shutdown();
    TellGameEnded();
}

void Tick() {
    Session &session = TheSession();
    if (const int k = session.platform.FitFrameScale(); k != session.frameScale) {
        session.frameScale = k;
        TellFrameScale(k);
    }
    const double now = emscripten_get_now();
    long long due = static_cast<long long>(std::floor((now - session.epoch) / kFrameMs)) + 1 -
                    session.framesRun;
    if (due > kMaxCatchUp) {
        session.epoch = now - session.framesRun * kFrameMs;
        due = 1;
    }
    for (long long i = 0; i < due; ++i) {
        if (session.game->quit || session.platform.PumpMessages()) {
            End(session);
            return;
        }
        if (i + 1 < due) {
            session.platform.DropNextFrame(); // only the last is seen
        }
        mirelock::RunOneFrame(*session.game);
        ++session.framesRun;
        if (session.game->CurrentScene() != session.scene ||
            session.game->currentSkill != session.skill) {
            session.scene = session.game->CurrentScene();
            session.skill = session.game->currentSkill;
            TellGameState(session.scene, session.skill, static_cast<int>(session.framesRun));
        }
    }
}

int Play(mirelock::Language language, mirelock::Look look) {
    Session &session = TheSession();
    // The C key's switch: the page keeps the look in the browser's storage.
    const auto lookChanged = [](mirelock::Look changed) {
        TellLookChanged(mirelock::LookName(changed));
    };
    if (session.platform.Start({.look = look, .lookChanged = lookChanged}) != 0) {
        TellStartFailed();
        return 1;
    }
    session.game = new mirelock::GAME(session.platform, "resource/image", "resource/music",
                                      "resource/config", language);
    mirelock::BuildScenes(*session.game);
    // The title's switch: the page keeps the choice in the browser's storage.
    session.game->languageChosen = [](mirelock::Language chosen) {
        TellLanguageChosen(std::string(mirelock::LanguageCode(chosen)).c_str());
    };
    session.epoch = emscripten_get_now();
    if (session.platform.PumpMessages()) {
        End(session);
        return 0;
    }
    emscripten_set_main_loop(Tick, 0, 1);
    return 0;
}

int RunReplay(const std::string &name, mirelock::Language language, mirelock::Look look) {
    std::string error;
    std::string log;
    bool ok = false;
    std::ifstream in("/replays/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<mirelock::ReplayCommand> commands;
    mirelock::WebPlatform platform;
    if (!in) {
        error = "no recorded play named " + name;
    } else if (!mirelock::ParseReplayScript(text.str(), commands, error)) {
    } else if (platform.Start({.look = look}) != 0) {
        error = "cannot start the backend";
    } else {
        // The script plays the player; the page's own input still pumps the canvas's events.
        mirelock::ScriptedInput input(platform.Parts().input);
        mirelock::RewiredPlatform rewired(platform, {.input = &input});
        mirelock::GAME game(rewired, "resource/image", "resource/music", "resource/config",
                            language);
        mirelock::BuildScenes(game);
        mirelock::Replay replay(game, input, rewired);
        ok = replay.Run(commands, error);
        for (const std::string &line : replay.Log()) {
            log += line + "\n";
        }
        if (!ok) {
            error += " (frame " + std::to_string(replay.Frames()) + ")";
        }
    }
    platform.Shutdown();
    TellReplayDone(ok ? 1 : 0, log.c_str(), error.c_str());
    return ok ? 0 : 1;
}

} // namespace

// For the browser tests: the width of text (UTF-8) in the game's main face at a size, weight and
// font type (the arguments of the game's fonts), as the game measures its texts; -1 before the
// game has started.
extern "C" EMSCRIPTEN_KEEPALIVE int mirelock_text_width(int size, int thickness, int fontType,
                                                        const char *text) {
    Session &session = TheSession();
    if (!session.game) {
        return -1;
    }
    static std::map<std::tuple<int, int, int>, int> fonts; // one handle for each kind asked for
    int &font = fonts[{size, thickness, fontType}];
    if (font == 0) {
        font = session.platform.CreateFont("メイリオ", size, thickness, fontType, -1, -1,
                                           mirelock::FontStyle::Upright, -1);
    }
    return session.platform.TextWidth(text, font);
}

// The canvas's pixels, as the page has sized its box on the device (see WebPlatform::FitCanvas).
extern "C" EMSCRIPTEN_KEEPALIVE void mirelock_fit_canvas(int width, int height) {
    TheSession().platform.FitCanvas(width, height);
}

// The page has written the pictures for frames drawn at `scale` into the game's folders.
extern "C" EMSCRIPTEN_KEEPALIVE void mirelock_finer_pictures_arrived(int scale) {
    TheSession().platform.FinerPicturesArrived(scale);
}

// Game frames run so far, for the page's benchmark (frames per second on the page).
extern "C" EMSCRIPTEN_KEEPALIVE int mirelock_frames_run() {
    return static_cast<int>(TheSession().framesRun);
}

// The page passes --language ja|en|zh_CN|es (its choice from ?lang=, the browser's storage or
// the browser's languages), --look sharp|classic (from ?look= or the browser's storage) and, for
// a recorded play, --replay NAME.
int main(int argc, char **argv) {
    std::string replay;
    mirelock::Language language = mirelock::Language::Japanese;
    mirelock::Look look = mirelock::Look::Sharp;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--replay") {
            replay = argv[i + 1];
        } else if (option == "--language") {
            language = mirelock::ParseLanguage(argv[i + 1]).value_or(language);
        } else if (option == "--look") {
            look = mirelock::ParseLook(argv[i + 1]).value_or(look);
        }
    }
    if (!replay.empty()) {
        return RunReplay(replay, language, look);
    }
    return Play(language, look);
}
