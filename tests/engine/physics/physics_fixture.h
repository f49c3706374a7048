/*
 * Gives physics tests a small engine whose only added service is a PhysicsWorld, plus helpers to
 * fill its active scene. A test builds colliders with box() or ground(), may turn one into a
 * moving body with body(), and then either queries world_ directly or advances time with steps().
 * Everything lives inside engine_, so the references the helpers return end with their object or
 * with the fixture.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

// An engine with only the physics service and helpers that build boxes in its active scene.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() : engine_(engine::Engine::Config{}) {
        engine_.log().setEcho(false);
        // The engine takes ownership and hands back a reference, so world_ only observes and must
        // not outlive engine_.
        world_ = &engine_.add(std::make_unique<engine::PhysicsWorld>());
    }

    engine::Scene& scene() { return engine_.scenes().active(); }

    engine::SceneObject& box(const std::string& name, const engine::Vec3& pos, const engine::Vec3& size,
                             bool trigger = false) {
        engine::SceneObject& o = scene().create(name);
        o.transform().setPosition(pos);
        auto& c = o.add<engine::BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return o;
    }

    engine::Rigidbody& body(engine::SceneObject& o, float mass = 1.f) {
        auto& rb = o.add<engine::Rigidbody>();
        rb.setMass(mass);
        return rb;
    }

    // A 200 x 1 x 200 slab whose top face is y = 0.
    engine::SceneObject& ground() { return box("Ground", {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f}); }

    // Each frame gets exactly one fixed step of time, so that n frames stand for n physics steps.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine_.runFrame(engine::Time::kFixedStep);
    }

    engine::Engine engine_;
    engine::PhysicsWorld* world_ = nullptr;
};
