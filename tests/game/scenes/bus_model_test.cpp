/*
 * Checks the buses at three levels: the catalogue's figures, the bare models and one bus being
 * driven. The model tests go through forEveryBusModel, which builds the six models in one scene
 * and hands each with its catalogue entry to a lambda that measures positions and meshes directly.
 * The LivingBus tests load the driving scene instead, set a command with drive(), let game time
 * pass and then read lamps, door leaves, height or speed. A command stays in force until the next
 * drive() replaces it, so the order of the drive() calls and waits makes up each scenario.
 */
#include "game/scenes/bus_model.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/intersect.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"
#include "game/content/bus_catalog.h"
#include "game/content/palette.h"
#include "game/effects/horizontal_rotation.h"
#include "game/effects/sliding_door.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/bus_lights.h"
#include "game/mission/game_manager.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

using content::BusBody;
using content::BusCatalog;

TEST(BusLine, TheSixBusesDifferAndNoneIsDarkerThanTheRoad) {
    std::set<BusBody> bodies;
    std::set<int> lengths;
    for (int n = 1; n <= BusCatalog::kCount; ++n) {
        const content::BusEntry& bus = BusCatalog::bus(n);
        bodies.insert(bus.body);
        // Lengths are compared in whole tenths, rounded by adding a half before the cut: 11.96
        // gives 119.6 + 0.5 = 120.1, so 120. Two buses that round to the same tenth leave the set
        // one short of kCount at the end.
        lengths.insert(static_cast<int>(bus.size.z * 10.f + 0.5f));
        // The paint must beat the asphalt by a quarter, not merely match it: a road luminance of
        // 0.2 asks for more than 0.25.
        EXPECT_GT(content::luminance(bus.bodyColour), 1.25f * content::luminance(content::kAsphaltColour))
            << bus.name;
        if (bus.body == BusBody::DoubleDecker) {
            EXPECT_GT(bus.size.y, 4.f) << bus.name;
        }
        if (bus.body == BusBody::Midi) {
            EXPECT_LT(bus.size.z, 10.f) << bus.name;
        }
        if (bus.body == BusBody::Long) {
            EXPECT_GT(bus.size.z, 13.5f) << bus.name;
        }
    }
    for (BusBody needed : {BusBody::Midi, BusBody::City, BusBody::Long, BusBody::DoubleDecker})
        EXPECT_TRUE(bodies.count(needed)) << static_cast<int>(needed);
    EXPECT_EQ(lengths.size(), static_cast<std::size_t>(BusCatalog::kCount));  // no two the same length
}

// Builds the six buses' models side by side in the garage and hands each to `check`.
template <class Check>
void forEveryBusModel(Check check) {
    // The fixture owns the scene and goes when this function returns, so a check must not keep the
    // model's pointers. The checks read local positions, which makes them independent of where a
    // bus's root stands.
    testsupport::GameFixture game;
    game.load("Garage", 1, [&](engine::Scene& scene) {
        for (int n = 1; n <= BusCatalog::kCount; ++n) {
            auto& root = scene.create("Bus" + std::to_string(n));
            check(scenes::busModel(scene, root, n), BusCatalog::bus(n));
        }
    });
}

TEST(BusLine, EveryModelHasItsWheelsInsideTheBodyAndADoorOnTheKerbSide) {
    forEveryBusModel([](const scenes::BusModel& model, const content::BusEntry& bus) {
        // A failed ASSERT returns from this lambda only, so the remaining buses are still checked.
        ASSERT_EQ(model.wheels.size(), 4u);
        EXPECT_EQ(model.tagWheels.size(), bus.body == BusBody::Long ? 2u : 0u) << bus.name;
        for (auto* wheel : model.wheels) {
            const engine::Vec3 at = wheel->transform().localPosition();
            // The wheel's centre is allowed 0.16 less than half the width: on a bus 2.5 wide that
            // is 1.25 - 0.16, so up to 1.09 from the middle on either side.
            EXPECT_LT(std::abs(at.x) + 0.16f, 0.5f * bus.size.x)
                << bus.name;  // tucked under, not sticking out
            EXPECT_LT(std::abs(at.z), 0.5f * bus.size.z - 0.5f) << bus.name;
        }
        EXPECT_FALSE(model.doorLeaves.empty());
        // Leaves come in pairs that slide apart, so an odd count means half a door.
        EXPECT_EQ(model.doorLeaves.size() % 2, 0u);
        for (auto* leaf : model.doorLeaves) {
            // Positive x is the kerb side. The leaf's centre has to lie outside the body's flank,
            // or the shell would cover it.
            EXPECT_GT(leaf->transform().localPosition().x, 0.5f * bus.size.x) << bus.name;
        }
        EXPECT_EQ(model.brakeLights.size(), 2u);
        EXPECT_FALSE(model.leftIndicators.empty());
        EXPECT_FALSE(model.rightIndicators.empty());
    });
}

