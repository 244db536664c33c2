#pragma once

// Whether Direct3D or OpenGL would draw on a graphics processor. On Windows itself they do: its
// machines come with their graphics drivers. Under Wine on a machine without a graphics device,
// Wine runs Direct3D on Mesa's rasteriser on the processor while naming a made-up graphics card,
// so nothing the renderer reports tells it apart, and a 640 x 480 game starts several times
// slower through it than through SDL's software renderer. There the host decides as on Linux:
// a DRM node under its /dev/dri, seen through Wine's drive Z:.

namespace mirelock {

class WindowsGpuProbe {
public:
    static bool HasGpu();
};

} // namespace mirelock
