#pragma once

// The fonts of a web page: there is no fontconfig and no installed font. The page carries one
// font, IPAex Gothic cut down to the characters the game's texts use (or, in a build that asks
// for it, the original file), at a fixed place in the page's file system, and every face the
// game names is drawn with it (the desktop picks the same font for the game's main face on a
// machine with the IPAex fonts).

#include "platform/sdl/FontSource.h"

namespace mirelock {

class PageFont final : public FontSource {
public:
    FontFile Locate(FaceKind kind, bool bold, bool italic) override;
};

} // namespace mirelock
