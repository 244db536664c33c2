#pragma once

// What the scene machine runs: a scene is entered on the switch frame behind the black, then
// updated and drawn every frame it is current. The scenes themselves and the table that ties
// each to its id live outside game/, so that the machine knows none of them.

namespace mirelock {

// A scene's id, as RequestScene takes it and the replay logs write it.
using SceneId = int;

class Scene {
public:
    virtual ~Scene() = default;

    // Run each time the scene is entered; a scene without one goes on as it was left.
    virtual void Enter() {}
    virtual void Update() = 0;
    virtual void Draw() = 0;
};

} // namespace mirelock
