#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/single_instance.h"

namespace engine {
class Image;
class Scene;
class SceneObject;
}  // namespace engine

// Builds the mission when the driving scene starts: spawns the chosen bus at the level's
// spawn point, selects the level's parking-point set and shows one parking point at random.
class GameManager : public engine::Behaviour, public engine::SingleInstance<GameManager> {
public:
    // A bus template: builds the bus in the scene and returns its root.
    using BusTemplate = std::function<engine::SceneObject&(engine::Scene&)>;

    std::vector<engine::Ref<engine::Image>> loadings;
    engine::Ref<engine::SceneObject> parkingPoint;   // level 1's set; replaced by parkingPoint2
    engine::Ref<engine::SceneObject> parkingPoint2;  // levels 2 to 20
    engine::Ref<engine::SceneObject> PP;             // switched off on levels 2 to 20
    engine::Ref<engine::SceneObject> spawnPoint;     // child k - 1: spawn point of level k
    std::vector<BusTemplate> vehicles;               // entry v - 1: bus v
    engine::Ref<engine::SceneObject> Vehicle;        // the spawned bus
    int tempNum = 0;                                 // current entry of parkingPoints
    std::vector<engine::Ref<engine::SceneObject>> parkingPoints;
    std::vector<int> missionAchivement;  // entry k - 1: earnings target of level k
    engine::Vec3 tempPosition{0.f};

    void awake() override;
    void start() override;

    // Picks the level's next parking point and shows only it; the drop-off's fade calls it.
    void RandomParkingFunction();
    // Puts the passengers back where they wait at the current stop; the drop-off's fade calls it.
    void ResetPassengersPositions();
    // Turns every fading loading panel on again; FadingDrop2 calls it.
    void MakeFadingLoadingsActive();

    // The current parking point, or nullptr (with a log line) when there is none.
    engine::SceneObject* currentParkingPoint() const;
    int levelNumber() const { return levelpref; }

private:
    int levelpref = 0;
    std::vector<engine::Ref<engine::SceneObject>> spawnPoints;
    std::array<engine::Vec3, 3> positions{};
};
