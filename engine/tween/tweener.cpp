/*
 * Keeps each tween as a record in a list that advance() walks. The public methods add a record and
 * return its id or a handle. On each walk step() uses up the delay, has begin() take the start
 * value and passes an eased fraction to write(). Completing or cancelling only sets a flag;
 * flagged records are erased after the walk. Records added by callbacks during a walk wait in
 * pending, so active never reallocates under it. Both lists stay sorted by id for find().
 */
#include "engine/tween/tweener.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/camera_shaker.h"
#include "engine/tween/tween_record.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Tolerance in seconds for frame times that sum to just under a delay or duration: 0.9999995 s
// into a 1 s tween counts as its end.
constexpr double kEps = 1e-6;

bool isVec3(TweenProperty p) {
    return p == TweenProperty::LocalPosition || p == TweenProperty::WorldPosition ||
           p == TweenProperty::LocalEuler || p == TweenProperty::WorldEuler ||
           p == TweenProperty::LocalScale || p == TweenProperty::AnchoredPosition;
}

// Returns the value in the layout write() uses. The object is null only for Value and Call
// records, which do not touch t.
Vec4 read(const TweenRecord& r) {
    Transform* t = r.object ? &r.object->transform() : nullptr;
    switch (r.property) {
        case TweenProperty::LocalPosition:
        case TweenProperty::AnchoredPosition:
            return Vec4(t->localPosition(), 0.f);
        case TweenProperty::WorldPosition:
            return Vec4(t->position(), 0.f);
        case TweenProperty::LocalEuler:
            return Vec4(t->localEulerAngles(), 0.f);
        case TweenProperty::WorldEuler:
            return Vec4(t->eulerAngles(), 0.f);
        case TweenProperty::LocalScale:
            return Vec4(t->localScale(), 0.f);
        case TweenProperty::RenderedAlpha:
            return Vec4(static_cast<Graphic*>(r.target)->renderedAlpha());
        case TweenProperty::Colour:
            return static_cast<Graphic*>(r.target)->colour;
        case TweenProperty::Value:
        case TweenProperty::Call:
            break;
    }
    return r.from;
}

// Writes the moving coordinates over the current value, so tweens of other axes coexist.
Vec3 merge(const Vec3& current, const Vec4& value, std::uint8_t axes) {
    Vec3 out = current;
    for (int i = 0; i < 3; ++i)
        if (axes & (1u << i)) out[i] = value[i];
    return out;
}

void write(TweenRecord& r, float f) {
    // f is not clamped, so an ease that leaves 0..1 overshoots: from 10 to 20, f = 1.1 gives 21.
    const Vec4 v = r.from + (r.to - r.from) * f;
    Transform* t = r.object ? &r.object->transform() : nullptr;
    switch (r.property) {
        case TweenProperty::LocalPosition:
        case TweenProperty::AnchoredPosition:
            t->setLocalPosition(merge(t->localPosition(), v, r.axes));
            break;
        case TweenProperty::WorldPosition:
            t->setPosition(merge(t->position(), v, r.axes));
            break;
        // Unmoved axes hold their start angles: reading Euler angles back is not stable.
        case TweenProperty::LocalEuler:
            if (r.yawOnly)  // doors and turntables: one turn a frame instead of three
                t->setLocalRotation(glm::angleAxis(glm::radians(v.y), kUp) * r.pitchRoll);
            else
                t->setLocalEulerAngles(Vec3(v));
            break;
        case TweenProperty::WorldEuler:
            t->setEulerAngles(Vec3(v));
            break;
        case TweenProperty::LocalScale:
            t->setLocalScale(merge(t->localScale(), v, r.axes));
            break;
        case TweenProperty::RenderedAlpha:
            static_cast<Graphic*>(r.target)->setRenderedAlpha(v.x);
            break;
        case TweenProperty::Colour:
            static_cast<Graphic*>(r.target)->colour = v;
            break;
        case TweenProperty::Value:
            if (r.calls && r.calls->onUpdate) r.calls->onUpdate(v.x);
            break;
        case TweenProperty::Call:
            break;
    }
}

