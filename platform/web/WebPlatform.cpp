#include "platform/web/WebPlatform.h"

#include "platform/sdl/ImageStore.h"
#include "platform/sdl/OpenAlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/ShapeRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/web/FrameGapQueue.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

namespace mirelock {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS;

// A screenshot is written beside its name and renamed onto it when complete; the rename hands
// the finished file to the player as a download and drops it from the page's memory.
// clang-format off
EM_JS(void, OfferScreenshotsAsDownloads, (), {
    const rename = FS.rename;
    FS.rename = function(oldPath, newPath) {
        rename(oldPath, newPath);
        const name = newPath.split('/').pop();
        if (name.indexOf('SS_') !== 0 || name.slice(-4) !== '.png' || name.indexOf('.part') >= 0) {
            return;
        }
        setTimeout(function() {
            try {
                const blob = new Blob([FS.readFile(newPath)], {type: 'image/png'});
                const link = document.createElement('a');
                link.href = URL.createObjectURL(blob);
                link.download = name;
                document.body.appendChild(link);
                link.click();
                link.remove();
                setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
                FS.unlink(newPath);
                if (Module.onDownload) {
                    Module.onDownload(name);
                }
            } catch (error) {
                console.error('screenshot: ' + error);
            }
        }, 0);
    };
});

EM_JS(void, ShowOnConsole, (const char *path, const char *text), {
    console.log(UTF8ToString(path) + ':\n' + UTF8ToString(text));
});
// clang-format on

} // namespace

WebPlatform::WebPlatform() {
    Assemble({&files, &nullInput, &nullVideo, &nullAudio, &clock, &dice});
}

WebPlatform::~WebPlatform() {
    Shutdown();
}

int WebPlatform::Start() {
    if (started) {
        return 0;
    }
    // The page scales the canvas; more canvas pixels than picture pixels would only cost time.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "MIRELOCK");
    if (SDL_Init(kSubsystems) != 0) {
        std::fprintf(stderr, "MIRELOCK cannot start SDL: %s\n", SDL_GetError());
        return -1;
    }
    started = true; // from here on Shutdown releases whatever was opened
    if (TTF_Init() != 0) {
        Shutdown();
        return -1;
    }
    ttfStarted = true;
    IMG_Init(IMG_INIT_PNG);
    OfferScreenshotsAsDownloads();

    window = std::make_unique<SdlWindow>(pacing);
    // The canvas holds the picture once (the desktop picks the multiple that suits the screen).
    if (!window->Open({.scale = 1})) {
        std::fprintf(stderr, "MIRELOCK cannot open its canvas: %s\n", SDL_GetError());
        Shutdown();
        return -1;
    }
    // A screen smaller than the picture would still shrink it: the canvas gets the picture's
    // size all the same.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window->Window(), &width, &height);
    if (width != 640 || height != 480) {
        SDL_SetWindowSize(window->Window(), 640, 480);
    }
    SDL_Renderer *renderer = window->Renderer();
    images = std::make_unique<ImageStore>(renderer, std::make_unique<FrameGapQueue>());
    shapes = std::make_unique<ShapeRenderer>(renderer);
    texts = std::make_unique<TextRenderer>(renderer, converter, fonts);
    video = std::make_unique<SdlVideo>(
        SdlVideo::Tools{*window, *images, *shapes, *texts, pacing, files}, Redraw::OnlyChanges);
    if (!video->Open()) {
        Shutdown();
        return -1;
    }
    audio = std::make_unique<OpenAlAudio>(files, std::make_unique<FrameGapQueue>());
    input = std::make_unique<SdlInput>(
        *window, SdlInput::Hooks{.muteToggled = [this] { audio->SetMuted(!audio->Muted()); },
                                 .paused = [this](bool paused) { audio->Pause(paused); }});
    Assemble({nullptr, input.get(), video.get(), audio.get(), nullptr, nullptr});
    return 0;
}

void WebPlatform::Shutdown() {
    Assemble({nullptr, &nullInput, &nullVideo, &nullAudio, nullptr, nullptr});
    // Everything that holds textures goes before the renderer.
    input.reset();
    audio.reset();
    video.reset();
    texts.reset();
    shapes.reset();
    images.reset();
    window.reset();
    if (ttfStarted) {
        TTF_Quit();
        ttfStarted = false;
    }
    if (started) {
        SDL_QuitSubSystem(kSubsystems);
        if (SDL_WasInit(0) == 0) {
            IMG_Quit();
            SDL_Quit();
        }
        started = false;
    }
}

bool WebPlatform::WriteFile(const std::string &path, const std::string &bytes) {
    const bool written = ModularPlatform::WriteFile(path, bytes);
    ShowOnConsole(path.c_str(), converter.ToUtf8(bytes).c_str());
    return written;
}

void WebPlatform::FatalError(const std::string &message) {
    const std::string text = converter.ToUtf8(message);
    SDL_Window *shownOver = window ? window->Window() : nullptr;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "message", text.c_str(), shownOver);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    Shutdown();
    std::exit(1);
}

} // namespace mirelock
