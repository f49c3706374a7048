#pragma once
// Internal to engine/tween: the state of one running tween.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace engine {

class SceneObject;

enum class TweenProperty : std::uint8_t {
    LocalPosition,
    WorldPosition,
    LocalEuler,
    WorldEuler,
    LocalScale,
    AnchoredPosition,
    RenderedAlpha,
    Colour,
    Value,
    Call,
};

struct TweenRecord {
    // Rarely set, so kept out of the record that every frame walks.
    struct Callbacks {
        std::function<void()> onComplete;
        std::function<void(float)> onUpdate;
    };

    int id = 0;
    TweenProperty property = TweenProperty::Value;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::Once;
    std::uint8_t axes = 0b111;  // Vec3 properties: which coordinates move
    bool realTime = false;
    bool started = false;
    bool finished = false;  // ended or cancelled: removed after the walk
    bool tableStyle = false;
    bool relative = false;  // `to` is an offset from the start value
    bool forward = true;    // ping-pong direction
    bool yawOnly = false;   // Euler tweens that turn about y alone: pitch and roll cached below
    int loopsLeft = -1;     // < 0: forever
    double delay = 0.0;
    double duration = 0.0;
    double elapsed = 0.0;
    // The object moved (or the graphic's object), and the lifetime of what is written to.
    SceneObject* object = nullptr;
    Object* target = nullptr;
    std::shared_ptr<Lifetime> life;
    Vec4 from{0.f};
    Vec4 to{0.f};
    Quat pitchRoll{1.f, 0.f, 0.f, 0.f};
    std::unique_ptr<Callbacks> calls;

    Callbacks& callbacks() {
        if (!calls) calls = std::make_unique<Callbacks>();
        return *calls;
    }
};

}  // namespace engine