// Runs once, on the first step after the delay, so the start is what the property holds then.
// Value tweens keep the from they were given.
void begin(TweenRecord& r) {
    r.started = true;
    if (r.property == TweenProperty::Value) return;
    const Vec4 start = read(r);
    Vec4 to = r.relative ? start + r.to : r.to;
    if (isVec3(r.property))
        for (int i = 0; i < 3; ++i)
            if (!(r.axes & (1u << i))) to[i] = start[i];
    // Moves each target angle to its equivalent nearest the start: 350 to 10 becomes 350 to 370, a
    // turn of 20 degrees.
    if (r.property == TweenProperty::LocalEuler || r.property == TweenProperty::WorldEuler)
        for (int i = 0; i < 3; ++i) to[i] = start[i] + deltaAngle(start[i], to[i]);
    // The rotation is composed as yaw * pitch * roll, so with only yaw changing the other two are
    // computed once here and write() multiplies a new yaw on the left.
    if (r.property == TweenProperty::LocalEuler && to.x == start.x && to.z == start.z) {
        r.yawOnly = true;
        r.pitchRoll = quatFromEuler({start.x, 0.f, 0.f}) * quatFromEuler({0.f, 0.f, start.z});
    }
    r.from = start;
    r.to = to;
}

// The flag is set before the callback, so isRunning() is already false inside it. Moving the
// callback into a local first leaves the record without one, so it runs at most once.
void complete(TweenRecord& r) {
    r.finished = true;
    if (!r.calls || !r.calls->onComplete) return;
    auto call = std::move(r.calls->onComplete);
    r.calls->onComplete = nullptr;
    call();
}

void step(TweenRecord& r, double dt) {
    if (r.delay > 0.0) {
        r.delay -= dt;
        if (r.delay > kEps) return;
        // Time left over after the delay counts towards the tween: delay 0.1 with dt 0.16 starts
        // it 0.06 s in. The clamp covers a remainder between 0 and kEps.
        dt = std::max(0.0, -r.delay);
        r.delay = 0.0;
    }
    if (r.property == TweenProperty::Call) {
        complete(r);
        return;
    }
    if (!r.started) begin(r);
    // Ends here whatever the loop type: with a zero duration an endless tween would never leave
    // the loop below. The ease is still evaluated at 1, because Punch ends on the start value and
    // not on `to`.
    if (r.duration <= kEps) {
        write(r, evaluateEase(r.ease, 1.f));
        complete(r);
        return;
    }
    r.elapsed += dt;
    // One long frame can cross several passes. Ping-pong with duration 0.5 and elapsed 0.7 takes
    // off one pass, leaving 0.2 and a flipped direction, so p is 0.4 and then 0.6.
    while (r.elapsed + kEps >= r.duration) {
        if (r.loop == LoopType::Once || r.loopsLeft == 1) {
            // A final backward pass ends at fraction 0: a ping-pong of two loops finishes on its
            // start value.
            const bool ping = r.loop == LoopType::PingPong;
            write(r, evaluateEase(r.ease, ping && !r.forward ? 0.f : 1.f));
            complete(r);
            return;
        }
        // A negative count is left alone, so it never reaches 1 and the tween keeps looping.
        if (r.loopsLeft > 0) --r.loopsLeft;
        r.elapsed = std::max(0.0, r.elapsed - r.duration);
        if (r.loop == LoopType::PingPong) r.forward = !r.forward;
    }
    double p = r.elapsed / r.duration;
    // Reversed before easing, so the way back retraces the same curve.
    if (!r.forward) p = 1.0 - p;
    write(r, evaluateEase(r.ease, static_cast<float>(p)));
}

}  // namespace

struct Tweener::Impl {
    std::vector<TweenRecord> active;
    std::vector<TweenRecord> pending;  // started during the walk; join after it
    std::vector<Ref<CameraShaker>> shakers;
    bool walking = false;
    int nextId = 1;

    // The returned reference lasts only until the next add(), so callers fill the record in at
    // once and keep just its id. Without a target there is no lifetime to watch, and the record
    // runs until it ends or is cancelled.
    TweenRecord& add(TweenProperty property, SceneObject* object, Object* target, float duration) {
        std::vector<TweenRecord>& into = walking ? pending : active;
        TweenRecord& r = into.emplace_back();
        r.id = nextId++;
        r.property = property;
        r.object = object;
        r.target = target;
        if (target) r.life = target->lifetime();
        r.duration = std::max(0.f, duration);
        r.loopsLeft = 1;
        return r;
    }

