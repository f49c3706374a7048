/*
 * Sets the mission up in two stages and then serves its stops. awake reads the saved level and bus
 * number and spawns the bus; start picks the parking-point set and makes the first random choice.
 * That choice sets tempNum and records where the stop's passengers stand, and
 * ResetPassengersPositions later puts them back from that record. The reset must therefore run
 * before the next choice, which overwrites both the index and the recorded positions.
 */
#include "game/mission/game_manager.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "game/content/level_table.h"
#include "game/shell/keys.h"

void GameManager::awake() {
    becomeInstance();
    levelpref = engine().store().get(keys::Level);
    spawnPoints.clear();
    if (auto* spawns = need(spawnPoint, "spawnPoint"))
        for (engine::Transform* child : spawns->transform().children())
            spawnPoints.emplace_back(&child->object());

    // Saved bus numbers count from 1, so bus 3 is vehicles[2]; with a number outside the list or
    // an empty template, no bus is spawned.
    const int vehicle = engine().store().get(keys::Vehicle);
    if (vehicle < 1 || vehicle > static_cast<int>(vehicles.size()) ||
        !vehicles[static_cast<std::size_t>(vehicle - 1)]) {
        reportMissing("bus template " + std::to_string(vehicle));
        return;
    }
    if (levelpref < 1 || levelpref > static_cast<int>(spawnPoints.size())) {
        reportMissing("spawn point of level " + std::to_string(levelpref));
        return;
    }
    auto* spawn = need(spawnPoints[static_cast<std::size_t>(levelpref - 1)], "spawn point");
    if (!spawn) return;
    const engine::Vec3 position = spawn->transform().position();
    const engine::Quat rotation = spawn->transform().rotation();
    Vehicle =
        &object().scene().instantiate(vehicles[static_cast<std::size_t>(vehicle - 1)], position, rotation);
}

void GameManager::start() {
    if (levelpref >= 2 && levelpref <= content::kLevelCount) {
        // This has to come before RandomParkingFunction below, which reads whichever set
        // parkingPoint refers to.
        parkingPoint = parkingPoint2.get();
        if (auto* pp = need(PP, "PP")) pp->setActive(false);
        if (auto* set = need(parkingPoint2, "parkingPoint2")) set->setActive(true);
    }
    RandomParkingFunction();
}

void GameManager::RandomParkingFunction() {
    auto* set = need(parkingPoint, "parkingPoint");
    if (!set) return;
    // The list is not emptied: a later call appends the same children again, so entry i
    // below the set's size is always child i.
    const auto& children = set->transform().children();
    // Hiding the set's points first also clears the one shown for the previous stop.
    for (std::size_t i = 0; i < children.size(); ++i) {
        parkingPoints.emplace_back(&children[i]->object());
        if (auto* p = parkingPoints[i].get()) p->setActive(false);
    }
    if (parkingPoints.empty()) {
        reportMissing("parking points");
        return;
    }
    // An index past the set's size still names one of its points: with 4 children after two calls,
    // entry 5 is child 1 again.
    tempNum = engine().random().range(0, static_cast<int>(parkingPoints.size()));
    engine::SceneObject* chosen = currentParkingPoint();
    if (!chosen) return;
    chosen->setActive(true);
    auto* pickup = need(chosen->child(0), "pickup stop");
    if (!pickup) return;
    pickup->setActive(true);
    auto* group = need(chosen->child(2), "passenger group");
    if (!group) return;
    const auto& passengers = group->transform().children();
    // At most three passengers are recorded, the size of positions; a fourth would be neither
    // saved nor moved back.
    for (std::size_t i = 0; i < passengers.size() && i < positions.size(); ++i)
        positions[i] = passengers[i]->localPosition();
    tempPosition = group->transform().localPosition();
}

void GameManager::ResetPassengersPositions() {
    engine::SceneObject* current = currentParkingPoint();
    if (!current) return;
    auto* group = need(current->child(2), "passenger group");
    if (!group) return;
    const auto& passengers = group->transform().children();
    for (std::size_t i = 0; i < passengers.size() && i < positions.size(); ++i)
        passengers[i]->setLocalPosition(positions[i]);
    group->transform().setLocalPosition(tempPosition);
}

void GameManager::MakeFadingLoadingsActive() {
    // Only the colour is restored, to opaque white; whether the images are active is left alone.
    for (auto& ref : loadings)
        if (auto* image = need(ref, "loading image")) image->colour = engine::Vec4(1.f, 1.f, 1.f, 1.f);
}

engine::SceneObject* GameManager::currentParkingPoint() const {
    // With an empty list tempNum 0 already fails this test, as 0 >= 0.
    if (tempNum < 0 || tempNum >= static_cast<int>(parkingPoints.size())) {
        reportMissing("parking point " + std::to_string(tempNum));
        return nullptr;
    }
    return need(parkingPoints[static_cast<std::size_t>(tempNum)], "parking point");
}
