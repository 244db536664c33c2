#include "platform/web/WebPlatform.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

// Hands a finished file of the page's file system to the player as a download, then drops it
// (the page's files live in memory).
// clang-format off
EM_JS(void, OfferDownload, (const char *path, const char *name), {
    const file = UTF8ToString(path);
    const download = UTF8ToString(name);
    try {
        const blob = new Blob([FS.readFile(file)], {type: 'image/png'});
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = download;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
        FS.unlink(file);
        if (Module.onDownload) {
            Module.onDownload(download);
        }
    } catch (error) {
        console.error('screenshot: ' + error);
    }
});
// clang-format on

// clang-format off
EM_JS(void, ShowOnConsole, (const char *path, const char *text),
      { console.log(UTF8ToString(path) + ':\n' + UTF8ToString(text)); });

} // namespace

namespace mirelock {

int WebPlatform::Start() {
    // The page scales the canvas; more canvas pixels than picture pixels would only cost time.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
    // The canvas holds the picture once (the desktop would pick the multiple that suits the
    // screen).
    if (SdlPlatform::Start({.scale = 1}) != 0) {
        return -1;
    }
    // A screen smaller than the picture would still shrink it: the page's only window (it
    // always has the focus) gets the picture's size all the same.
    if (SDL_Window *window = SDL_GetKeyboardFocus()) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        int pictureWidth = 0;
        int pictureHeight = 0;
        ClientSize(pictureWidth, pictureHeight);
        if (width != pictureWidth || height != pictureHeight) {
            SDL_SetWindowSize(window, pictureWidth, pictureHeight);
        }
    }
    return 0;
}

bool WebPlatform::WriteFile(const std::string &path, const std::string &bytes) {
    const bool written = SdlPlatform::WriteFile(path, bytes);
    ShowOnConsole(path.c_str(), converter.ToUtf8(bytes).c_str());
    return written;
}

int WebPlatform::SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName) {
    const int result = SdlPlatform::SaveScreenPng(x1, y1, x2, y2, fileName);
    if (result == 0) {
        const std::size_t slash = fileName.find_last_of('/');
        const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
        OfferDownload(fileName.c_str(), name.c_str());
    }
    return result;
}

} // namespace mirelock
