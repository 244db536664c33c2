#pragma once

// A registered picture placed by its centre, with a hot spot of half its frame size to each
// side (both bounds inclusive). Scenes build their doors, keys, buttons and capsules from these
// and move, flip and test them directly.

#include <string>

namespace mirelock {

class SYSTEM;

// Whether a sprite answers the pointer when it is built; scenes switch `active` later.
enum class Activity { Inactive, Active };

class Sprite {
public:
    // Centred on (x, y), with state 0 and frame 0; drawn with and tested against system's
    // pictures and input.
    Sprite(SYSTEM &system, int x, int y, std::string imageName,
           Activity activity = Activity::Active);

    // Whether the pointer is inside the hot spot (never for an inactive sprite).
    bool IsHovered() const;
    // Whether the left button went down this frame over the hot spot; a hit answers the click.
    bool IsClicked() const;
    // The current frame, centred on (x, y), transparent, no outline.
    void Draw() const;

    SYSTEM &system;
    bool active;
    int x;
    int y;
    int width; // one frame's size, read from the image registry once when built
    int height;
    int state; // free value of the owning scene
    int frame;
    std::string imageName;
};

} // namespace mirelock