    // The binary search needs ascending ids: they only count up, erasing keeps the order, and
    // pending records are newer than those they are appended to. Finished records count as not
    // found.
    static TweenRecord* find(std::vector<TweenRecord>& v, int id) {
        auto it =
            std::lower_bound(v.begin(), v.end(), id, [](const TweenRecord& r, int i) { return r.id < i; });
        if (it == v.end() || it->id != id || it->finished) return nullptr;
        return &*it;
    }
};

Tweener::Tweener() : impl_(std::make_unique<Impl>()) {}
Tweener::~Tweener() = default;

void Tweener::attach(Engine& engine, Services& services) {
    (void)engine;
    services.tweens = this;
}

void Tweener::beginFrame() {
    auto& shakers = impl_->shakers;
    // Emptied references must go first, since the next loop dereferences each one.
    shakers.erase(
        std::remove_if(shakers.begin(), shakers.end(), [](const Ref<CameraShaker>& s) { return !s; }),
        shakers.end());
    for (auto& s : shakers) s->removeOffset();
}

void Tweener::advance(float dt, float realDt) {
    Impl& m = *impl_;
    m.walking = true;
    for (std::size_t i = 0; i < m.active.size(); ++i) {
        TweenRecord& r = m.active[i];
        if (r.finished) continue;
        // Checked right before each step, because an earlier callback in this walk may have
        // destroyed the object whose raw pointers step() uses.
        if (r.life && !r.life->alive) {
            r.finished = true;  // its object went with its scene: end quietly
            continue;
        }
        step(r, r.realTime ? realDt : dt);
    }
    m.walking = false;
    std::erase_if(m.active, [](const TweenRecord& r) { return r.finished; });
    // Joining after the walk means a tween created in a callback takes its first step in the next
    // advance().
    for (auto& r : m.pending) m.active.push_back(std::move(r));
    m.pending.clear();
}

TweenRecord* Tweener::record(int id) {
    if (TweenRecord* r = Impl::find(impl_->active, id)) return r;
    return Impl::find(impl_->pending, id);
}

Tween Tweener::moveLocalAxis(SceneObject& object, int axis, float to, float duration) {
    TweenRecord& r = impl_->add(TweenProperty::LocalPosition, &object, &object, duration);
    // An axis out of range is clamped: -1 means x, 5 means z. Axis 1 gives the mask 0b010.
    const int a = std::clamp(axis, 0, 2);
    r.axes = static_cast<std::uint8_t>(1u << a);
    r.to[a] = to;
    return {this, r.id};
}

Tween Tweener::moveLocal(SceneObject& object, const Vec3& to, float duration) {
    TweenRecord& r = impl_->add(TweenProperty::LocalPosition, &object, &object, duration);
    r.to = Vec4(to, 0.f);
    return {this, r.id};
}

Tween Tweener::move(SceneObject& object, const Vec3& worldTo, float duration) {
    TweenRecord& r = impl_->add(TweenProperty::WorldPosition, &object, &object, duration);
    r.to = Vec4(worldTo, 0.f);
    return {this, r.id};
}

Tween Tweener::rotateLocal(SceneObject& object, const Vec3& eulerTo, float duration) {
    TweenRecord& r = impl_->add(TweenProperty::LocalEuler, &object, &object, duration);
    r.to = Vec4(eulerTo, 0.f);
    return {this, r.id};
}

Tween Tweener::scale(SceneObject& object, const Vec3& to, float duration) {
    TweenRecord& r = impl_->add(TweenProperty::LocalScale, &object, &object, duration);
    r.to = Vec4(to, 0.f);
    return {this, r.id};
}

Tween Tweener::moveAnchored(RectTransform& rect, const Vec3& to, float duration) {
    // The lifetime watched is that of the rect, not of its object; alpha() and colour() watch
    // their graphic likewise.
    TweenRecord& r = impl_->add(TweenProperty::AnchoredPosition, &rect.object(), &rect, duration);
    r.to = Vec4(to, 0.f);
    return {this, r.id};
}

Tween Tweener::alpha(Graphic& graphic, float to, float duration) {
    TweenRecord& r = impl_->add(TweenProperty::RenderedAlpha, &graphic.object(), &graphic, duration);
    r.to = Vec4(to);
    return {this, r.id};
}

