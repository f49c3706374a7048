/*
 * Lays out the canvases, lists what to draw, and routes pointers, scripted clicks and keys to
 * elements. walkAll() visits the active tree in draw order and derives each element's Frame from
 * its parent's; drawing, hit tests and the search for pressable buttons all use that walk, so they
 * agree on what is on top. down() records the target of a press per pointer id, and up() ends the
 * press and clicks if the release reaches the same object. attach() must run before beginFrame(),
 * advance() or showToast(), which use the engine.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_frame.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {

// How an element's own coordinates (relative to its pivot) map to reference coordinates.
struct Frame {
    Vec2 origin{0.f};
    Vec2 scale{1.f};
    Rect local = ReferenceFrame::full();  // the element's rectangle in its own coordinates
    // How far the screen's unsafe edges (notches, rounded corners) reach into that rectangle
    // from each side, in its own coordinates.
    Vec2 unsafeMin{0.f};
    Vec2 unsafeMax{0.f};
    float alpha = 1.f;
    bool raycasts = true;
    bool dimmed = false;  // a control above, or this one, is not interactable

    Rect toReference(const Rect& r) const {
        // A negative scale swaps the corners; unsorted, the rectangle would contain no point.
        const Vec2 a = origin + scale * r.min, b = origin + scale * r.max;
        return {glm::min(a, b), glm::max(a, b)};
    }
    Rect safe() const { return {local.min + unsafeMin, local.max - unsafeMax}; }
};

// An element that covers its parent along an axis is a background there: it bleeds to the
// parent's edges. Any other is placed in the parent's safe part, so that what is anchored to
// an edge keeps its margin from the notch rather than from the glass.
bool bleeds(const RectTransform& rt, int axis) {
    // Decided per axis: a top bar can bleed sideways and still sit below a notch. A negative size
    // is a margin, so such an element counts as placed.
    return rt.anchorMin[axis] <= 0.f && rt.anchorMax[axis] >= 1.f && rt.size[axis] >= 0.f;
}

Frame childFrame(const Frame& parent, const SceneObject& object) {
    const auto* rt = object.get<RectTransform>();
    if (!rt) return parent;  // a plain object passes its parent's rectangle on
    const Rect& full = parent.local;
    const Rect safe = parent.safe();
    Vec2 aMin, aMax;
    for (int i = 0; i < 2; ++i) {
        const Rect& within = bleeds(*rt, i) ? full : safe;
        // With a safe part from 50 to 1230 the span is 1180, so an anchor of 0 lands at 50 and one
        // of 0.5 at 640.
        const float span = within.max[i] - within.min[i];
        aMin[i] = within.min[i] + span * rt->anchorMin[i];
        aMax[i] = within.min[i] + span * rt->anchorMax[i];
    }
    // Equal anchors make the first term zero, leaving the plain size. Anchors 0 and 1 over a span
    // of 1280 with a size of -40 give 1240.
    const Vec2 size = (aMax - aMin) + rt->size;
    const Vec2 pivotAt = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition();
    // Copying the parent hands down alpha, raycasts and dimmed, which applyGroups() then narrows
    // further.
    Frame f = parent;
    // Only the parent's scale counts here, because the element's own scale works about its pivot
    // and leaves that point in place.
    f.origin = parent.origin + parent.scale * pivotAt;
    const Vec2 scale(object.transform().localScale());
    f.scale = parent.scale * scale;
    // A width of 100 with pivot 0.25 runs from -25 to 75.
    f.local = {-rt->pivot * size, (Vec2(1.f) - rt->pivot) * size};
    // A background hands the unsafe edges on to what is laid out in it.
    f.unsafeMin = f.unsafeMax = Vec2(0.f);
    for (int i = 0; i < 2; ++i) {
        const float s = std::abs(scale[i]);
        // A scale near zero would blow up the divisions by s below.
        if (!bleeds(*rt, i) || s < 1e-6f) continue;
        const float lo = pivotAt[i] + s * f.local.min[i], hi = pivotAt[i] + s * f.local.max[i];
        // The overlap is measured in the parent's units, then divided by s: a safe edge at 50, a
        // left side at -10 and a scale of 2 give 60 / 2 = 30. A parent side without an unsafe
        // strip passes none on, even if the element sticks out there.
        float inMin = parent.unsafeMin[i] > 0.f ? std::max(0.f, safe.min[i] - lo) / s : 0.f;
        float inMax = parent.unsafeMax[i] > 0.f ? std::max(0.f, hi - safe.max[i]) / s : 0.f;
        if (inMin + inMax > size[i] && inMin + inMax > 0.f) {
            // Strips wider than the element together are shrunk in proportion so that safe() does
            // not turn inside out: 90 and 60 in a size of 100 become 60 and 40.
            const float k = std::max(size[i], 0.f) / (inMin + inMax);
            inMin *= k;
            inMax *= k;
        }
        f.unsafeMin[i] = inMin;
        f.unsafeMax[i] = inMax;
    }
    return f;
}

// Effects add up down the tree: alpha 0.5 inside alpha 0.8 gives 0.4, and once raycasts is off or
// dimmed is on, no descendant can undo it.
Frame applyGroups(Frame f, const SceneObject& object) {
    for (auto* g : object.getAll<CanvasGroup>()) {
        if (!g->enabled()) continue;
        f.alpha *= g->alpha;
        f.raycasts = f.raycasts && g->blocksRaycasts;
    }
    if (const auto* b = object.get<Button>(); b && b->enabled() && !b->interactable) f.dimmed = true;
    if (const auto* s = object.get<Slider>(); s && s->enabled() && !s->interactable) f.dimmed = true;
    return f;
}

// Decides what can be hit, while handlesPointers() decides who acts on the hit. A button's label
// may be hit without handling anything, and receiver() then climbs to the button.
bool receivesPointers(const SceneObject& object) {
    for (auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Slider*>(c.get())) return true;
    }
    return false;
}

bool handlesPointers(const SceneObject& object) {
    for (auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Slider*>(c.get()) ||
            dynamic_cast<const Behaviour*>(c.get()))
            return true;
    }
    return false;
}

Canvas* rootCanvasOf(const SceneObject& object) {
    // The loop runs to the top without stopping, so the outermost canvas wins; null when there is
    // none.
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->object().get<Canvas>()) root = c;
    return root;
}

// No canvas group above says "not interactable".
bool groupsInteractable(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (auto* g : t->object().getAll<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

struct Hit {
    SceneObject* object;
    Rect rect;
};

}  // namespace

struct UiSystem::Impl {
    Engine* engine = nullptr;
    std::vector<Ref<Canvas>> canvases;
    // Serials grow in order of registration and settle the order of canvases with equal sortOrder.
    unsigned nextSerial = 1;
    std::string toast;
    // Negative means no toast is showing; otherwise a moment in unscaled time.
    double toastUntil = -1.0;
    UiLanguage language;
    FocusNavigator focus;
    Vec2 canvas{ReferenceFrame::kWidth, ReferenceFrame::kHeight};
    std::optional<Rect> safeArea;  // none: the whole frame
    Rect safe() const {
        if (!safeArea) return {{0.f, 0.f}, canvas};
        const Vec2 lo = glm::clamp(safeArea->min, Vec2(0.f), canvas);
        // Clamping the upper corner to at least lo turns a reversed area into an empty one, not a
        // negative one.
        return {lo, glm::clamp(safeArea->max, lo, canvas)};
    }
    // The frame of a root canvas: the whole reference frame on the screen.
    Frame top() const {
        Frame f;
        f.local = {{0.f, 0.f}, canvas};
        const Rect s = safe();
        // A safe area from x = 50 to 1230 on a canvas 1280 wide leaves strips of 50 on both sides.
        f.unsafeMin = s.min;
        f.unsafeMax = canvas - s.max;
        return f;
    }
    // Per pointer id: the object that took its press, and the slider it drags.
    std::map<int, Ref<SceneObject>> pressed;
    std::map<int, Ref<Slider>> dragging;

    std::vector<Canvas*> roots() {
        std::erase_if(canvases, [](const Ref<Canvas>& c) { return !c; });
        std::vector<Canvas*> out;
        for (auto& ref : canvases) {
            Canvas* c = ref.get();
            if (!c->object().activeInHierarchy() || !c->enabled()) continue;
            if (rootCanvasOf(c->object()) != c) continue;  // nested: part of the outer tree
            out.push_back(c);
        }
        std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
            if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
            return a->serial() < b->serial();
        });
        return out;
    }

    template <class Visit>
    void walk(SceneObject& object, const Frame& parent, const Visit& visit) {
        // Returning here leaves out the whole subtree.
        if (!object.activeInHierarchy() || object.destroyed()) return;
        const Frame f = applyGroups(childFrame(parent, object), object);
        // Visiting the parent before its children puts children on top, both in the draw list and
        // in hit tests.
        visit(object, f);
        for (Transform* c : object.transform().children()) walk(c->object(), f, visit);
    }

    template <class Visit>
    void walkAll(const Visit& visit) {
        for (Canvas* c : roots()) {
            // The canvas covers the reference frame, whatever its own transform says.
            const Frame f = applyGroups(top(), c->object());
            visit(c->object(), f);
            for (Transform* child : c->object().transform().children()) walk(child->object(), f, visit);
        }
    }

    SceneObject* hitElement(const Vec2& p) {
        SceneObject* top = nullptr;
        walkAll([&](SceneObject& o, const Frame& f) {
            // No early exit: later elements lie on top, so the last match is the one wanted.
            if (f.raycasts && receivesPointers(o) && f.toReference(f.local).contains(p)) top = &o;
        });
        return top;
    }

    // Buttons a finger could press now; only `only` when given.
    std::vector<FocusNavigator::Candidate> pressable(const SceneObject* only) {
        std::vector<FocusNavigator::Candidate> out;
        walkAll([&](SceneObject& o, const Frame& f) {
            if (only && &o != only) return;
            const Button* b = o.get<Button>();
            if (b && b->enabled() && b->interactable && groupsInteractable(o))
                out.push_back({&o, f.toReference(f.local)});
        });
        // Drops buttons whose centre is covered by something else. Each check walks the whole UI
        // again, which is why `only` is worth passing.
        std::erase_if(
            out, [&](const FocusNavigator::Candidate& c) { return receiver(c.rect.center()) != c.object; });
        return out;
    }

    SceneObject* receiver(const Vec2& p) {
        SceneObject* hit = hitElement(p);
        if (!hit) return nullptr;
        // The nearest ancestor that handles pointers takes the press. Without one the hit itself
        // takes it, and so still blocks what lies beneath.
        for (Transform* t = &hit->transform(); t; t = t->parent())
            if (handlesPointers(t->object())) return &t->object();
        return hit;
    }

    static void tellBehaviours(SceneObject& o, bool down) {
        // A callback may destroy the object, after which its remaining behaviours must not be
        // touched.
        Ref<SceneObject> alive(&o);
        for (auto* b : o.getAll<Behaviour>()) {
            if (!alive || !b->isActiveAndEnabled()) continue;
            if (down)
                b->onPointerDown();
            else
                b->onPointerUp();
        }
    }

    static void dragSlider(Slider& s, const UiSystem& ui, const Vec2& p) {
        const auto* rt = s.object().get<RectTransform>();
        if (!rt) return;
        const Rect r = ui.screenRect(*rt);
        const float w = r.size().x;
        // On a slider from x = 200 to 600, a pointer at 300 gives 0.25, or 2.5 in a range of 0 to
        // 10. Beyond the ends the value stays at the limit.
        const float f = w > 0.f ? std::clamp((p.x - r.min.x) / w, 0.f, 1.f) : 0.f;
        s.setValue(s.minValue + (s.maxValue - s.minValue) * f);
    }

    void down(UiSystem& ui, int id, const Vec2& p) {
        SceneObject* target = receiver(p);
        if (!target) return;
        // dragSlider() calls listeners that may destroy the target, so the ref is tested again
        // before the behaviours are told.
        Ref<SceneObject> ref(target);
        pressed[id] = ref;
        // Set even on a button that is not interactable; up() decides whether a click follows.
        if (auto* b = target->get<Button>(); b && b->enabled()) b->pressed_ = true;
        if (auto* s = target->get<Slider>();
            s && s->enabled() && s->interactable && groupsInteractable(*target)) {
            dragging[id] = s;
            dragSlider(*s, ui, p);
        }
        if (ref) tellBehaviours(*target, true);
    }

    void move(UiSystem& ui, int id, const Vec2& p) {
        auto it = dragging.find(id);
        if (it == dragging.end()) return;
        // A slider switched off during the drag stops following, but its entry stays until the
        // release.
        if (Slider* s = it->second.get(); s && s->isActiveAndEnabled()) dragSlider(*s, ui, p);
    }

    // Whether the press of this pointer was on `expected` (any object when null).
    bool up(int id, const Vec2& p, const SceneObject* expected) {
        auto it = pressed.find(id);
        if (it == pressed.end()) return false;
        if (expected && it->second.get() != expected) return false;  // that press stays down
        // The entry is erased before any callback runs, so a behaviour that presses or releases
        // the same id does not meet this old press.
        Ref<SceneObject> was = it->second;
        pressed.erase(it);
        dragging.erase(id);
        SceneObject* o = was.get();
        if (!o) return false;
        Button* b = o->get<Button>();
        if (b) b->pressed_ = false;
        tellBehaviours(*o, false);
        // `was` is tested first because o and b must not be used once a behaviour has destroyed
        // the object. The result is true all the same, since the press did end.
        if (!was || !b || !b->isActiveAndEnabled() || !b->interactable || !groupsInteractable(*o))
            return true;
        // Sliding off before letting go cancels the click.
        if (receiver(p) == o) b->invokeClick();
        return true;
    }
};

UiSystem::UiSystem() : impl_(std::make_unique<Impl>()) {}
UiSystem::~UiSystem() = default;

void UiSystem::attach(Engine& engine, Services& services) {
    impl_->engine = &engine;
    services.ui = this;
}

void UiSystem::beginFrame() {
    // A copy: callbacks may inject further events, which wait for the next frame.
    const std::vector<PointerEvent> events = impl_->engine->input().pointerEvents();
    for (const PointerEvent& e : events) {
        switch (e.action) {
            case PointerEvent::Action::Down:
                impl_->down(*this, e.id, e.position);
                break;
            case PointerEvent::Action::Move:
                impl_->move(*this, e.id, e.position);
                break;
            case PointerEvent::Action::Up:
                impl_->up(e.id, e.position, nullptr);
                break;
        }
    }
    // Keys: a full search only when one is pressed; otherwise only the focused button is checked.
    const FocusNavigator::Move move = FocusNavigator::moveOf(impl_->engine->input());
    if (move == FocusNavigator::Move::None && !impl_->focus.focused()) return;
    // Without an arrow key only the focused button matters; if Enter comes with nothing focused,
    // this is null and all buttons are gathered.
    const SceneObject* only = move == FocusNavigator::Move::None || move == FocusNavigator::Move::Press
                                  ? impl_->focus.focused()
                                  : nullptr;
    // Without a key, apply() still refreshes the focus rectangle and hides the focus once its
    // button can no longer be pressed.
    if (SceneObject* target = impl_->focus.apply(move, impl_->pressable(only))) click(*target);
}

void UiSystem::sceneLoaded(Scene& scene) {
    (void)scene;
    // A fresh navigator also has `enabled` back on, so a scene that wants it off must switch it
    // off after this.
    impl_->focus = FocusNavigator{};
}

void UiSystem::advance(float dt, float realDt) {
    (void)dt;
    (void)realDt;
    // Unscaled time lets a toast run out even while game time is slowed or stopped.
    if (impl_->toastUntil >= 0.0 && impl_->engine->time().unscaledTime >= impl_->toastUntil) {
        impl_->toast.clear();
        impl_->toastUntil = -1.0;
    }
}

namespace {
// Must differ from the ids of real pointers, or a script step would end a finger's press.
constexpr int kScriptPointer = -1;

const char* refusal(const SceneObject& object, SceneObject* reached) {
    // Tested first because press() does not search for an inactive object, which leaves `reached`
    // null as well.
    if (!object.activeInHierarchy()) return "it is not active";
    if (!reached) return "nothing there takes pointers";
    return "something else takes the pointer there";
}
}  // namespace

// True means the press arrived and was released, not that click handlers ran: a button that is not
// interactable also gives true.
bool UiSystem::click(SceneObject& object) {
    if (!press(object)) return false;
    return release(object);
}

bool UiSystem::press(SceneObject& object) {
    const auto* rt = object.get<RectTransform>();
    SceneObject* reached = nullptr;
    if (rt && object.activeInHierarchy()) reached = impl_->receiver(screenRect(*rt).center());
    if (reached != &object) {
        impl_->engine->log().info("UI: pointer did not reach " + object.path() + ": " +
                                  refusal(object, reached));
        return false;
    }
    // The point far outside the canvas keeps this release from clicking anything.
    impl_->up(kScriptPointer, Vec2(-1e9f), nullptr);  // a press left over from an earlier script step
    // The rectangle is worked out again because callbacks of that release may have moved the
    // element.
    impl_->down(*this, kScriptPointer, screenRect(*rt).center());
    return true;
}

bool UiSystem::release(SceneObject& object) {
    const auto* rt = object.get<RectTransform>();
    const Vec2 at = rt ? screenRect(*rt).center() : Vec2(-1e9f);
    // If the script's press is on another object, that press stays down and the result is false.
    return impl_->up(kScriptPointer, at, &object);
}

// Does not tell whether something covers the button; hitTest() does.
bool UiSystem::interactable(const SceneObject& object) const {
    const auto* b = object.get<Button>();
    return b && b->isActiveAndEnabled() && b->interactable && groupsInteractable(object);
}

SceneObject* UiSystem::hitTest(const Vec2& point) const { return impl_->receiver(point); }

Rect UiSystem::screenRect(const RectTransform& rect) const {
    // The chain from the root canvas down to this element.
    std::vector<const SceneObject*> chain;
    const Canvas* root = rootCanvasOf(rect.object());
    for (const Transform* t = &rect.transform(); t; t = t->parent()) {
        // The root canvas is left out because top() stands for it, as in walkAll().
        if (root && &t->object() == &root->object()) break;
        chain.push_back(&t->object());
    }
    Frame f = impl_->top();
    // Runs from the outermost element inwards, as each frame needs its parent's. Groups are
    // skipped since they do not affect the rectangle.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = childFrame(f, **it);
    return f.toReference(f.local);
}

std::vector<UiDrawItem> UiSystem::drawList() const {
    std::vector<UiDrawItem> out;
    int order = 0;
    impl_->walkAll([&](SceneObject& o, const Frame& f) {
        // Only a root canvas sets the order; nested ones keep the outer canvas's value.
        if (auto* c = o.get<Canvas>(); c && rootCanvasOf(o) == c) order = c->sortOrder;
        for (auto* g : o.getAll<Graphic>()) {
            if (!g->enabled()) continue;
            out.push_back({&o, g, f.toReference(f.local), f.alpha * g->renderedAlpha(), order, f.dimmed});
        }
    });
    return out;
}

FocusNavigator& UiSystem::focus() { return impl_->focus; }
const FocusNavigator& UiSystem::focus() const { return impl_->focus; }

UiLanguage& UiSystem::language() { return impl_->language; }
const UiLanguage& UiSystem::language() const { return impl_->language; }

void UiSystem::showToast(std::string_view text, float seconds) {
    impl_->toast.assign(text);
    impl_->toastUntil = impl_->engine->time().unscaledTime + seconds;
}

std::string_view UiSystem::currentToast() const {
    // The time is checked here too, so an expired toast is hidden even before advance() clears it.
    // The view points into the stored string and ends with the next change to it.
    if (impl_->toastUntil < 0.0 || impl_->engine->time().unscaledTime >= impl_->toastUntil) return {};
    return impl_->toast;
}

// At least 1 x 1, so the canvas has an area even for a window of size zero.
void UiSystem::setCanvasSize(const Vec2& size) { impl_->canvas = glm::max(size, Vec2(1.f)); }

Vec2 UiSystem::canvasSize() const { return impl_->canvas; }

// Stored as given and clamped on reading, so it may be set before or after the canvas size.
void UiSystem::setSafeArea(const Rect& area) { impl_->safeArea = area; }

Rect UiSystem::safeArea() const { return impl_->safe(); }

void UiSystem::addCanvas(Canvas& canvas) {
    // Adding a canvas twice keeps its first serial, and so its place among equals; removing and
    // adding it again puts it last.
    for (auto& c : impl_->canvases)
        if (c.get() == &canvas) return;
    canvas.serial_ = impl_->nextSerial++;
    impl_->canvases.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(impl_->canvases, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

}  // namespace engine
