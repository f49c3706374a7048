/*
 * Picks which button the arrow keys focus next, out of the candidates handed in on each call.
 * apply() first looks the remembered object up in that list, then either reports it for a press or
 * moves to the cheapest candidate in the pressed direction. The object, its rectangle and the
 * visible flag outlast the call, so focused() and focusedRect() answer from the latest apply().
 */
#include "engine/ui/focus_navigator.h"

#include <cmath>
#include <limits>

#include "engine/core/input.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
constexpr Vec2 kScreenCentre{640.f, 360.f};

// How far `to` lies from `from` in the direction, with sideways distance weighing double;
// infinite when it does not lie that way at all.
float cost(const Rect& from, const Rect& to, const Vec2& direction) {
    // For Right, a button 100 to the right and 30 higher costs 100 + 2 * 30 = 160, so one 150
    // straight to the right wins.
    const Vec2 d = to.center() - from.center();
    const float along = d.x * direction.x + d.y * direction.y;
    if (along <= 1.f) return std::numeric_limits<float>::infinity();
    const float side = std::abs(d.x * direction.y - d.y * direction.x);
    return along + 2.f * side;
}
}  // namespace

FocusNavigator::Move FocusNavigator::moveOf(const Input& input) {
    if (input.keyDown(Key::Up)) return Move::Up;
    if (input.keyDown(Key::Down)) return Move::Down;
    if (input.keyDown(Key::Left)) return Move::Left;
    if (input.keyDown(Key::Right)) return Move::Right;
    if (input.keyDown(Key::Enter)) return Move::Press;
    return Move::None;
}

SceneObject* FocusNavigator::apply(Move move, const std::vector<Candidate>& candidates) {
    const Candidate* current = nullptr;
    for (const Candidate& c : candidates)
        if (c.object == focused_.get()) current = &c;
    // focused_ itself is kept, so if the object is listed again at the next arrow press, the move
    // starts from it and not from the centre.
    if (!current) visible_ = false;
    if (current) rect_ = current->rect;
    if (!enabled || move == Move::None) return nullptr;
    if (move == Move::Press) return current ? current->object : nullptr;

    const Candidate* best = nullptr;
    // Starting at infinity, the strict comparison below rejects candidates that do not lie in the
    // direction, and the first of equal ones wins.
    float bestCost = std::numeric_limits<float>::infinity();
    if (!current) {
        // Nothing focused yet: the button nearest the centre.
        for (const Candidate& c : candidates) {
            const Vec2 d = c.rect.center() - kScreenCentre;
            const float k = d.x * d.x + d.y * d.y;
            if (k < bestCost) bestCost = k, best = &c;
        }
    } else {
        const Vec2 direction = move == Move::Up     ? Vec2(0.f, 1.f)
                               : move == Move::Down ? Vec2(0.f, -1.f)
                               : move == Move::Left ? Vec2(-1.f, 0.f)
                                                    : Vec2(1.f, 0.f);
        for (const Candidate& c : candidates) {
            if (&c == current) continue;
            const float k = cost(current->rect, c.rect, direction);
            if (k < bestCost) bestCost = k, best = &c;
        }
        if (!best) best = current;  // at the edge: stay
    }
    if (best) {
        focused_ = best->object;
        rect_ = best->rect;
        visible_ = true;
    }
    return nullptr;
}

SceneObject* FocusNavigator::focused() const { return visible_ ? focused_.get() : nullptr; }

std::optional<Rect> FocusNavigator::focusedRect() const {
    if (!enabled || !focused()) return std::nullopt;
    return rect_;
}

}  // namespace engine
