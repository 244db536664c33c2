#include "platform/sdl/SdlPlatform.h"

#include "platform/sdl/Cp932Converter.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/ImageStore.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/OpenAlAudio.h"
#include "platform/sdl/ShapeRenderer.h"
#include "platform/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <malloc.h>

namespace mirelock {

namespace {

constexpr int kWidth = Letterbox::kWidth;
constexpr int kHeight = Letterbox::kHeight;
// Positions beyond this are far off the surface; clamping keeps sums with sizes from overflowing.
constexpr int kReach = 1 << 24;
// A scaled picture larger than this on either side would be many screens wide: not drawn.
constexpr double kMaxScaledSide = 16384.0;
constexpr double kPi = 3.14159265358979323846;
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS;

int Reach(int value) {
    return std::clamp(value, -kReach, kReach);
}

unsigned SeedOnce() {
    unsigned seed = static_cast<unsigned>(std::time(nullptr)) ^
                    static_cast<unsigned>(SDL_GetPerformanceCounter());
    try {
        std::random_device device;
        seed ^= device();
    } catch (...) {
        // No entropy source: the clock alone still gives a different game every run.
    }
    return seed;
}

} // namespace

SdlPlatform::SdlPlatform(FramePacing pacing)
    : pacing(pacing), dice(SeedOnce()), converter(std::make_unique<Cp932Converter>()) {}

SdlPlatform::~SdlPlatform() {
    Shutdown();
}

// ---- Window and frame ----------------------------------------------------------------------

int SdlPlatform::Start(StartOptions startOptions) {
    if (started) {
        return 0;
    }
    options = std::move(startOptions);
    // The frame loop keeps its own malloc arena, so it never waits on the decoding threads'
    // allocations; the decoding threads share one more, instead of one each.
    mallopt(M_ARENA_MAX, 2);
    // Pictures and sounds are large blocks decoded once and partly freed soon after (the
    // decoder's own copy of a picture); each goes to the system on its own, so the freed ones
    // leave no holes in the heap that the game can never give back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Alt+Tab away from full screen must not minimise the game, and the game keeps running
    // (music, fades) while another window has the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "MIRELOCK");
    if (SDL_Init(kSubsystems) != 0) {
        return -1;
    }
    started = true; // from here on Shutdown releases whatever was opened
    if (TTF_Init() != 0) {
        Shutdown();
        return -1;
    }
    ttfStarted = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); // decoders also load on demand: the result is advisory

    // The scale asked for, but never a window larger than the desktop can show whole.
    int scale = std::max(options.scale, 1);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const int fits = Letterbox::WindowScale(usable.w, usable.h);
        scale = options.scale > 0 ? std::min(options.scale, fits) : fits;
    }
    window =
        SDL_CreateWindow("MIRELOCK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
                         kHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window || !CreateRenderer()) {
        Shutdown();
        return -1;
    }
    SDL_SetWindowMinimumSize(window, kWidth / 2, kHeight / 2);
    if (options.fullscreen) {
        // The window keeps its size for when the player leaves full screen.
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // The game takes no typed text: without this an input method could swallow key presses.
    SDL_StopTextInput();

    pacer = std::make_unique<FramePacer>();
    idlePacer = std::make_unique<FramePacer>();
    ChoosePacing();
    images = std::make_unique<ImageStore>(renderer);
    shapes = std::make_unique<ShapeRenderer>(renderer);
    texts = std::make_unique<TextRenderer>(renderer, *converter);
    audio = std::make_unique<OpenAlAudio>();
    closed = false;
    return 0;
}

