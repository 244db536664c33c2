#include "platform/web/WebPlatform.h"

#include "platform/sdl/DecodedAudio.h"
#include "platform/sdl/FrameScale.h"
#include "platform/sdl/ImageStore.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/web/FrameGapQueue.h"
#include "platform/web/SlicedWebpDecoder.h"
#include "platform/web/WebAlOutput.h"
#include "system/Cp932Codec.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace mirelock {

namespace {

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

// The page draws with SDL's software renderer: its window keeps its pixels between frames, so
// only the parts of the picture that changed are copied into them, and the page's timings were
// measured so. The page's SDL also has a WebGL renderer (opengles2), which has not been measured
// against it: the page does not try it until it has.
WebPlatform::WebPlatform()
    : stack({.fonts = fonts,
             .pacing = pacing,
             .files = files,
             .redraw = Redraw::OnlyChanges,
             .queues = [] { return std::make_unique<FrameGapQueue>(); },
             .pictureDecoders = [](const std::string &path) -> std::unique_ptr<PictureDecoder> {
                 return std::make_unique<SlicedWebpDecoder>(path);
             },
             .soundOutput = [] { return std::make_unique<WebAlOutput>(); },
             .gpuProbe = [] { return false; }}) {
    Assemble({&files, &nullInput, &nullVideo, &nullAudio, &clock, &dice});
}

WebPlatform::~WebPlatform() {
    Shutdown();
}

int WebPlatform::Start(StartOptions options) {
    if (stack.Video()) {
        return 0;
    }
    // The window's size is the canvas's pixels (FitCanvas), so SDL's own high-DPI handling
    // stays off: it would size the canvas by the window times the device's pixel ratio while
    // its software renderer still draws only the window's size of it.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "MIRELOCK");
    if (!stack.StartSdl()) {
        std::fprintf(stderr, "MIRELOCK cannot start SDL: %s\n", SDL_GetError());
        return -1;
    }
    OfferScreenshotsAsDownloads();
    // The canvas starts at the picture's own size until the page fits it (a screen smaller than
    // the picture would otherwise shrink it), and may be made as small as the page's box is.
    const auto pictureSized = [](SdlWindow &window) {
        SDL_SetWindowMinimumSize(window.Window(), 1, 1);
        SDL_SetWindowSize(window.Window(), Letterbox::kWidth, Letterbox::kHeight);
    };
    options.scale = 1;
    options.fullscreen = false;
    if (!stack.Open(std::move(options), pictureSized)) {
        Shutdown();
        return -1;
    }
    Assemble({nullptr, stack.Input(), stack.Video(), stack.Audio(), nullptr, nullptr});
    return 0;
}

void WebPlatform::Shutdown() {
    Assemble({nullptr, &nullInput, &nullVideo, &nullAudio, nullptr, nullptr});
    stack.Close();
}

void WebPlatform::FitCanvas(int width, int height) {
    SdlWindow *window = stack.Window();
    if (!window || width <= 0 || height <= 0) {
        return;
    }
    FrameScale::CapOutput(width, height);
    int shownWidth = 0;
    int shownHeight = 0;
    SDL_GetWindowSize(window->Window(), &shownWidth, &shownHeight);
    if (width != shownWidth || height != shownHeight) {
        SDL_SetWindowSize(window->Window(), width, height);
    }
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(window->Window());
    SDL_PushEvent(&exposed);
}

void WebPlatform::DropNextFrame() {
    if (stack.Video()) {
        stack.Video()->DropNextFrame();
    }
}

int WebPlatform::FitFrameScale() {
    SdlVideo *video = stack.Video();
    if (!video) {
        return 1;
    }
    const int wanted = video->WantedScale();
    // The finest scale here at most the wanted one (1 is always here).
    video->SetScaleLimit(*std::prev(scalesHere.upper_bound(wanted)));
    return wanted;
}

void WebPlatform::FinerPicturesArrived(int k) {
    scalesHere.insert(k);
    if (stack.Images()) {
        stack.Images()->RetryFinerFiles();
    }
}

bool WebPlatform::WriteFile(const std::string &path, const std::string &bytes) {
    const bool written = ModularPlatform::WriteFile(path, bytes);
    ShowOnConsole(path.c_str(), Cp932ToUtf8(bytes).c_str()); // the report is stored in CP932
    return written;
}

void WebPlatform::FatalError(const std::string &message) {
    SDL_Window *shownOver = stack.Window() ? stack.Window()->Window() : nullptr;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "message", message.c_str(), shownOver);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    Shutdown();
    std::exit(1);
}

} // namespace mirelock