// Whether the segment from `from` to `to` passes through a triangle of `mesh`.
bool crosses(const engine::Mesh& mesh, const engine::Vec3& from, const engine::Vec3& to) {
    // Three indices make a triangle. Writing the bound as i + 2 < size keeps an empty mesh from
    // wrapping the unsigned size below zero.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        engine::Vec2 corner;
        float along = 0.f;  // in lengths of the segment
        // The direction is passed unnormalised, so `along` is 0 at `from` and 1 at `to`. The range
        // check is what turns the endless line into a segment: with the eye 2 away, a triangle 0.5
        // from it gives 0.25 and counts, while one at 3 gives 1.5 and does not.
        if (glm::intersectRayTriangle(from, to - from, mesh.vertices[mesh.indices[i]].position,
                                      mesh.vertices[mesh.indices[i + 1]].position,
                                      mesh.vertices[mesh.indices[i + 2]].position, corner, along) &&
            along >= 0.f && along <= 1.f)
            return true;
    }
    return false;
}

// Seen from the side, every wheel shows in its arch: nothing of the body's shell lies between it
// and the eye, and no door stands over it.
TEST(BusLine, EveryWheelShowsInAnOpenArchClearOfTheDoors) {
    forEveryBusModel([](const scenes::BusModel& model, const content::BusEntry& bus) {
        const engine::SceneObject* shell = model.shell->find("Shell");
        ASSERT_NE(shell, nullptr);
        // The mesh's vertices are compared with the wheels' local positions without a transform
        // between them, so the test relies on the shell and the wheels sharing one space.
        const engine::Mesh& body = *shell->get<engine::MeshRenderer>()->customMesh();
        // A copy, so that the tag wheels can be added and held to the same rules without changing
        // the model.
        std::vector<engine::SceneObject*> wheels = model.wheels;
        wheels.insert(wheels.end(), model.tagWheels.begin(), model.tagWheels.end());
        for (const engine::SceneObject* wheel : wheels) {
            const engine::Vec3 at = wheel->transform().localPosition();
            // The eye stands 2 further out than the wheel's centre on the wheel's own side, at the
            // same height and z, so the sight line runs straight across the bus: a wheel at x = -1
            // is seen from x = -3.
            const engine::Vec3 eye(at.x + (at.x > 0.f ? 2.f : -2.f), at.y, at.z);
            EXPECT_FALSE(crosses(body, eye, at)) << bus.name << ": the body hides the wheel at " << at.z;
            if (at.x < 0.f) continue;  // the doors are on the kerb side
            for (const engine::SceneObject* leaf : model.doorLeaves) {
                const float z = leaf->transform().localPosition().z;
                // Distances are taken along the bus between centres: a wheel of radius 0.5 needs
                // the leaf's centre more than 0.79 away.
                EXPECT_GT(std::abs(z - at.z), 0.29f + bus.drive.wheelRadius)
                    << bus.name << ": a door leaf over the wheel at " << at.z;
            }
        }
    });
}