namespace {

// True when the accelerated renderer is really a CPU rasteriser pretending to be a GPU (Mesa's
// llvmpipe or softpipe, as under Xvfb or on a machine without a graphics driver). For a
// 640 x 480 picture SDL's own software renderer is then several times cheaper: it blits
// straight into the window's shared-memory image instead of going through a GL pipeline.
bool IsSoftwareGl(SDL_Renderer *renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char *(*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    const unsigned char *name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) {
        return false;
    }
    const std::string text(reinterpret_cast<const char *>(name));
    for (const char *soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (text.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Whether the machine has a graphics device that GL could run on. Without one (a server, a
// virtual machine, Xvfb) every GL renderer is a CPU rasteriser, and merely loading it costs
// tens of megabytes of memory: the game then goes straight to SDL's software renderer.
bool HasGraphicsDevice() {
    DIR *devices = opendir("/dev/dri");
    if (!devices) {
        return false;
    }
    bool found = false;
    while (dirent *entry = readdir(devices)) {
        if (std::strncmp(entry->d_name, "card", 4) == 0 ||
            std::strncmp(entry->d_name, "renderD", 7) == 0) {
            found = true;
            break;
        }
    }
    closedir(devices);
    return found;
}

} // namespace

bool SdlPlatform::CreateRenderer() {
    const Uint32 target = SDL_RENDERER_TARGETTEXTURE;
    const Uint32 vsync = pacing == FramePacing::Steady60 ? SDL_RENDERER_PRESENTVSYNC : 0;
    // The offscreen driver of the tests and tools has no window to show: it keeps SDL's own
    // choice so that both kinds of renderer stay exercised.
    const char *driver = SDL_GetCurrentVideoDriver();
    const bool onScreen = driver && std::strcmp(driver, "offscreen") != 0;
    if (!onScreen || HasGraphicsDevice()) {
        renderer = SDL_CreateRenderer(window, -1, target | vsync | SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            renderer = SDL_CreateRenderer(window, -1, target | SDL_RENDERER_ACCELERATED);
        }
    } else {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (renderer && IsSoftwareGl(renderer)) {
        // Start again on a plain window whose pixels go to the display without GL.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        SDL_DestroyWindow(window);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window = SDL_CreateWindow("MIRELOCK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            return false;
        }
    }
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, target | SDL_RENDERER_SOFTWARE);
    }
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
        return false;
    }
    vsyncAvailable = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    windowKeepsPixels = info.name && std::strcmp(info.name, "software") == 0;
    frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth,
                              kHeight);
    if (!frame) {
        return false;
    }
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, frame);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return true;
}

