/*
 * Two checks on strings that SDL and OpenGL report, each depending only on its arguments.
 */
#include "platform/sdl/RendererChoice.h"

#include <cstring>
#include <initializer_list>

namespace mirelock {

bool RendererChoice::TriesAccelerated(const char *videoDriver, bool hasGpu) {
    // A null driver name counts as offscreen, so accelerated renderers are then tried whatever
    // hasGpu says.
    const bool onScreen = videoDriver && std::strcmp(videoDriver, "offscreen") != 0;
    return !onScreen || hasGpu;
}

bool RendererChoice::IsCpuRasteriser(const char *glRenderer) {
    if (!glRenderer) {
        return false;
    }
    for (const char *soft :
         {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "GDI Generic"}) {
        if (std::strstr(glRenderer, soft)) {
            return true;
        }
    }
    return false;
}

} // namespace mirelock
