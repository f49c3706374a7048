#pragma once
#include "game/traffic/lane_map.h"

namespace traffic {

// One car of the traffic: where it is on the lanes and what it is doing.
struct Car {
    int id = 0;
    int kind = 0;
    int colour = 0;
    int lane = -1;      // on a lane, or -1 while crossing a junction
    int turn = -1;      // the turn it is on, or -1
    float s = 0.f;      // metres along its lane or turn
    int plan = -1;      // the turn it takes at the end of its lane
    float speed = 0.f;  // m/s along the way, negative backing up
    // Pulling round: metres to the left of the lane centre, where it is headed, and how far
    // it still drives out there.
    float lateral = 0.f;
    float lateralTarget = 0.f;
    float passLeft = 0.f;
    float blockedFor = 0.f;   // seconds held by the bus
    float headOnFor = 0.f;    // seconds out in the other lane, nose to nose with a car coming
    float reverseLeft = 0.f;  // metres still to back up
    float waitedInJunction = 0.f;
    float pendingTime = 0.f;  // seconds not yet stepped (far from the bus it is stepped less often)
    bool heldByBus = false;
    bool committed = false;  // has taken its turn in the junction ahead
    // The body is the physics' after a knock; the lanes take it back once it settles.
    bool loose = false;
    Vec2 position{0.f};
    Vec2 heading{0.f, 1.f};
    float halfLength = 2.f;
    float halfWidth = 0.9f;
};

// The player's bus as traffic sees it.
struct BusShape {
    bool present = false;
    Vec2 position{0.f};  // centre of its footprint
    Vec2 heading{0.f, 1.f};
    float halfLength = 6.f;
    float halfWidth = 1.3f;
    float speed = 0.f;
    bool atStop = false;  // standing on a bay
};

}  // namespace traffic
