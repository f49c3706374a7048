#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_draw_item.h"
#include "engine/ui/ui_language.h"

namespace engine {

class Canvas;
class RectTransform;
class SceneObject;

// The UI model: layout, hit testing, pointer dispatch and the toast. Free of drawing; the
// renderer asks for screenRect() and drawList(). One per engine (engine().ui()).
//
// Pointers: at the input phase the frame's pointer events (reference coordinates, see
// ReferenceFrame) go to the topmost element under them that receives pointers: an active
// Graphic with raycastTarget, or a Button or Slider, under no canvas group that blocks
// raycasts off. Later siblings lie above earlier ones (children above their parent); canvases
// with a higher sort order lie above lower ones. The event goes to the nearest object, from
// the hit element up its parents, that carries a Button, a Slider or a behaviour.
class UiSystem : public Subsystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void attach(Engine& engine, Services& services) override;
    void beginFrame() override;
    void advance(float dt, float realDt) override;
    // A new scene starts with key navigation on and nothing focused.
    void sceneLoaded(Scene& scene) override;

    // As a finger would, at the centre of the object's rectangle: nothing happens when the
    // object is inactive, covered by something drawn above it, or under a canvas group that
    // blocks input off; the click itself also needs an interactable button. Each returns
    // whether the pointer reached the object. Scripts and tests use these.
    bool click(SceneObject& object);
    bool press(SceneObject& object);
    bool release(SceneObject& object);

    // Whether a click on the object's button would fire: an enabled, interactable Button on
    // an active object, under no canvas group with interactable off.
    bool interactable(const SceneObject& object) const;

    // The object that a pointer at this reference point reaches, or nullptr.
    SceneObject* hitTest(const Vec2& point) const;
    // The element's rectangle in reference coordinates (scales included, rotation ignored).
    Rect screenRect(const RectTransform& rect) const;
    // Every active Image and Text of every canvas, in draw order.
    std::vector<UiDrawItem> drawList() const;

    // The phone's short toast: shown for 2 s of real time; a later toast replaces an earlier.
    void showToast(std::string_view text, float seconds = kToastSeconds);
    // The toast on screen, or "" when none.
    std::string_view currentToast() const;
    static constexpr float kToastSeconds = 2.f;

    // Key and pad navigation between the buttons; runs at the input phase after the pointers.
    FocusNavigator& focus();
    const FocusNavigator& focus() const;

    // The language and text size texts are drawn in; kept across scenes.
    UiLanguage& language();
    const UiLanguage& language() const;

    // The reference frame's size on the screen (ReferenceFrame::canvasSize); the renderer sets
    // it from the window, headless runs keep 1280 x 720.
    void setCanvasSize(const Vec2& size);
    Vec2 canvasSize() const;
    // The part of that frame clear of notches, rounded corners and a home bar, in reference
    // coordinates (ReferenceFrame::safeArea); the whole frame until set. Elements anchored to an
    // edge keep their margin from this area's edge; backgrounds that cover their parent still
    // reach the screen's edges.
    void setSafeArea(const Rect& area);
    Rect safeArea() const;

    // Canvases register themselves when they wake.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
