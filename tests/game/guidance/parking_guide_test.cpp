// The parking guide on a bay of the real driving scene.
#include "game/guidance/parking_guide.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/guidance/current_bay.h"
#include "game/mission/game_manager.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Loads the driving scene and sets the bus down by hand at chosen offsets from the current bay.
// start() has to run first, because the other helpers use the bay, the guide and the bus without
// checking that they exist.
struct ParkingGuideTest : ::testing::Test {
    testsupport::GameFixture game;
    SceneObject* bay = nullptr;

    void start() {
        // The level and vehicle are stored before the load so that they are in place when the
        // scene is built.
        game.store().set(keys::Level, 2);
        game.store().set(keys::Vehicle, 1);
        scenes::registerAll(game.engine().scenes());
        game.load("Game Play", 3, {});
        game.frames(2);
        bay = guidance::currentBay();
        ASSERT_NE(bay, nullptr);
    }
    ParkingGuide& guide() { return *game.scene().findBehaviour<ParkingGuide>(); }
    SceneObject& bus() { return *GameManager::instance->Vehicle.get(); }
    // The bus at rest, `across` metres right of the bay's line and `back` metres before it,
    // turned `yaw` degrees right of the bay's direction.
    void put(float across, float yaw, float back = 0.f) {
        const engine::Transform& t = bay->transform();
        auto* body = bus().get<engine::Rigidbody>();
        // Frozen and without speed, the bus stays where it is put while the frame below runs and
        // the guide reacts.
        body->setConstraints(engine::FreezeAll);
        body->setVelocity(Vec3(0.f));
        // Behind the bay is negative z in its own space, so `back` = 80 gives z = -83; `across` is
        // positive to the right.
        const Vec3 at = t.transformPoint({across, 0.f, -back - 3.f});
        bus().transform().setPositionAndRotation({at.x, 0.1f, at.z},
                                                 t.rotation() * engine::quatFromEuler({0.f, yaw, 0.f}));
        game.frames(1);
    }
    // True only if every child of the Markings object beside the bay has the bright colour; a
    // single child in another colour makes it false.
    bool markingsBright() {
        SceneObject* markings = bay->transform().parent()->object().find("Markings");
        for (engine::Transform* c : markings->transform().children())
            if (c->object().get<engine::MeshRenderer>()->color != ParkingGuide::kBright) return false;
        return true;
    }
};

TEST_F(ParkingGuideTest, NearTheBayItBrightensTheOutlineAndSaysWhatToDo) {
    start();
    put(0.f, 0.f, 80.f);  // far off
    EXPECT_FALSE(guide().panel->activeSelf());
    EXPECT_FALSE(markingsBright());

    // One placement and what the guide should show for it. The dot marks where the bus is, so it
    // lies on the side opposite to the move asked for: 1.2 m to the right puts the dot right and
    // the cue says left.
    struct Case {
        float across, yaw;
        const char* cue;
        int dotSide;  // -1 left of the centre tick, 0 on it, 1 right
    };
    for (const Case c :
         {Case{1.2f, 0.f, "Move left", 1}, Case{-1.2f, 0.f, "Move right", -1}, Case{0.f, 8.f, "Turn left", 0},
          Case{0.f, -8.f, "Turn right", 0}, Case{0.2f, 2.f, "Lined up: stop", 0}}) {
        SCOPED_TRACE(c.cue);
        // The angle alone does not move the dot: 8 degrees at the right place asks for a turn with
        // the dot still in the centre.
        put(c.across, c.yaw);
        EXPECT_TRUE(guide().panel->activeSelf());
        EXPECT_TRUE(markingsBright());
        EXPECT_EQ(guide().cue->text(), c.cue);
        const float x = guide().dot->anchoredPosition().x;
        if (c.dotSide == 0)
            EXPECT_LT(std::abs(x), 0.5f * ParkingGuide::kLinedUp / ParkingGuide::kTrackMetres *
                                       ParkingGuide::kTrackPixels * 2.f);
        else
            EXPECT_GT(x * static_cast<float>(c.dotSide), 5.f);
    }
    // Driving away puts the bay's own paint back.
    put(0.f, 0.f, 80.f);
    EXPECT_FALSE(guide().panel->activeSelf());
    EXPECT_FALSE(markingsBright());
}

}  // namespace
