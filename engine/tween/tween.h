#pragma once
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace engine {

class Tweener;
struct TweenRecord;

// Handle of a started tween, returned by the id-based facade of Tweener. The setters
// configure the tween before it runs its first step (set them in the same statement);
// on a finished or cancelled tween they do nothing.
//
//   id1 = tweens.scale(obj, target, 0.2f).setEase(Ease::InOutSine).setIgnoreTimeScale()
//             .setOnComplete([this] { grow(); }).id();
class Tween {
public:
    Tween() = default;
    Tween(Tweener* owner, int id) : owner_(owner), id_(id) {}

    // 0 for "no tween" (nothing started); real ids start at 1 and are never reused.
    int id() const { return id_; }

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    Tween& setLoopOnce();
    Tween& setLoopRestart();
    Tween& setLoopPingPong();
    // count < 0 loops forever (the default of the looping modes).
    Tween& setLoop(LoopType type, int count = -1);
    // Real time instead of game time (the time scale does not slow it).
    Tween& setIgnoreTimeScale(bool ignore = true);
    // Runs once when the tween ends by itself; not when cancelled or its target is destroyed.
    Tween& setOnComplete(std::function<void()> call);

private:
    TweenRecord* record() const;
    Tweener* owner_ = nullptr;
    int id_ = 0;
};

}  // namespace engine
