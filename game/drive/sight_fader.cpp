#include "game/drive/sight_fader.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_camera.h"

using engine::Vec3;

void SightFader::start() {
    candidates_.clear();
    cells_.clear();
    gathered_ = false;
}

void SightFader::gather(engine::SceneObject& o, const engine::Bounds* held) {
    // What hangs on this object is tested with the box of its first faded shape.
    std::optional<engine::Bounds> mine;
    for (engine::MeshRenderer* r : o.getAll<engine::MeshRenderer>()) {
        const engine::Bounds own = engine::worldBounds(*r);
        const Vec3 size = own.size();
        if (std::max({size.x, size.y, size.z}) > largest) continue;
        // A part that hangs on another (a lamp on its post) is in the way when that is: they fade
        // together.
        engine::Bounds b = own;
        if (held) b = {glm::min(own.min, held->min), glm::max(own.max, held->max)};
        if (!mine) mine = b;
        const std::size_t index = candidates_.size();
        candidates_.push_back({r, b, 0});
        const int x0 = static_cast<int>(std::floor(b.min.x / kCell)),
                  x1 = static_cast<int>(std::floor(b.max.x / kCell));
        const int z0 = static_cast<int>(std::floor(b.min.z / kCell)),
                  z1 = static_cast<int>(std::floor(b.max.z / kCell));
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) cells_[cellKey(x, z)].push_back(index);
    }
    for (engine::Transform* c : o.transform().children()) gather(c->object(), mine ? &*mine : held);
}

std::int64_t SightFader::cellKey(int x, int z) {
    // x fills the high half and z the low. Going through uint32 keeps a negative z from spreading
    // its sign bits over x.
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
}

void SightFader::lateUpdate() {
    // Gathered once every object has started, so that scenery built at the start (the traffic
    // lights) is there.
    if (!gathered_) {
        for (auto& root : scenery)
            if (engine::SceneObject* r = root.get()) gather(*r, nullptr);
        gathered_ = true;
    }
    ++frame_;
    for (Faded& f : faded_) f.inTheWay = false;
    const auto* chase = object().get<engine::VehicleCamera>();
    const engine::SceneObject* target = chase && chase->isActiveAndEnabled() ? chase->target.get() : nullptr;
    if (target) {
        // Up to the near side of the bus: what stands beside or beyond the point looked at hides
        // nothing of it.
        const Vec3 eye = transform().position();
        const Vec3 focus = target->transform().position() + Vec3(0.f, chase->lookHeight, 0.f);
        const float length = glm::distance(eye, focus);
        if (length > targetRadius) markInTheWay(eye, focus + (eye - focus) * (targetRadius / length));
    }
    const float step =
        fadeSeconds > 0.f ? engine().time().unscaledDeltaTime * (1.f - fadedAlpha) / fadeSeconds : 1.f;
    for (Faded& f : faded_) {
        engine::MeshRenderer* r = f.renderer.get();
        if (!r) continue;
        f.alpha = f.inTheWay ? std::max(fadedAlpha, f.alpha - step) : std::min(1.f, f.alpha + step);
        r->transparent = true;
        r->color.a = f.ownAlpha * f.alpha;
    }
    std::erase_if(faded_, [](Faded& f) {
        if (!f.renderer) return true;
        if (f.inTheWay || f.alpha < 1.f) return false;
        restore(f);
        return true;
    });
}

void SightFader::markInTheWay(const Vec3& from, const Vec3& to) {
    // The box is widened by the larger radius so that no cell the cone reaches is missed.
    const float widest = std::max(eyeRadius, targetRadius);
    const Vec3 lo = glm::min(from, to) - Vec3(widest), hi = glm::max(from, to) + Vec3(widest);
    const int x0 = static_cast<int>(std::floor(lo.x / kCell)),
              x1 = static_cast<int>(std::floor(hi.x / kCell));
    const int z0 = static_cast<int>(std::floor(lo.z / kCell)),
              z1 = static_cast<int>(std::floor(hi.z / kCell));
    // The cone as a few pieces of the line, each as wide as the cone at its wider end.
    constexpr int kPieces = 3;
    auto inTheWay = [&](const engine::Bounds& b) {
        for (int k = 0; k < kPieces; ++k) {
            const float t0 = static_cast<float>(k) / kPieces, t1 = static_cast<float>(k + 1) / kPieces;
            // With radii 0.3 and 1.5 the pieces are 0.7, 1.1 and 1.5 wide. The max holds even if
            // the eye's radius is the larger.
            const float radius = std::max(eyeRadius + (targetRadius - eyeRadius) * t0,
                                          eyeRadius + (targetRadius - eyeRadius) * t1);
            if (b.nearSegment(from + (to - from) * t0, from + (to - from) * t1, radius)) return true;
        }
        return false;
    };
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            const auto cell = cells_.find(cellKey(x, z));
            if (cell == cells_.end()) continue;
            for (std::size_t i : cell->second) {
                Candidate& c = candidates_[i];
                if (c.seen == frame_) continue;  // filed in more than one cell
                c.seen = frame_;
                engine::MeshRenderer* r = c.renderer.get();
                if (r && r->isActiveAndEnabled() && inTheWay(c.bounds)) fadedEntry(*r).inTheWay = true;
            }
        }
}

SightFader::Faded& SightFader::fadedEntry(engine::MeshRenderer& r) {
    // An existing entry must be reused: its renderer already shows faded values, which would
    // otherwise be stored as its own.
    for (Faded& f : faded_)
        if (f.renderer.get() == &r) return f;
    return faded_.push_back({&r, 1.f, r.color.a, r.transparent, false}), faded_.back();
}

void SightFader::restore(Faded& f) {
    if (engine::MeshRenderer* r = f.renderer.get()) {
        r->transparent = f.ownTransparent;
        r->color.a = f.ownAlpha;
    }
}

void SightFader::onDisable() {
    for (Faded& f : faded_) restore(f);
    faded_.clear();
}

float SightFader::alphaOf(const engine::MeshRenderer& r) const {
    for (const Faded& f : faded_)
        if (f.renderer.get() == &r) return f.alpha;
    return 1.f;
}
