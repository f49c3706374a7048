// The driving scene as built for the game: what its content puts in place and how it is wired.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/fake_platform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_bounds.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/camera_shaker.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/driving_input.h"
#include "game/content/city_layout.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/mission/time_body.h"
#include "game/mission/water_trap.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"
#include "game/shell/loading_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

// The driving scene loaded for one level, with shorthands for the tests. The HUD and the bus are
// looked up through their instances at every call and not kept, so the shorthands hold no pointer
// of their own.
struct DrivingScene {
    testsupport::GameFixture game;

    explicit DrivingScene(int level, bool online = true) : game(engine::Platform::Kind::Android, online) {
        // Level and bus are stored before the load, because the scene is built from them. The two
        // frames afterwards let its objects start before a test looks at them.
        game.store().set(keys::Level, level);
        game.store().set(keys::Vehicle, 1);
        scenes::registerAll(game.engine().scenes());
        game.load("Game Play", 3, {});
        game.frames(2);
    }
    HoodScript& hud() { return *HoodScript::instance.get(); }
    SceneObject& bus() { return *GameManager::instance->Vehicle.get(); }
    SceneObject& at(const std::string& path) {
        SceneObject* o = game.scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Gives back whether the click reached the control; a button hidden with its panel yields
    // false, which the rewind test uses.
    bool tap(const std::string& path) { return game.engine().ui().click(at(path)); }
    void drive(float throttle, float steer) {
        engine::DrivingCommand c;
        c.throttle = throttle;
        c.steer = steer;
        // The override stays until the next call, so one drive() steers through all the frames
        // that follow.
        bus().get<engine::DrivingInput>()->setOverride(c);
    }
    // Level 11 starts on the quay road: a hard right takes the bus over the edge.
    void driveIntoTheWater() {
        game.seconds(1.f);
        drive(0.6f, 1.f);
        // Waits for the rewind offer to appear, for at most 30 s of game time; a result above 0
        // means it came up within that limit.
        ASSERT_GT(game.framesUntil([&] { return at("HUD/SaveMe").activeInHierarchy(); }, 30.f), 0);
        // Lets go of the pedal and the wheel, or the held command would still be steering hard
        // right once the rewind is over.
        drive(0.f, 0.f);
    }
    float countdownFill() { return at("HUD/SaveMe/Box/Countdown").get<engine::Image>()->fillAmount(); }
    std::string countdownSeconds() {
        return at("HUD/SaveMe/Box/Countdown/Seconds").get<engine::Text>()->text();
    }
};

// Relative luminance contrast of two opaque colours (1 to 21).
float contrast(engine::Vec4 a, engine::Vec4 b) {
    // The 0.05 is already added here, so the ratio below needs no further term: white on black is
    // 1.05 / 0.05 = 21, and equal colours give 1. Alpha is ignored, hence the need for opaque
    // colours.
    auto lum = [](engine::Vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b + 0.05f; };
    const float la = lum(a), lb = lum(b);
    return std::max(la, lb) / std::min(la, lb);
}

template <class T, class F>
void forEachIn(SceneObject& root, F&& f) {
    // Visits the object itself and then its children, depth first, passing the same callable down
    // so that its captured counts add up. Hidden objects are not filtered out; callers that care
    // check for themselves.
    for (T* c : root.getAll<T>()) f(*c);
    for (engine::Transform* child : root.transform().children()) forEachIn<T>(child->object(), f);
}

TEST(LoadingPanels, StayReadableAfterTheDropOffsResetAndTheirBarsFill) {
    DrivingScene s(2);
    GameManager& manager = *GameManager::instance.get();
    ASSERT_EQ(manager.loadings.size(), 4u) << "the skyline and the badge of both loading panels";
    // The colours are copied by value, since the reset below acts on the images themselves.
    std::vector<engine::Vec4> before;
    for (auto& image : manager.loadings) before.push_back(image->colour);
    manager.MakeFadingLoadingsActive();  // as at the end of every alighting
    for (std::size_t i = 0; i < manager.loadings.size(); ++i) {
        engine::Image& image = *manager.loadings[i].get();
        SCOPED_TRACE(image.object().name());
        EXPECT_EQ(image.sprite.texture(), nullptr) << "hidden panels hold no picture through the drive";
        // With the next check this also demands that the images were opaque white before the
        // reset: a tinted picture would come back in other colours.
        EXPECT_EQ(image.colour, engine::Vec4(1.f));
        EXPECT_EQ(image.colour, before[i]) << "as drawn, before and after";
    }
    for (const char* name : {"HUD/LoadingToGamePlay", "HUD/LoadingToLevels"}) {
        SCOPED_TRACE(name);
        SceneObject& panel = s.at(name);
        // The panel has to be shown for a frame before it is inspected, because it holds its
        // pictures only while active.
        panel.setActive(true);
        s.game.frames(1);
        const engine::Vec4 backdrop = panel.get<engine::Image>()->colour;
        // The contrast below is reckoned against this colour alone, which is right only if nothing
        // shines through it.
        EXPECT_EQ(backdrop.a, 1.f);
        int texts = 0;
        forEachIn<engine::Text>(panel, [&](engine::Text& t) {
            ++texts;
            // On a black backdrop a text of luminance 0.2 gives 0.25 / 0.05 = 5 and passes; one of
            // 0.15 gives 4 and fails.
            EXPECT_GT(contrast(t.colour, backdrop), 4.5f) << t.text();
        });
        EXPECT_GE(texts, 2);
        for (const char* picture : {"Art", "Badge"})
            EXPECT_NE(panel.find(picture)->get<engine::Image>()->sprite.texture(), nullptr)
                << picture << ": a picture of its own while shown";
        // The bar draws the manager's progress.
        auto* manager = panel.get<LoadingManager>();
        ASSERT_NE(manager, nullptr);
        // From here `manager` is the panel's LoadingManager, hiding the GameManager of the same
        // name outside the loop.
        manager->loadingBar->setValue(0.5f);
        s.game.frames(1);
        int filled = 0;
        forEachIn<engine::Image>(manager->loadingBar->object(), [&](engine::Image& image) {
            // Only a visible image of the Filled type can show progress. Other images of the bar
            // are passed over, and exactly one filling image must remain.
            if (image.type != engine::Image::Type::Filled || !image.object().activeInHierarchy()) return;
            ++filled;
            EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
        });
        EXPECT_EQ(filled, 1);
        panel.setActive(false);
        EXPECT_EQ(panel.find("Badge")->get<engine::Image>()->sprite.texture(), nullptr) << "given back";
    }
}

// Every spot of the ground the bus can reach, kerb to kerb and out to the walls, has a drawn
// surface over it (roads, junctions, pavements, lawns, the quay), not the sky below.
TEST(CityGround, EveryReachableSpotIsDrawn) {
    DrivingScene s(1);
    // The footprint of a drawn surface, aligned with the axes, and the height of its upper side.
    struct Top {
        float x0, x1, z0, z1, y;
    };
    std::vector<Top> tops;
    forEachIn<engine::MeshRenderer>(s.at("City"), [&](engine::MeshRenderer& mesh) {
        if (!mesh.object().activeInHierarchy()) return;
        // Boxes and planes are the kinds whose footprint is read here from position and scale
        // alone.
        if (mesh.kind != engine::MeshKind::Box && mesh.kind != engine::MeshKind::Plane) return;
        const engine::Vec3 c = mesh.object().transform().position(),
                           size = mesh.object().transform().lossyScale();
        // A plane is its own top, while a box reaches half its height above its centre: centred at
        // -0.1 and 0.2 high, it tops out at 0.
        const float top = mesh.kind == engine::MeshKind::Plane ? c.y : c.y + 0.5f * size.y;
        tops.push_back(
            {c.x - 0.5f * size.x, c.x + 0.5f * size.x, c.z - 0.5f * size.z, c.z + 0.5f * size.z, top});
    });
    const content::CityLayout& city = content::cityLayout();
    int bare = 0;
    std::string where;
    // Samples every 2 units, starting half a unit in so that the first ones do not fall on the
    // outer edge.
    for (float x = city.minX() + 0.5f; x < city.maxX(); x += 2.f)
        for (float z = city.quayZ() + 0.5f; z < city.maxZ(); z += 2.f) {
            // The edges are inclusive, so a spot on the seam of two surfaces counts as covered.
            // Tops at -0.05 or lower do not count, as they lie beneath the ground being driven on.
            const bool drawn = std::any_of(tops.begin(), tops.end(), [&](const Top& t) {
                return x >= t.x0 && x <= t.x1 && z >= t.z0 && z <= t.z1 && t.y > -0.05f;
            });
            if (drawn) continue;
            // All bare spots are counted, but only the first five are written out, to keep the
            // message short.
            if (++bare <= 5)
                where += " (" + std::to_string(static_cast<int>(x)) + ", " +
                         std::to_string(static_cast<int>(z)) + ")";
        }
    EXPECT_EQ(bare, 0) << "spots with nothing drawn, for instance" << where;
}

// What stands in far off for the windows, the tree crowns, the cars' wheels and the pools of
// lamp light is simpler than the near mesh and fills the same space, so nothing jumps as it swaps.
TEST(FarMeshes, AreSimplerThanTheNearOnesAndFillTheSameSpace) {
    DrivingScene s(17);  // at night: the pools of light are on
    std::map<std::string, int> stands;
    for (const auto& object : s.game.scene().objects()) {
        const auto* r = object->get<engine::MeshRenderer>();
        // Only objects that have both a near mesh of their own and a far one can be compared.
        if (!r || !r->farMesh() || !r->customMesh()) continue;
        const engine::Mesh &nearMesh = *r->customMesh(), &farMesh = *r->farMesh();
        ++stands[object->name()];
        EXPECT_LT(farMesh.indices.size(), nearMesh.indices.size()) << object->name();
        const engine::Bounds n = engine::boundsOf(nearMesh), f = engine::boundsOf(farMesh);
        for (int axis = 0; axis < 3; ++axis) {
            // A tenth of the near mesh's extent plus a fixed 0.01: an extent of 4 allows 0.41. The
            // fixed part leaves some tolerance on an axis where the mesh is flat and the extent is
            // 0.
            const float slack = 0.1f * (n.max[axis] - n.min[axis]) + 0.01f;
            EXPECT_NEAR(f.min[axis], n.min[axis], slack) << object->name() << " axis " << axis;
            EXPECT_NEAR(f.max[axis], n.max[axis], slack) << object->name() << " axis " << axis;
        }
    }
    // A name that was never met reads as 0 from the map and fails, so the loop above cannot pass
    // by finding nothing to compare.
    for (const char* name : {"Windows", "Crown", "Wheels", "Pool"}) EXPECT_GT(stands[name], 0) << name;
}

TEST(ThrottleShake, TheFirstPressOfTheGasPedalShakesTheDrivingCamera) {
    DrivingScene s(1);
    engine::CameraShaker* shaker = s.hud().mainCamera->object().get<engine::CameraShaker>();
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(engine::CameraShaker::find(s.game.engine()), shaker);
    EXPECT_EQ(s.game.store().get(keys::Shaker), 0);
    // Pressed and not released: the pedal stays down while the shake is watched.
    ASSERT_TRUE(s.game.engine().ui().press(s.at("HUD/Controls/Gas")));
    s.game.frames(1);
    EXPECT_EQ(shaker->activeShakes(), 1u);
    EXPECT_EQ(s.game.store().get(keys::Shaker), 1);
    // The largest offset over 60 frames is kept, because a shake swings through zero and a single
    // frame might catch it there.
    float most = 0.f;
    for (int i = 0; i < 60; ++i) {
        s.game.frames(1);
        most = std::max(most, glm::length(shaker->positionOffset()));
    }
    EXPECT_GT(most, 0.02f) << "the camera moves with the shake";
    s.game.engine().ui().release(s.at("HUD/Controls/Gas"));
    // Long enough for the first shake to die out, so a shake counted after the second press could
    // only be a new one.
    s.game.seconds(2.5f);
    EXPECT_EQ(shaker->activeShakes(), 0u);
    s.game.engine().ui().press(s.at("HUD/Controls/Gas"));
    s.game.seconds(0.5f);
    EXPECT_EQ(shaker->activeShakes(), 0u) << "one shake a drive";
}

TEST(RewindOffer, TheVideoButtonRewindsAtOnceAndTheCountdownStops) {
    DrivingScene s(11);
    s.driveIntoTheWater();
    EXPECT_EQ(s.countdownSeconds(), "3");
    // 3 - 1.2 leaves 1.8 s, and the label shows seconds rounded up, so it reads 2.
    s.game.seconds(1.2f);
    EXPECT_EQ(s.countdownSeconds(), "2");
    ASSERT_TRUE(s.tap("HUD/SaveMe/Box/VideoButton"));
    s.game.frames(1);
    EXPECT_TRUE(TimeBody::instance->isRewinding);
    EXPECT_EQ(s.game.store().get(keys::FreeCash), 1) << "the video is asked for too";
    // Answered: the buttons are gone, the countdown holds, a second tap reaches nothing.
    const float held = s.countdownFill();
    EXPECT_FALSE(s.at("HUD/SaveMe/Box/VideoButton").activeInHierarchy());
    EXPECT_FALSE(s.at("HUD/SaveMe/Box/RewindButton").activeInHierarchy());
    EXPECT_FALSE(s.tap("HUD/SaveMe/Box/VideoButton"));
    // Together with the 1.2 s above this makes 3.7 s since the fall.
    s.game.seconds(2.5f);  // past the end of the offer's 3 s
    EXPECT_FLOAT_EQ(s.countdownFill(), held);
    EXPECT_EQ(s.countdownSeconds(), "2");
    ASSERT_GT(s.game.framesUntil([] { return !TimeBody::instance->isRewinding; }, 10.f), 0);
    // Another full offer's length after the rewind: a countdown still running unseen would end the
    // game within it.
    s.game.seconds(3.f);
    EXPECT_FALSE(s.at("HUD/SaveMe").activeInHierarchy());
    EXPECT_FALSE(s.hud().gameOver);
    EXPECT_EQ(s.game.scene().name(), "Game Play");

    // The next fall offers both answers again, from a full three seconds.
    s.driveIntoTheWater();
    EXPECT_TRUE(s.at("HUD/SaveMe/Box/VideoButton").activeInHierarchy());
    EXPECT_TRUE(s.at("HUD/SaveMe/Box/RewindButton").activeInHierarchy());
    EXPECT_EQ(s.countdownSeconds(), "3");
}

TEST(RewindOffer, OfflineTheVideoButtonOnlySaysSo) {
    // The second argument puts the platform offline.
    DrivingScene s(11, false);
    s.driveIntoTheWater();
    ASSERT_TRUE(s.tap("HUD/SaveMe/Box/VideoButton"));
    s.game.frames(1);
    EXPECT_EQ(s.game.platform().toasts().back(), "No Internet Connection");
    // The refused video must not use up the offer: no rewind starts, and the other button stays in
    // reach.
    EXPECT_FALSE(TimeBody::instance->isRewinding);
    EXPECT_TRUE(s.at("HUD/SaveMe/Box/RewindButton").activeInHierarchy());
    // The rewind control still answers.
    ASSERT_TRUE(s.tap("HUD/SaveMe/Box/RewindButton"));
    s.game.frames(1);
    EXPECT_TRUE(TimeBody::instance->isRewinding);
}

}  // namespace