Tween Tweener::colour(Graphic& graphic, const Vec4& to, float duration) {
    TweenRecord& r = impl_->add(TweenProperty::Colour, &graphic.object(), &graphic, duration);
    r.to = to;
    return {this, r.id};
}

Tween Tweener::value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    TweenRecord& r = impl_->add(TweenProperty::Value, nullptr, nullptr, duration);
    r.from = Vec4(from);
    r.to = Vec4(to);
    r.callbacks().onUpdate = std::move(onUpdate);
    return {this, r.id};
}

Tween Tweener::delayedCall(float seconds, std::function<void()> call) {
    // A zero-length record whose wait is the delay and whose callback is onComplete; cancelling it
    // before then drops the call.
    TweenRecord& r = impl_->add(TweenProperty::Call, nullptr, nullptr, 0.f);
    r.delay = std::max(0.f, seconds);
    r.realTime = true;
    r.callbacks().onComplete = std::move(call);
    return {this, r.id};
}

void Tweener::cancel(int id) {
    // Only marks the record, so a callback can cancel a tween in mid-walk without shifting the
    // list.
    if (TweenRecord* r = record(id)) r->finished = true;
}

bool Tweener::isRunning(int id) const { return const_cast<Tweener*>(this)->record(id) != nullptr; }

std::size_t Tweener::count() const {
    std::size_t n = 0;
    for (const auto& r : impl_->active) n += !r.finished;
    for (const auto& r : impl_->pending) n += !r.finished;
    return n;
}

namespace {
void applyArgs(TweenRecord& r, const TweenArgs& args) {
    r.tableStyle = true;
    // Each coordinate present in args sets its bit. With none set the tween moves nothing but
    // still runs its time.
    r.axes = 0;
    const std::optional<float>* axes[3] = {&args.x, &args.y, &args.z};
    for (int i = 0; i < 3; ++i)
        if (axes[i]->has_value()) {
            r.axes |= static_cast<std::uint8_t>(1u << i);
            r.to[i] = **axes[i];
        }
    r.delay = std::max(0.f, args.delay);
    r.ease = args.easeType;
    r.loop = args.loopType;
    r.loopsLeft = args.loopType == LoopType::Once ? 1 : -1;
    r.realTime = args.ignoreTimeScale;
    if (args.onComplete) r.callbacks().onComplete = args.onComplete;
}
}  // namespace

int Tweener::moveTo(SceneObject& object, const TweenArgs& args) {
    TweenRecord& r = impl_->add(args.isLocal ? TweenProperty::LocalPosition : TweenProperty::WorldPosition,
                                &object, &object, args.time);
    applyArgs(r, args);
    return r.id;
}

int Tweener::rotateTo(SceneObject& object, const TweenArgs& args) {
    TweenRecord& r = impl_->add(args.isLocal ? TweenProperty::LocalEuler : TweenProperty::WorldEuler, &object,
                                &object, args.time);
    applyArgs(r, args);
    return r.id;
}

int Tweener::scaleTo(SceneObject& object, const TweenArgs& args) {
    TweenRecord& r = impl_->add(TweenProperty::LocalScale, &object, &object, args.time);
    applyArgs(r, args);
    return r.id;
}

int Tweener::punchScale(SceneObject& object, const Vec3& amount, float time) {
    TweenRecord& r = impl_->add(TweenProperty::LocalScale, &object, &object, time);
    r.tableStyle = true;
    // begin() adds the amount to the scale it finds: scale 1 and amount 0.2 make `to` 1.2, and the
    // Punch ease brings the scale back to 1.
    r.relative = true;
    r.ease = Ease::Punch;
    r.to = Vec4(amount, 0.f);
    return r.id;
}

void Tweener::stopAll(SceneObject& object) {
    // Both lists, since a callback may stop an object whose tween was created earlier in the same
    // walk.
    for (auto* v : {&impl_->active, &impl_->pending})
        for (auto& r : *v)
            if (r.tableStyle && r.object == &object) r.finished = true;
}

void Tweener::addShaker(CameraShaker& shaker) {
    // A second entry would have beginFrame() call removeOffset() twice on the same shaker.
    for (auto& s : impl_->shakers)
        if (s.get() == &shaker) return;
    impl_->shakers.emplace_back(&shaker);
}

}  // namespace engine
