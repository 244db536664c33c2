// Which renderer the window tries first, and which GL renderers it turns down as rasterisers on
// the processor.

#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

TEST(RendererChoiceTest, AcceleratedTriedWhereThePlatformHasAGpuAndAlwaysOffscreen) {
    struct Case {
        const char *driver;
        bool hasGpu;
        bool accelerated;
    } cases[] = {
        {"x11", true, true},
        {"x11", false, false}, // Xvfb, a server: no GL rasteriser loaded at all
        {"wayland", false, false},
        {"windows", true, true},
        {"emscripten", false, false},
        // The tests' driver keeps SDL's choice so that both renderers stay exercised.
        {"offscreen", false, true},
        {"offscreen", true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RendererChoice::TriesAccelerated(c.driver, c.hasGpu), c.accelerated)
            << c.driver << (c.hasGpu ? " with" : " without") << " a GPU";
    }
}

TEST(RendererChoiceTest, RasterisersOnTheProcessorAreToldFromGraphicsCards) {
    struct Case {
        const char *glRenderer;
        bool onProcessor;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"GDI Generic", true}, // Windows' own OpenGL 1.1, without a graphics driver
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RendererChoice::IsCpuRasteriser(c.glRenderer), c.onProcessor)
            << (c.glRenderer ? c.glRenderer : "(null)");
    }
}

} // namespace
} // namespace mirelock
