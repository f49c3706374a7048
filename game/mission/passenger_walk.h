#pragma once

namespace engine {
class SceneObject;
}

// How a passenger walks the bus's paths in the cut-scenes, through a spline follower on the
// passenger's body: turning about the vertical axis only, moved through its rigid body in the
// physics step.
class PassengerWalk {
public:
    // Attaches a new follower on `path` (an object with a SplinePath), from the path's start.
    static void start(engine::SceneObject& passenger, engine::SceneObject& path);
    // The follower turns back at the end of its path and walks out again (ping-pong).
    static void walkBack(engine::SceneObject& passenger);
    // Puts the follower at the end of its path, where a walk would have brought it.
    static void toEnd(engine::SceneObject& passenger);
    // Removes the follower.
    static void stop(engine::SceneObject& passenger);
};
