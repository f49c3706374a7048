#pragma once
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

// The static `instance` of a behaviour that others reach by its class:
//   class GameManager : public engine::Behaviour, public engine::SingleInstance<GameManager>
// `GameManager::instance` reads as empty once its object is destroyed (a scene change).
template <class T>
class SingleInstance {
public:
    inline static Ref<T> instance;

protected:
    // From awake(): this object becomes the instance, replacing one of an earlier scene.
    void becomeInstance() { instance = self(); }

    // From awake() of an object that survives scene changes: the first copy stays the
    // instance; a later copy (the scene loaded again) destroys its object and returns false.
    bool keepFirstInstance() {
        T* me = self();
        if (T* first = instance.get(); first && first != me) {
            me->object().scene().destroy(me->object());
            return false;
        }
        instance = me;
        return true;
    }

private:
    T* self() { return static_cast<T*>(this); }
};

}  // namespace engine
