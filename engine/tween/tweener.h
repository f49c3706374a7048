#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_args.h"

namespace engine {

class CameraShaker;
class Graphic;
class RectTransform;
class SceneObject;
struct TweenRecord;

// Moves properties over time; one per engine (engine().tweens()). Advanced in the tweens
// phase of the frame, after routines and before lateUpdate(). Main thread only.
//
// Tweens belong to the tweener, not to the object they move: they keep running while the
// object is switched off, and a tween whose object is destroyed ends quietly (no on-complete).
// A tween takes its start value when it runs its first step, after its delay.
//
// Two facades over the same tweens:
//  - id-based: every call returns a Tween handle with an id; configure it with the setters
//    and cancel it with cancel(id). Defaults: linear, once, game time, no delay.
//  - table-style (moveTo, rotateTo, scaleTo, punchScale, with TweenArgs): default duration
//    1 s and ease OutExpo; stopAll(object) stops every table-style tween of one object.
class Tweener : public Subsystem {
public:
    Tweener();
    ~Tweener() override;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    void attach(Engine& engine, Services& services) override;
    void beginFrame() override;
    void advance(float dt, float realDt) override;

    // --- id-based facade ---
    // One coordinate (axis 0 = x, 1 = y, 2 = z) of the local position.
    Tween moveLocalAxis(SceneObject& object, int axis, float to, float duration);
    Tween moveLocal(SceneObject& object, const Vec3& to, float duration);
    Tween move(SceneObject& object, const Vec3& worldTo, float duration);
    // Local Euler angles in degrees; each axis takes the shorter way round.
    Tween rotateLocal(SceneObject& object, const Vec3& eulerTo, float duration);
    Tween scale(SceneObject& object, const Vec3& to, float duration);
    // The anchored position of a UI element (its local position; z included).
    Tween moveAnchored(RectTransform& rect, const Vec3& to, float duration);
    // The rendered alpha of an image or text (a cross-fade; its colour is left alone).
    Tween alpha(Graphic& graphic, float to, float duration);
    Tween colour(Graphic& graphic, const Vec4& to, float duration);
    // A plain value with no target object; onUpdate receives each new value.
    Tween value(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Calls `call` after `seconds` of real time. It belongs to nobody: it fires whatever
    // became of the object that asked (capture Refs, not raw pointers, if that object may
    // be destroyed). Cancel with cancel(id).
    Tween delayedCall(float seconds, std::function<void()> call);

    // Cancels a tween or delayed call; unknown and finished ids are ignored.
    void cancel(int id);
    bool isRunning(int id) const;
    // Every tween (of both facades) and delayed call still running or waiting.
    std::size_t count() const;

    // --- table-style facade ---
    int moveTo(SceneObject& object, const TweenArgs& args);
    int rotateTo(SceneObject& object, const TweenArgs& args);
    int scaleTo(SceneObject& object, const TweenArgs& args);
    // Shakes the scale by `amount` on each axis, damped, and ends on the scale it started from.
    int punchScale(SceneObject& object, const Vec3& amount, float time = 1.f);
    // Stops every table-style tween on this object where it stands (no on-complete).
    void stopAll(SceneObject& object);

    // A shaker's offset is applied in its lateUpdate(); the tweener takes it off again at the
    // next input phase, before anything moves the camera. CameraShaker registers itself.
    void addShaker(CameraShaker& shaker);

private:
    friend class Tween;
    struct Impl;
    // The tween with this id that has not ended, or nullptr.
    TweenRecord* record(int id);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