// Seen from ahead, nothing of the stripes lies in front of the windscreen (a stripe leaning
// through the glass shows as a broken line along it), and the glass covers none of the route
// display's words.
TEST(BusLine, TheWindscreenStandsInFrontOfTheStripes) {
    forEveryBusModel([](const scenes::BusModel& model, const content::BusEntry& bus) {
        const engine::SceneObject* screen = model.shell->find("Windscreen");
        const engine::SceneObject* stripes = model.shell->find("Stripes");
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(stripes, nullptr);
        const engine::Mesh& paint = *stripes->get<engine::MeshRenderer>()->customMesh();
        const engine::Transform& glass = screen->transform();
        // Read from the right: scale, then turn, then shift. This carries the glass's unit box,
        // which spans -0.5 to 0.5 on each axis, into the shell's space; another order would skew
        // or misplace a leaning pane.
        const engine::Mat4 toShell = glm::translate(engine::Mat4(1.f), glass.localPosition()) *
                                     glm::mat4_cast(glass.localRotation()) *
                                     glm::scale(engine::Mat4(1.f), glass.localScale());
        // The points are counted as they are visited, because repeated float steps may or may not
        // reach the last value of a loop.
        int hidden = 0, looked = 0;
        for (float x = -0.45f; x <= 0.45f; x += 0.05f)
            for (float y = -0.5f; y <= 0.5f; y += 0.01f) {
                // z = 0.5 is the front face of the unit box. From there the segment looks 2 ahead
                // along +z, the way the bus faces, and paint met on it would cover the glass.
                const engine::Vec3 face(toShell * engine::Vec4(x, y, 0.5f, 1.f));
                hidden += crosses(paint, face, face + engine::Vec3(0.f, 0.f, 2.f));
                ++looked;
            }
        EXPECT_EQ(hidden, 0) << bus.name << ": of " << looked << " points on the glass";
        // And the glass hides none of the route display's words over it.
        const engine::Mat4 toGlass = glm::inverse(toShell);
        // Walks forward from a point in steps of 0.002 and takes each step back into the glass's
        // unit box, where being inside means no coordinate beyond 0.5 in size. The step has to
        // stay smaller than the pane's thickness, or the walk could jump over it.
        auto behindGlass = [&](const engine::Vec3& at) {
            for (float ahead = 0.f; ahead < 0.3f; ahead += 0.002f) {
                const engine::Vec3 p(toGlass * engine::Vec4(at + engine::Vec3(0.f, 0.f, ahead), 1.f));
                if (glm::all(glm::lessThanEqual(glm::abs(p), engine::Vec3(0.5f)))) return true;
            }
            return false;
        };
        int words = 0;
        for (const engine::Transform* part : model.shell->transform().children()) {
            // Words with a negative z belong to the rear half and have no windscreen before them.
            if (part->object().name() != "Word" || part->localPosition().z < 0.f) continue;
            ++words;
            const engine::Vec3 face =
                part->localPosition() + engine::Vec3(0.f, 0.f, 0.5f * part->localScale().z);
            EXPECT_FALSE(behindGlass(face)) << bus.name << ": a word at " << face.x;
        }
        // The exact count keeps the loop honest: if no child were named "Word", the checks above
        // would pass without testing anything.
        EXPECT_EQ(words, 4) << bus.name;
    });
}

// A bus in the driving scene, level 1, with its controls held by the test.
class LivingBus : public ::testing::Test {
protected:
    // Level and bus go into the store, and the scenes are registered, before the load that needs
    // them. The second of game time lets the bus settle, so the tests start from rest.
    void SetUp() override {
        game.store().set(keys::Level, 1);
        game.store().set(keys::Vehicle, 4);
        scenes::registerAll(game.engine().scenes());
        game.load("Game Play", 3, {});
        game.seconds(1.f);
        bus = GameManager::instance->Vehicle.get();
        ASSERT_NE(bus, nullptr);
        lamps = bus->get<BusLights>();
        ASSERT_NE(lamps, nullptr);
    }
    void drive(float throttle, float steer, float brake) {
        engine::DrivingCommand c;
        c.throttle = throttle;
        c.steer = steer;
        c.brake = brake;
        bus->get<engine::DrivingInput>()->setOverride(c);
    }
    // True as soon as one lamp's renderer is flagged unlit, which is how a glowing lamp is drawn.
    // Expecting false therefore demands that the whole list is dark, and an empty list counts as
    // dark.
    static bool lit(const std::vector<engine::Ref<engine::SceneObject>>& lamps) {
        bool any = false;
        for (const auto& l : lamps) any = any || l->get<engine::MeshRenderer>()->unlit;
        return any;
    }
    testsupport::GameFixture game;
    // Both pointers borrow from the scene held by `game` and are good only while that scene is
    // loaded.
    engine::SceneObject* bus = nullptr;
    BusLights* lamps = nullptr;
};

TEST_F(LivingBus, BrakeLightsLightOnlyWhileBraking) {
    drive(1.f, 0.f, 0.f);
    game.seconds(3.f);
    EXPECT_FALSE(lamps->braking());
    EXPECT_FALSE(lit(lamps->brakeLights));
    drive(0.f, 0.f, 1.f);
    game.frames(3);
    EXPECT_TRUE(lamps->braking());
    EXPECT_TRUE(lit(lamps->brakeLights));
    EXPECT_GT(lamps->brakeLights[0]->get<engine::MeshRenderer>()->color.r, 0.9f);
    // Reverse throttle against the roll brakes too.
    drive(1.f, 0.f, 0.f);
    // The bus must be rolling forward again first, since reverse throttle counts as braking only
    // against the roll.
    game.seconds(2.f);
    drive(-1.f, 0.f, 0.f);
    game.frames(3);
    EXPECT_TRUE(lit(lamps->brakeLights));
    drive(0.f, 0.f, 0.f);
    game.seconds(4.f);  // coasted to rest
    EXPECT_FALSE(lit(lamps->brakeLights));
}

