#pragma once

// The rules by which the window picks its renderer, on nothing but what SDL and the machine
// report, so that they hold the same on every platform and can be checked without a display.

namespace mirelock {

class RendererChoice {
public:
    // Whether SDL's accelerated renderers are tried before its software one. On a display that
    // is the platform's answer to "is there a graphics processor to draw with?" (the GPU probe
    // of SdlStack::Pieces). The offscreen driver of the tests and tools shows nothing and keeps
    // SDL's own choice whatever the machine has, so that both kinds of renderer stay exercised.
    static bool TriesAccelerated(const char *videoDriver, bool hasGpu);

    // Whether an OpenGL renderer string (glGetString(GL_RENDERER)) names a rasteriser that runs
    // on the processor: Mesa's llvmpipe, softpipe and swrast (Xvfb, a machine without a graphics
    // driver) or Windows' own OpenGL 1.1 ("GDI Generic"). For a 640 x 480 picture SDL's
    // software renderer is then several times cheaper: it blits straight into the window's
    // image instead of going through a GL pipeline. False for null.
    static bool IsCpuRasteriser(const char *glRenderer);
};

} // namespace mirelock
