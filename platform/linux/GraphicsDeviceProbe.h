#pragma once

// Whether the machine has a graphics device that GL could run on: a DRM node (card*, renderD*)
// under /dev/dri. Without one (a server, a virtual machine, Xvfb) every GL renderer is a CPU
// rasteriser, and merely loading it costs tens of megabytes of memory: the game then goes
// straight to SDL's software renderer.

namespace mirelock {

class GraphicsDeviceProbe {
public:
    static bool HasDevice();
};

} // namespace mirelock
