#pragma once

// A registered picture placed by its centre, with a hot spot of half its frame size to each
// side (both bounds inclusive). Scenes build their doors, keys, buttons and capsules from these
// and move, flip and test them directly.

#include <string>

namespace mirelock {

class GAME;

// Whether a sprite answers the pointer when it is built; scenes switch `active` later.
enum class Activity { Inactive, Active };

class Sprite {
public:
    // Centred on (x, y), with state 0 and frame 0.
    Sprite(GAME *owner, int x, int y, std::string imageName, Activity activity = Activity::Active);

    // 1 while the pointer is inside the hot spot (never for an inactive sprite).
    int IsHovered() const;
    // 1 when the left button went down this frame over the hot spot.
    int IsClicked() const;
    // The current frame, centred on (x, y), transparent, no outline.
    void Draw() const;

    GAME *owner;
    int active;
    int x;
    int y;
    int width; // one frame's size, read from the image registry once when built
    int height;
    int state; // free value of the owning scene
    int frame;
    std::string imageName;
};

} // namespace mirelock