void SdlPlatform::Shutdown() {
    // Everything that holds textures goes before the renderer.
    audio.reset();
    texts.reset();
    shapes.reset();
    images.reset();
    pacer.reset();
    if (frame) {
        SDL_DestroyTexture(frame);
        frame = nullptr;
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (ttfStarted) {
        TTF_Quit(); // counted: another SdlPlatform (a tool, a test) may still use it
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

void SdlPlatform::ChoosePacing() {
    if (!pacer || !renderer) {
        return;
    }
    if (pacing == FramePacing::Unpaced) {
        pacer->SetMode(FramePacer::Mode::Unpaced);
        return;
    }
    const Uint32 flags = SDL_GetWindowFlags(window);
    const bool visible = !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
    int refresh = 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
        refresh = mode.refresh_rate;
    }
    if (vsyncAvailable && visible && FramePacer::SuitsVsync(refresh) &&
        SDL_RenderSetVSync(renderer, 1) == 0) {
        pacer->SetMode(FramePacer::Mode::Vsync);
        return;
    }
    // Any other refresh rate would run the game too fast or too slow: pace by the clock.
    SDL_RenderSetVSync(renderer, 0);
    pacer->SetMode(FramePacer::Mode::Timer);
}

void SdlPlatform::ToggleFullscreen() {
    repaint = true;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    ChoosePacing();
    const bool nowFull = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (nowFull != full && options.fullscreenChanged) {
        options.fullscreenChanged(nowFull);
    }
}

void SdlPlatform::HandleEvent(const SDL_Event &event) {
    switch (event.type) {
    case SDL_QUIT:
        closed = true;
        break;
    case SDL_MOUSEWHEEL: {
        double notches = event.wheel.preciseY;
        if (notches == 0.0) {
            notches = event.wheel.y;
        }
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        wheel.Add(notches);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        // A tap shorter than a frame goes down and up between two reads of the buttons: keep
        // it for the next read so that it still counts as a click.
        if (event.button.button == SDL_BUTTON_LEFT) {
            tappedButtons |= kMouseLeft;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            tappedButtons |= kMouseRight;
        } else if (event.button.button == SDL_BUTTON_MIDDLE) {
            tappedButtons |= kMouseMiddle;
        }
        break;
    case SDL_KEYDOWN: {
        const SDL_Scancode key = event.key.keysym.scancode;
        if (key >= 0 && key < SDL_NUM_SCANCODES) {
            tappedKeys[key] = 1; // likewise for a key tapped within one frame
        }
        const bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
        if (!event.key.repeat &&
            (key == SDL_SCANCODE_F11 || (enter && (event.key.keysym.mod & KMOD_ALT)))) {
            ToggleFullscreen();
        }
        break;
    }
    case SDL_WINDOWEVENT:
        repaint = true; // shown, exposed, resized, moved between displays: draw it again
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            ChoosePacing();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // A hidden window's presents may not wait for anything.
            if (pacer && pacing == FramePacing::Steady60) {
                SDL_RenderSetVSync(renderer, 0);
                pacer->SetMode(FramePacer::Mode::Timer);
            }
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The drawing surfaces lost their contents; the next frame is drawn whole anyway.
        SDL_SetRenderTarget(renderer, frame);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        repaint = true;
        break;
    default:
        break;
    }
}

bool SdlPlatform::PumpMessages() {
    if (!started) {
        return closed;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
    return closed;
}

void SdlPlatform::Present() {
    if (!renderer) {
        pending.clear();
        return;
    }
    // Tools and benchmarks draw every frame in full. The game skips a frame that repeats the
    // one on screen, and redraws only what changed in the others.
    const bool steady = pacing == FramePacing::Steady60;
    if (steady && !repaint && pending == shown) {
        pending.clear();
        if (pacer->GetMode() == FramePacer::Mode::Vsync) {
            idlePacer->FrameDone(); // no present to wait on: the clock holds the pace
        } else {
            pacer->FrameDone();
        }
        return;
    }
    std::vector<SDL_Rect> changed;
    const bool partial = steady && !repaint && ChangedAreas(changed);

    SDL_SetRenderTarget(renderer, frame);
    const BlendMode liveMode = blendMode;
    const int liveParameter = blendParameter;
    if (partial) {
        // Each changed area is drawn again from the bottom up, with only the requests that
        // reach into it.
        std::vector<SDL_Rect> reach(pending.size());
        std::vector<char> known(pending.size());
        for (std::size_t i = 0; i < pending.size(); ++i) {
            known[i] = Bounds(pending[i], reach[i]) ? 1 : 0;
        }
        for (const SDL_Rect &area : changed) {
            SDL_RenderSetClipRect(renderer, &area);
            for (std::size_t i = 0; i < pending.size(); ++i) {
                if (!known[i] || SDL_HasIntersection(&reach[i], &area)) {
                    Render(pending[i]);
                }
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    } else {
        for (const DrawCommand &command : pending) {
            Render(command);
        }
    }
    blendMode = liveMode;
    blendParameter = liveParameter;
    shown.swap(pending);
    pending.clear();

    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const ScreenRect area = Letterbox::Fit(outputWidth, outputHeight);
    const bool whole = Letterbox::IsWholeMultiple(area);
    if (partial && windowKeepsPixels && whole && area.w > 0) {
        const int scale = area.w / kWidth;
        for (const SDL_Rect &part : changed) {
            const SDL_Rect target{area.x + part.x * scale, area.y + part.y * scale, part.w * scale,
                                  part.h * scale};
            SDL_RenderCopy(renderer, frame, &part, &target);
        }
    } else {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer); // the bars beside or above the picture
        if (area.w > 0 && area.h > 0) {
            SDL_SetTextureScaleMode(frame, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            const SDL_Rect target{area.x, area.y, area.w, area.h};
            SDL_RenderCopy(renderer, frame, nullptr, &target);
        }
    }
    repaint = false;
    SDL_RenderPresent(renderer);
    TrimAfterStart();
    if (!pacer->FrameDone()) {
        // Presents stopped waiting for the display: the clock takes over.
        SDL_RenderSetVSync(renderer, 0);
        pacer->SetMode(FramePacer::Mode::Timer);
    }
}

void SdlPlatform::TrimAfterStart() {
    // The start-up decoding threads each leave a malloc arena behind with the memory they
    // freed. Once that work has settled (a few seconds in, while the logo and title show) the
    // free memory goes back to the system, so the game's footprint is what it really uses.
    ++presents;
    if (presents == 180 || presents == 600) {
        malloc_trim(0);
    }
}

bool SdlPlatform::Bounds(const DrawCommand &c, SDL_Rect &area) {
    int width = 0;
    int height = 0;
    bool solid = false;
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom excluded
    switch (c.op) {
    case DrawCommand::Op::Image:
        if (!images->Texture(c.c, c.d != 0, width, height, solid)) {
            return true; // draws nothing
        }
        left = Reach(c.a), top = Reach(c.b), right = left + width, bottom = top + height;
        break;
    case DrawCommand::Op::Rotated: {
        if (!images->Texture(c.c, c.d != 0, width, height, solid) || !std::isfinite(c.scale) ||
            std::fabs(c.scale) > kMaxScaledSide) {
            return true;
        }
        // Whatever the angle, the picture stays within its half diagonal of its centre.
        const int reach =
            static_cast<int>(std::ceil(std::sqrt(double(width) * width + double(height) * height) /
                                       2.0 * std::fabs(c.scale))) +
            2;
        left = Reach(c.a) - reach, top = Reach(c.b) - reach;
        right = Reach(c.a) + reach, bottom = Reach(c.b) + reach;
        break;
    }
    case DrawCommand::Op::Box:
        left = std::min(c.a, c.c) - 1, right = std::max(c.a, c.c) + 1;
        top = std::min(c.b, c.d) - 1, bottom = std::max(c.b, c.d) + 1;
        break;
    case DrawCommand::Op::Triangle:
        left = std::min({c.a, c.c, c.e}) - 1, right = std::max({c.a, c.c, c.e}) + 2;
        top = std::min({c.b, c.d, c.f}) - 1, bottom = std::max({c.b, c.d, c.f}) + 2;
        break;
    case DrawCommand::Op::Line: {
        const int pad = std::clamp(c.f, 1, 64) + 1;
        left = std::min(c.a, c.c) - pad, right = std::max(c.a, c.c) + pad + 1;
        top = std::min(c.b, c.d) - pad, bottom = std::max(c.b, c.d) + pad + 1;
        break;
    }
    case DrawCommand::Op::Circle: {
        const int reach = std::clamp(c.c, 0, 4096) + 2;
        left = c.a - reach, right = c.a + reach + 1, top = c.b - reach, bottom = c.b + reach + 1;
        break;
    }
    case DrawCommand::Op::String:
    case DrawCommand::Op::Text:
        return false; // a text's size is known only once it is drawn
    }
    left = std::clamp(left, 0, kWidth), right = std::clamp(right, 0, kWidth);
    top = std::clamp(top, 0, kHeight), bottom = std::clamp(bottom, 0, kHeight);
    area = SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    return true;
}

bool SdlPlatform::ChangedAreas(std::vector<SDL_Rect> &areas) {
    if (pending.size() != shown.size()) {
        return false; // something came or went: simplest to draw it all
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (pending[i] == shown[i]) {
            continue;
        }
        SDL_Rect before{};
        SDL_Rect after{};
        if (!Bounds(shown[i], before) || !Bounds(pending[i], after)) {
            return false;
        }
        for (const SDL_Rect &area : {before, after}) {
            if (area.w > 0 && area.h > 0) {
                areas.push_back(area);
            }
        }
    }
    // Overlapping areas become one, so that no pixel is drawn twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (SDL_HasIntersection(&areas[i], &areas[j])) {
                    SDL_UnionRect(&areas[i], &areas[j], &areas[i]);
                    areas.erase(areas.begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    long covered = 0;
    for (const SDL_Rect &area : areas) {
        covered += static_cast<long>(area.w) * area.h;
    }
    // Past half the picture, one pass over everything is cheaper than many clipped ones.
    return areas.size() <= 24 && covered * 2 <= static_cast<long>(kWidth) * kHeight;
}

int SdlPlatform::Milliseconds() {
    return static_cast<int>(SDL_GetTicks64());
}

void SdlPlatform::ClientSize(int &width, int &height) {
    width = kWidth;
    height = kHeight;
}

// ---- Input ---------------------------------------------------------------------------------

void SdlPlatform::ReadKeys(unsigned char keys[256]) {
    if (!started) {
        std::memset(keys, 0, 256);
        return;
    }
    int count = 0;
    const Uint8 *state = SDL_GetKeyboardState(&count);
    count = std::min(count, static_cast<int>(SDL_NUM_SCANCODES));
    Uint8 seen[SDL_NUM_SCANCODES];
    for (int i = 0; i < count; ++i) {
        seen[i] = state[i] | tappedKeys[i];
    }
    std::memset(tappedKeys, 0, sizeof tappedKeys);
    KeyMap::Translate(seen, count, keys);
}

int SdlPlatform::MouseButtons() {
    if (!started) {
        return 0;
    }
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    int mask = tappedButtons;
    tappedButtons = 0;
    mask |= (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) ? kMouseLeft : 0;
    mask |= (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) ? kMouseRight : 0;
    mask |= (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) ? kMouseMiddle : 0;
    return mask;
}

int SdlPlatform::ConsumeWheel() {
    return wheel.Consume();
}

void SdlPlatform::PointerPosition(int &x, int &y) {
    if (!window) {
        x = 0;
        y = 0;
        return;
    }
    int windowX = 0;
    int windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height); // the same units as the mouse position
    Letterbox::ToSurface(Letterbox::Fit(width, height), windowX, windowY, x, y);
}

// ---- Images --------------------------------------------------------------------------------

int SdlPlatform::LoadImage(const std::string &path) {
    return images ? images->Load(files.Resolve(path)) : -1;
}

void SdlPlatform::ImageSize(int image, int &width, int &height) {
    if (images) {
        images->Size(image, width, height);
    }
}

int SdlPlatform::LoadDividedImage(const std::string &path, int count, int columns, int rows,
                                  int frameWidth, int frameHeight, int *handles) {
    if (!images) {
        for (int i = 0; handles && i < count; ++i) {
            handles[i] = -1;
        }
        return -1;
    }
    return images->LoadDivided(files.Resolve(path), count, columns, rows, frameWidth, frameHeight,
                               handles);
}

void SdlPlatform::DeleteImage(int image) {
    if (images) {
        images->Delete(image);
    }
}

// ---- Drawing -------------------------------------------------------------------------------

int SdlPlatform::Colour(int red, int green, int blue) {
    return (std::clamp(red, 0, 255) << 16) | (std::clamp(green, 0, 255) << 8) |
           std::clamp(blue, 0, 255);
}

void SdlPlatform::SetBlendMode(BlendMode mode, int parameter) {
    blendMode = mode == BlendMode::Alpha ? BlendMode::Alpha : BlendMode::None;
    blendParameter = std::clamp(parameter, 0, 255);
}

unsigned char SdlPlatform::Opacity() const {
    return blendMode == BlendMode::Alpha ? static_cast<unsigned char>(blendParameter) : 255;
}

void SdlPlatform::PrepareTexture(SDL_Texture *texture, bool noTransparentPixels) {
    // Fully opaque pixels drawn fully opaque are a plain copy; everything else blends.
    const bool copy = noTransparentPixels && Opacity() == 255;
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, Opacity());
}

void SdlPlatform::Record(DrawCommand::Op op, std::initializer_list<int> ints, std::string text,
                         double scale, double angle) {
    DrawCommand command;
    command.op = op;
    command.blend = blendMode;
    command.blendParameter = blendParameter;
    int *fields[] = {&command.a, &command.b, &command.c, &command.d,
                     &command.e, &command.f, &command.g, &command.h};
    int *const *field = fields;
    for (int value : ints) {
        **field++ = value;
    }
    command.text = std::move(text);
    command.scale = scale;
    command.angle = angle;
    pending.push_back(std::move(command));
}

int SdlPlatform::DrawImage(int x, int y, int image, int transparent) {
    int width = 0;
    int height = 0;
    bool solid = false;
    if (!images || !images->Texture(image, transparent != 0, width, height, solid)) {
        return -1;
    }
    Record(DrawCommand::Op::Image, {x, y, image, transparent});
    return 0;
}

int SdlPlatform::DrawImageRotated(int x, int y, double scale, double angle, int image,
                                  int transparent, int mirror) {
    int width = 0;
    int height = 0;
    bool solid = false;
    if (!images || !images->Texture(image, transparent != 0, width, height, solid)) {
        return -1;
    }
    Record(DrawCommand::Op::Rotated, {x, y, image, transparent, mirror}, {}, scale, angle);
    return 0;
}

void SdlPlatform::RenderImage(int x, int y, int image, int transparent) {
    int width = 0;
    int height = 0;
    bool solid = false;
    SDL_Texture *texture = images->Texture(image, transparent != 0, width, height, solid);
    if (!texture) {
        return;
    }
    PrepareTexture(texture, solid || transparent == 0);
    const SDL_Rect target{Reach(x), Reach(y), width, height};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
}

void SdlPlatform::RenderImageRotated(int x, int y, double scale, double angle, int image,
                                     int transparent, int mirror) {
    int width = 0;
    int height = 0;
    bool solid = false;
    SDL_Texture *texture = images->Texture(image, transparent != 0, width, height, solid);
    if (!texture || !std::isfinite(scale) || !std::isfinite(angle) || scale == 0.0) {
        return; // nothing to see
    }
    if (scale < 0.0) {
        // A negative scale turns the picture through half a turn about its centre.
        scale = -scale;
        angle += kPi;
    }
    const double scaledWidth = width * scale;
    const double scaledHeight = height * scale;
    if (scaledWidth > kMaxScaledSide || scaledHeight > kMaxScaledSide) {
        return;
    }
    PrepareTexture(texture, solid || transparent == 0);
    // The corner snaps to a whole pixel: an odd-sized frame at scale 1 stays sharp instead of
    // being smeared over two pixels.
    const SDL_FRect target{static_cast<float>(std::floor(Reach(x) - scaledWidth / 2.0 + 0.5)),
                           static_cast<float>(std::floor(Reach(y) - scaledHeight / 2.0 + 0.5)),
                           static_cast<float>(scaledWidth), static_cast<float>(scaledHeight)};
    const double degrees = std::fmod(angle, 2.0 * kPi) * 180.0 / kPi; // clockwise on screen
    if (degrees == 0.0 && !mirror) {
        // Only scaled (the bubbles, the logo, the half-size candles): a plain scaled copy is
        // much cheaper than the rotating path, above all in the software renderer.
        SDL_RenderCopyF(renderer, texture, nullptr, &target);
        return;
    }
    SDL_RenderCopyExF(renderer, texture, nullptr, &target, degrees, nullptr,
                      mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlPlatform::Render(const DrawCommand &c) {
    blendMode = c.blend;
    blendParameter = c.blendParameter;
    switch (c.op) {
    case DrawCommand::Op::Image:
        RenderImage(c.a, c.b, c.c, c.d);
        break;
    case DrawCommand::Op::Rotated:
        RenderImageRotated(c.a, c.b, c.scale, c.angle, c.c, c.d, c.e);
        break;
    case DrawCommand::Op::Box:
        ShapeColour(c.e);
        shapes->Box(c.a, c.b, c.c, c.d, c.f != 0);
        break;
    case DrawCommand::Op::Triangle:
        ShapeColour(c.g);
        shapes->Triangle(c.a, c.b, c.c, c.d, c.e, c.f, c.h != 0);
        break;
    case DrawCommand::Op::Line:
        ShapeColour(c.e);
        shapes->Line(c.a, c.b, c.c, c.d, c.f);
        break;
    case DrawCommand::Op::Circle:
        ShapeColour(c.d);
        shapes->Circle(c.a, c.b, c.c, c.e != 0);
        break;
    case DrawCommand::Op::String:
        texts->Draw(TextRenderer::kDefaultFont, Reach(c.a), Reach(c.b), c.text, c.c, c.d, Opacity(),
                    false);
        break;
    case DrawCommand::Op::Text:
        texts->Draw(c.e, Reach(c.a), Reach(c.b), c.text, c.c, c.d, Opacity(), c.f != 0);
        break;
    }
}

bool SdlPlatform::ShapeColour(int colour) {
    if (!shapes) {
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, blendMode == BlendMode::Alpha ? SDL_BLENDMODE_BLEND
                                                                       : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colour >> 16),
                           static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour), Opacity());
    return true;
}

int SdlPlatform::DrawBox(int x1, int y1, int x2, int y2, int colour, int fill) {
    if (!shapes) {
        return -1;
    }
    Record(DrawCommand::Op::Box, {x1, y1, x2, y2, colour, fill});
    return 0;
}

int SdlPlatform::DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour,
                              int fill) {
    if (!shapes) {
        return -1;
    }
    Record(DrawCommand::Op::Triangle, {x1, y1, x2, y2, x3, y3, colour, fill});
    return 0;
}

int SdlPlatform::DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) {
    if (!shapes) {
        return -1;
    }
    Record(DrawCommand::Op::Line, {x1, y1, x2, y2, colour, thickness});
    return 0;
}

int SdlPlatform::DrawCircle(int x, int y, int radius, int colour, int fill) {
    if (!shapes) {
        return -1;
    }
    Record(DrawCommand::Op::Circle, {x, y, radius, colour, fill});
    return 0;
}

// ---- Text ----------------------------------------------------------------------------------

int SdlPlatform::CreateFont(const std::string &face, int size, int thickness, int fontType,
                            int charSet, int edgeSize, int italic, int handleNumber) {
    // Every face is drawn from Unicode fonts, so the character set has nothing to choose; the
    // handle number is a wish the game never relies on: handles are always new.
    (void)charSet;
    (void)handleNumber;
    if (!texts) {
        return -1;
    }
    return texts->CreateFont(face, size, thickness, fontType, edgeSize, italic);
}

int SdlPlatform::DrawString(int x, int y, const std::string &text, int colour, int edgeColour) {
    if (!texts) {
        return -1;
    }
    Record(DrawCommand::Op::String, {x, y, colour, edgeColour}, text);
    return 0;
}

int SdlPlatform::DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                                    int edgeColour, int vertical) {
    if (!texts || font <= 0 || !texts->IsFont(font)) {
        return -1; // 0 is never a font the game was given
    }
    Record(DrawCommand::Op::Text, {x, y, colour, edgeColour, font, vertical}, text);
    return 0;
}

// ---- Sound ---------------------------------------------------------------------------------

int SdlPlatform::LoadSound(const std::string &path, int buffers) {
    return audio ? audio->LoadSound(files.Resolve(path), buffers) : -1;
}

int SdlPlatform::PlaySound(int sound, int playType, int fromTop) {
    return audio ? audio->PlaySound(sound, playType, fromTop) : -1;
}

int SdlPlatform::StopSound(int sound) {
    return audio ? audio->StopSound(sound) : -1;
}

int SdlPlatform::SetSoundVolume(int volume, int sound) {
    return audio ? audio->SetSoundVolume(volume, sound) : -1;
}

int SdlPlatform::SetSoundLoopPosition(int milliseconds, int sound) {
    return audio ? audio->SetSoundLoopPosition(milliseconds, sound) : -1;
}

// ---- Clock, dice, screenshots, fatal errors --------------------------------------------------

DateTime SdlPlatform::LocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

int SdlPlatform::Random(int max) {
    if (max <= 0) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, max)(dice);
}

int SdlPlatform::SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName) {
    if (!renderer) {
        return -1;
    }
    const int left = std::clamp(std::min(x1, x2), 0, kWidth);
    const int right = std::clamp(std::max(x1, x2), 0, kWidth);
    const int top = std::clamp(std::min(y1, y2), 0, kHeight);
    const int bottom = std::clamp(std::max(y1, y2), 0, kHeight);
    if (right <= left || bottom <= top) {
        return -1;
    }
    const SDL_Rect area{left, top, right - left, bottom - top};
    SDL_Surface *shot =
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        return -1;
    }
    // Read from the frame completed last, not from the scaled window.
    SDL_SetRenderTarget(renderer, frame);
    const int read =
        SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch);
    SDL_SetRenderTarget(renderer, nullptr);
    // Written beside the target and renamed over it, so a failed save never leaves half a
    // file under the screenshot's name.
    const std::string path = files.Resolve(fileName);
    const std::string partial = path + ".part";
    int result = -1;
    if (read == 0 && IMG_SavePNG(shot, partial.c_str()) == 0 &&
        std::rename(partial.c_str(), path.c_str()) == 0) {
        result = 0;
    } else {
        std::remove(partial.c_str());
    }
    SDL_FreeSurface(shot);
    return result;
}

bool SdlPlatform::HasDisplay() const {
    const char *driver = started ? SDL_GetCurrentVideoDriver() : SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        return false;
    }
    return started || SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
}

void SdlPlatform::FatalError(const std::string &message) {
    const std::string text = converter->ToUtf8(message);
    bool shown = false;
    if (HasDisplay()) {
        if (window) {
            SDL_SetWindowFullscreen(window, 0); // a full-screen game would hide the box
        }
        shown =
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "message", text.c_str(), window) == 0;
    }
    if (!shown) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
    }
    Shutdown();
    std::exit(1);
}

} // namespace mirelock
