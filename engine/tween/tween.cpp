/*
 * Configures a running tween through its owner and id. Each setter looks the record up afresh
 * instead of keeping a pointer, so a handle that outlives its tween finds null and skips the
 * change.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_record.h"
#include "engine/tween/tweener.h"

namespace engine {

TweenRecord* Tween::record() const { return owner_ ? owner_->record(id_) : nullptr; }

Tween& Tween::setEase(Ease ease) {
    if (TweenRecord* r = record()) r->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // A delay set after the start is ignored; a negative one becomes 0.
    if (TweenRecord* r = record())
        if (!r->started) r->delay = seconds > 0.f ? seconds : 0.0;
    return *this;
}

Tween& Tween::setLoopOnce() { return setLoop(LoopType::Once, 1); }
Tween& Tween::setLoopRestart() { return setLoop(LoopType::Restart); }
Tween& Tween::setLoopPingPong() { return setLoop(LoopType::PingPong); }

Tween& Tween::setLoop(LoopType type, int count) {
    if (TweenRecord* r = record()) {
        r->loop = type;
        // Once disregards count, and a count of 0 becomes 1; negative counts are stored unchanged.
        r->loopsLeft = type == LoopType::Once ? 1 : (count == 0 ? 1 : count);
    }
    return *this;
}

Tween& Tween::setIgnoreTimeScale(bool ignore) {
    if (TweenRecord* r = record()) r->realTime = ignore;
    return *this;
}

Tween& Tween::setOnComplete(std::function<void()> call) {
    if (TweenRecord* r = record()) r->callbacks().onComplete = std::move(call);
    return *this;
}

}  // namespace engine