TEST_F(LivingBus, TheIndicatorBlinksOnTheSideTheWheelsTurn) {
    drive(0.2f, 1.f, 0.f);
    game.seconds(0.5f);
    int on = 0, off = 0;
    // 90 frames are 1.5 s at 60 frames a second. The side and the dark left lamps are checked on
    // every frame, while the right lamps may be in either state and are only tallied.
    for (int i = 0; i < 90; ++i) {
        game.frames(1);
        EXPECT_EQ(lamps->indicating(), 1);
        EXPECT_FALSE(lit(lamps->leftIndicators));
        (lit(lamps->rightIndicators) ? on : off) += 1;
    }
    EXPECT_GT(on, 20);  // it blinks: both states show over 1.5 s
    EXPECT_GT(off, 20);
    // This command also straightens the wheels, which is what ends the indicating.
    drive(0.f, 0.f, 1.f);
    game.seconds(1.f);
    EXPECT_EQ(lamps->indicating(), 0);
    EXPECT_FALSE(lit(lamps->rightIndicators));
}

TEST_F(LivingBus, TheDoorLeavesSlideApartWithTheDoorsSwingAndShutWithIt) {
    engine::SceneObject* gate = BusCameraConfig::instance->gate.get();
    ASSERT_NE(gate, nullptr);
    auto* doors = bus->find("Body")->get<SlidingDoor>();
    ASSERT_NE(doors, nullptr);
    ASSERT_GE(doors->leaves.size(), 2u);
    engine::SceneObject& front = *doors->leaves[0];
    engine::SceneObject& rear = *doors->leaves[1];
    // Copies taken while the door is shut; both the opening and the return are measured against
    // them.
    const engine::Vec3 frontShut = front.transform().localPosition(),
                       rearShut = rear.transform().localPosition();
    const float gap = frontShut.z - rearShut.z;

    gate->get<HorizontalRotation>()->setEnabled(true);
    game.seconds(0.5f);
    EXPECT_NEAR(doors->openness(), 0.5f, 0.1f);  // the swing takes one real second
    // 1.2 s in all, past the end of the swing, so the openness must have stopped at 1 and not run
    // on.
    game.seconds(0.7f);
    EXPECT_NEAR(doors->openness(), 1.f, 1e-3f);
    EXPECT_GT(front.transform().localPosition().x, frontShut.x + 0.05f);  // out of the body
    EXPECT_GT(front.transform().localPosition().z - rear.transform().localPosition().z, gap + 1.f);  // apart

    // The cut-scene shuts it at once.
    gate->get<HorizontalRotation>()->setEnabled(false);
    // The rotation is switched off before the angle is cleared, so no swing is left to turn the
    // gate again. One frame is enough for the leaves to return, because they follow the gate's
    // angle.
    gate->transform().setLocalEulerAngles({0.f, 0.f, 0.f});
    game.frames(1);
    EXPECT_LT(glm::distance(front.transform().localPosition(), frontShut), 1e-4f);
    EXPECT_LT(glm::distance(rear.transform().localPosition(), rearShut), 1e-4f);
}

}  // namespace

namespace {

// Turned into the kerb at town speed, the bus rides up onto the pavement: its wheels lift by
// about the kerb's height and it keeps rolling (a bump, not a wall).
TEST_F(LivingBus, TheKerbIsABumpNotAWall) {
    auto* controller = bus->get<engine::BusController>();
    const float ground = bus->transform().position().y;
    drive(0.6f, 0.f, 0.f);
    game.seconds(2.5f);
    drive(0.3f, 1.f, 0.f);
    // The extremes start from the values at the moment of turning in, so the run-up from
    // standstill does not count as the slowest speed.
    float highest = ground, slowest = controller->speedKmh(), fastest = slowest;
    // 3.5 s in three parts: 80 frames of full right lock, 60 frames of left lock to come parallel,
    // then 70 frames straight.
    for (int i = 0; i < 210; ++i) {            // onto the pavement, short of the trees
        if (i == 80) drive(0.3f, -0.8f, 0.f);  // straighten up along the kerb
        if (i == 140) drive(0.2f, 0.f, 0.f);
        game.frames(1);
        highest = std::max(highest, bus->transform().position().y);
        slowest = std::min(slowest, controller->speedKmh());
        fastest = std::max(fastest, controller->speedKmh());
    }
    // The lower bound shows that the bus did climb; the upper one that it was not thrown into the
    // air.
    EXPECT_GT(highest - ground, 0.06f);
    EXPECT_LT(highest - ground, 0.4f);
    // If the fastest speed was 24 km/h, the bus may never have dropped to 12 km/h or less on the
    // way up.
    EXPECT_GT(slowest, 0.5f * fastest) << "stopped as by a wall";
}

}  // namespace
