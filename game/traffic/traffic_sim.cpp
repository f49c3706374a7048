/*
 * Moves cars by one number, the distance s along the lane or turn each is on, and derives position
 * and heading from it afterwards. populate() removes and adds cars around the bus, so setBus() has
 * to come first. step() then works through the cars: stepCar() searches the path ahead, merges in
 * the junction rules, decides on passing or backing off, picks an acceleration, and lets advance()
 * carry the car over lane ends. Cars are updated in place, so a later car sees the new poses of
 * earlier ones. advance() keeps either lane or turn at -1.
 */
#include "game/traffic/traffic_sim.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "game/traffic/car_kind.h"

namespace traffic {

namespace {

constexpr float kLookAhead = 45.f;  // m of way searched for obstacles
constexpr float kRightTurnSpeed = 4.5f;
constexpr float kLeftTurnSpeed = 6.f;

// Out in the other lane, or on its way there: pulling round.
bool outInTheOtherLane(const Car& car) { return car.lateral > 1.f || car.lateralTarget > 1.f; }

// `straight` is the caller's cruising speed, handed back unchanged when the way goes straight on.
float turnSpeed(LaneMap::TurnKind kind, float straight) {
    switch (kind) {
        case LaneMap::TurnKind::Right:
            return kRightTurnSpeed;
        case LaneMap::TurnKind::Left:
            return kLeftTurnSpeed;
        default:
            return straight;
    }
}

// Circles along a body's length that cover its footprint.
template <typename F>
void coverCircles(Vec2 centre, Vec2 heading, float halfLength, float halfWidth, F&& each) {
    const float reach = std::max(halfLength - halfWidth, 0.f);
    // Neighbouring circles end up no more than halfWidth apart, so no hole opens between them. A
    // body of half-length 6 and half-width 1.25 has a reach of 4.75; 9.5 / 1.25 = 7.6 rounds up to
    // 8 gaps, hence 9 circles.
    const int n = std::max(1, static_cast<int>(std::ceil(2.f * reach / halfWidth))) + 1;
    for (int k = 0; k < n; ++k) {
        const float t =
            n == 1 ? 0.f : -reach + 2.f * reach * static_cast<float>(k) / static_cast<float>(n - 1);
        each(centre + heading * t);
    }
}

}  // namespace

void TrafficSim::Path::add(Vec2 p) {
    // Points past the sixteenth are dropped, which shortens the path searched instead of writing
    // beyond the arrays.
    if (count >= 16) return;
    along[count] = count == 0 ? 0.f : along[count - 1] + glm::length(p - points[count - 1]);
    points[count++] = p;
}

// The map and the signals are held by reference and must outlive the simulation. planner_ is
// declared before rules_, so it already exists when rules_ is given it.
TrafficSim::TrafficSim(const LaneMap& map, const JunctionSignals& signals, unsigned seed)
    : map_(map), signals_(signals), rules_(map, signals, planner_), rng_(seed) {}

// The reference returned points into cars_: adding another car or calling populate() can
// invalidate it. `kind` is clamped because it indexes kCarKinds. Choosing the plan may draw from
// rng_, so an extra car changes the random choices that follow.
Car& TrafficSim::addCar(int lane, float s, int kind, float speed) {
    Car c;
    c.id = nextId_++;
    c.kind = std::clamp(kind, 0, static_cast<int>(kCarKinds.size()) - 1);
    c.lane = lane;
    c.s = s;
    c.speed = speed;
    c.halfLength = 0.5f * kCarKinds[static_cast<std::size_t>(c.kind)].length;
    c.halfWidth = 0.5f * kCarKinds[static_cast<std::size_t>(c.kind)].width;
    choosePlan(c);
    updatePose(c);
    cars_.push_back(c);
    return cars_.back();
}

void TrafficSim::choosePlan(Car& car) {
    car.plan = -1;
    car.committed = false;
    if (car.lane < 0) return;
    const LaneMap::Lane& lane = map_.lane(car.lane);
    if (lane.turns.empty()) return;
    // Straight on is the commonest choice; turns share the rest.
    float total = 0.f;
    for (int t : lane.turns) total += map_.turn(t).kind == LaneMap::TurnKind::Straight ? 2.f : 1.f;
    // A weighted draw: with right, straight and left the total is 4. A pick of 2.5 drops to 1.5
    // after right and to -0.5 after straight, so straight is taken.
    float pick = std::uniform_real_distribution<float>(0.f, total)(rng_);
    for (int t : lane.turns) {
        pick -= map_.turn(t).kind == LaneMap::TurnKind::Straight ? 2.f : 1.f;
        // Set before the test, so that if rounding leaves pick just above zero the last turn still
        // stands as the plan.
        car.plan = t;
        if (pick <= 0.f) break;
    }
}

void TrafficSim::updatePose(Car& car) const {
    // In a turn, s runs along the turn's curve and the sideways offset plays no part.
    if (car.turn >= 0) {
        Vec2 dir;
        car.position = map_.turnPoint(car.turn, car.s, &dir);
        car.heading = dir;
        return;
    }
    const LaneMap::Lane& lane = map_.lane(car.lane);
    car.position = map_.lanePoint(car.lane, car.s) + leftOf(lane.dir) * car.lateral;
    car.heading = lane.dir;
}

TrafficSim::Path TrafficSim::pathAhead(const Car& car) const {
    Path p;
    // The offset aimed for, not the present one: a car that has just begun to pull round already
    // searches the other lane, and is no longer held by what it is passing.
    const Vec2 out = car.lane >= 0 ? leftOf(map_.lane(car.lane).dir) * car.lateralTarget : Vec2(0.f);
    p.add(car.position);
    int lane = car.lane;
    if (car.turn >= 0) {
        const LaneMap::Turn& t = map_.turn(car.turn);
        for (std::size_t k = 0; k < t.points.size(); ++k)
            if (t.along[k] > car.s) p.add(t.points[k]);
        lane = t.to;
    } else {
        // On a lane the path runs to the lane's end, then through the planned turn or into the
        // lane that continues this one. Without either, it stops at the end.
        p.add(map_.lane(lane).end + out);
        if (map_.lane(lane).toJunction >= 0 && car.plan >= 0) {
            const LaneMap::Turn& t = map_.turn(car.plan);
            for (std::size_t k = 1; k < t.points.size(); ++k) p.add(t.points[k]);
            lane = t.to;
        } else {
            lane = map_.lane(lane).next;
        }
    }
    // One more lane is added whole when the path is still short, so the search can reach well past
    // kLookAhead.
    if (lane >= 0 && p.along[p.count - 1] < kLookAhead) p.add(map_.lane(lane).end);
    return p;
}

CarPlanner::Ahead TrafficSim::lookAhead(const Car& car, bool* isBus, float* busFar, bool* headOn) const {
    const Path path = pathAhead(car);
    CarPlanner::Ahead best;
    if (isBus) *isBus = false;
    if (headOn) *headOn = false;
    // The distance along the path to a point beside it, or a negative value when it is not in the way.
    auto inWay = [&](Vec2 q, float radius) {
        float along = -1.f;
        // Half the car's width plus the obstacle's radius and 0.2 m of air: 0.9 + 1.25 + 0.2 =
        // 2.35 m. Shrinking it with each hit leaves the distance along the closest segment.
        float nearest = car.halfWidth + radius + 0.2f;
        for (int i = 0; i + 1 < path.count; ++i) {
            const Vec2 a = path.points[i], ab = path.points[i + 1] - a;
            const float len2 = glm::dot(ab, ab);
            if (len2 < 1e-6f) continue;
            const float t = glm::dot(q - a, ab) / len2;
            // Points behind the car are ignored on the first segment. On later ones a negative t
            // is clamped to the segment's start, which catches points on the outside of a bend.
            if ((i == 0 && t <= 0.f) || t > 1.f) continue;
            const float d = glm::length(q - (a + ab * std::clamp(t, 0.f, 1.f)));
            if (d < nearest) {
                nearest = d;
                along = path.along[i] + std::sqrt(len2) * std::clamp(t, 0.f, 1.f);
            }
        }
        return along;
    };
    // The box round the way: most cars are outside it.
    Vec2 low = path.points[0], high = path.points[0];
    for (int i = 1; i < path.count; ++i) {
        low = glm::min(low, path.points[i]);
        high = glm::max(high, path.points[i]);
    }
    auto consider = [&](Vec2 centre, Vec2 heading, float halfLength, float halfWidth, float speed, bool bus) {
        // For a body longer than wide, a covering circle can matter up to halfLength +
        // car.halfWidth + 0.2 m from the path, so 0.5 here throws away no real obstacle.
        const float margin = halfLength + car.halfWidth + 0.5f;
        if (centre.x < low.x - margin || centre.y < low.y - margin || centre.x > high.x + margin ||
            centre.y > high.y + margin)
            return;
        if (inWay(centre, halfLength + halfWidth) < 0.f) return;  // nowhere near the way
        float first = -1.f, last = -1.f;
        coverCircles(centre, heading, halfLength, halfWidth, [&](Vec2 q) {
            const float along = inWay(q, halfWidth);
            if (along < 0.f) return;
            if (first < 0.f || along < first) first = along;
            last = std::max(last, along);
        });
        if (first < 0.f) return;
        // `first` runs from this car's middle to the middle of a circle, so half the car and the
        // circle's radius come off: 20 - 2.2 - 1.25 = 16.55 m. It goes negative when the two
        // overlap.
        const float gap = first - car.halfLength - halfWidth;
        // Only the part of its speed that leads away from us counts; a crossing or oncoming body
        // is treated as standing.
        const float along = std::max(0.f, speed * glm::dot(heading, car.heading));
        if (!best.blocked || gap < best.gap) {
            best = {true, gap, along};
            if (isBus) *isBus = bus;
            if (headOn) *headOn = !bus && glm::dot(heading, car.heading) < -0.3f;
            // How far this car must drive until its tail is past the far end of the bus. Written
            // only when the bus is the nearest obstacle so far.
            if (busFar && bus) *busFar = last + halfWidth + car.halfLength;
        }
    };
    const bool out = outInTheOtherLane(car);
    // Cars waiting for each other in a junction: the one that came first (the lower id) goes.
    const bool creeping = car.waitedInJunction > 3.f;
    for (const Car& o : cars_) {
        if (o.id == car.id) continue;
        // Both cars must have waited, and the id breaks the tie: car 5 stops seeing car 9, while
        // car 9 still sees car 5, so they do not both set off.
        if (creeping && o.turn >= 0 && o.waitedInJunction > 1.f && o.id > car.id) continue;
        // A car whose middle is behind ours is never in our way, even where the two overlap.
        if (glm::dot(o.position - car.position, car.heading) <= 0.f) continue;
        // Oncoming traffic keeps to its own lane unless one of the two is pulling round.
        const bool facing = glm::dot(o.heading, car.heading) < -0.3f;
        if (facing && !out && o.lateral < 1.f) continue;
        // A loose car is not moved by step(), so its speed is not relied on and it counts as a
        // standing obstacle.
        consider(o.position, o.heading, o.halfLength, o.halfWidth, o.loose ? 0.f : o.speed, false);
    }
    if (bus_.present)
        consider(bus_.position, bus_.heading, bus_.halfLength, bus_.halfWidth, bus_.speed, true);
    return best;
}

float TrafficSim::wantedSpeed(const Car& car) const {
    const float factor = kCarKinds[static_cast<std::size_t>(car.kind)].speedFactor;
    if (car.turn >= 0) {
        const LaneMap::Turn& t = map_.turn(car.turn);
        return turnSpeed(t.kind, map_.lane(t.to).speedLimit * factor);
    }
    const LaneMap::Lane& lane = map_.lane(car.lane);
    float v = lane.speedLimit * factor;
    // Slow down for the planned turn in good time; going straight on leaves the cruising speed as
    // the target.
    if (lane.toJunction >= 0 && car.plan >= 0)
        v = std::min(v, planner_.speedBefore(turnSpeed(map_.turn(car.plan).kind, v), lane.length - car.s));
    // Both tests are needed: the target covers the way out, the present offset the way back after
    // the target has returned to zero.
    if (car.lateralTarget > 0.f || car.lateral > 0.5f) v = std::min(v, tuning_.pullRoundSpeed);
    return v;
}

// Needs a car on a lane. Follows the continuing lanes up to the one that has none: 40 m into a 60
// m lane continued by one of 50 m gives 70 m.
float TrafficSim::roadLeft(const Car& car) const {
    float left = map_.lane(car.lane).length - car.s;
    for (int l = map_.lane(car.lane).next; l >= 0; l = map_.lane(l).next) left += map_.lane(l).length;
    return left;
}

bool TrafficSim::canPullRound(const Car& car, float busFar) const {
    if (car.lane < 0 || car.turn >= 0) return false;
    // Back in its lane well before the next junction.
    if (roadLeft(car) < busFar + 14.f) return false;
    const Vec2 dir = car.heading, left = leftOf(dir);
    auto inOtherLane = [&](Vec2 p, float margin) {
        const Vec2 rel = p - car.position;
        const float along = glm::dot(rel, dir), side = glm::dot(rel, left);
        // A band 7 m wide centred 7 m to the left, the same as the default pullRoundOffset. With
        // busFar at 21 it reaches from 8 m behind the car to 56 m ahead.
        return side > 3.5f - margin && side < 10.5f + margin && along > -8.f && along < busFar + 35.f;
    };
    for (const Car& o : cars_)
        if (o.id != car.id && inOtherLane(o.position, o.halfWidth)) return false;
    bool busInTheWay = false;
    // The bus is tested along its whole length, since standing askew it can block the other lane
    // with one end.
    coverCircles(bus_.position, bus_.heading, bus_.halfLength, bus_.halfWidth,
                 [&](Vec2 q) { busInTheWay = busInTheWay || inOtherLane(q, bus_.halfWidth); });
    return !busInTheWay;
}

bool TrafficSim::besideTheBus(const Car& car) const {
    if (!bus_.present || car.lane < 0) return false;
    // Measured from the lane's middle at s, where the car would return to, and not from where it
    // is now.
    const Vec2 rel = map_.lanePoint(car.lane, car.s) - bus_.position;
    return std::fabs(glm::dot(rel, bus_.heading)) < bus_.halfLength + car.halfLength + 1.f &&
           std::fabs(glm::dot(rel, leftOf(bus_.heading))) < bus_.halfWidth + car.halfWidth + 0.5f;
}

bool TrafficSim::clearBehind(const Car& car) const {
    for (const Car& o : cars_) {
        if (o.id == car.id) continue;
        const Vec2 rel = o.position - car.position;
        const float back = -glm::dot(rel, car.heading);
        // Room for the manoeuvre plus 2 m: with two cars of half-length 2.2 the middles must be
        // more than 12.4 m apart.
        if (back > 0.f && back < car.halfLength + o.halfLength + tuning_.reverseDistance + 2.f &&
            std::fabs(glm::dot(rel, leftOf(car.heading))) < 2.5f)
            return false;
    }
    // Backing up stays within the current lane, so enough of it has to lie behind the car.
    return car.lane >= 0 && car.s > tuning_.reverseDistance + car.halfLength;
}

void TrafficSim::decideWhenHeld(Car& car, bool heldByBus, float busFar, float dt) {
    car.heldByBus = heldByBus;
    if (!heldByBus) {
        // The wait is forgotten only once the car really moves; a short creep forward keeps the
        // time already served.
        if (car.speed > 1.f) car.blockedFor = 0.f;
        return;
    }
    car.blockedFor += dt;
    if (car.lateralTarget > 0.f || car.reverseLeft > 0.f) return;
    const float wait = bus_.atStop ? tuning_.holdBeforePullRound : tuning_.holdWhenStuck;
    // Passing is tried first, after the shorter wait at a stop or the longer one elsewhere.
    // Backing off is left for when no pass has begun by holdBeforeReversing.
    if (car.blockedFor > wait && canPullRound(car, busFar)) {
        car.lateralTarget = tuning_.pullRoundOffset;
        car.passLeft = busFar + 6.f;
        return;
    }
    if (car.blockedFor > tuning_.holdBeforeReversing && clearBehind(car)) {
        car.reverseLeft = tuning_.reverseDistance;
        // Starts the wait afresh, so the car does not back off again straight away.
        car.blockedFor = 0.f;
    }
}

void TrafficSim::advance(Car& car, float d) {
    car.s += d;
    if (car.passLeft > 0.f) {
        car.passLeft -= d;
        if (car.passLeft <= 0.f) car.lateralTarget = 0.f;
    }
    // What is left over carries on: s = 61 on a 60 m lane becomes 1 m into the turn. The guard
    // limits one step to four such hand-overs.
    for (int guard = 0; guard < 4; ++guard) {
        if (car.turn >= 0) {
            const LaneMap::Turn& t = map_.turn(car.turn);
            if (car.s < t.length) return;
            car.s -= t.length;
            car.turn = -1;
            car.lane = t.to;
            car.waitedInJunction = 0.f;
            // The old plan belonged to the lane before the junction and its index means nothing on
            // this one.
            choosePlan(car);
            continue;
        }
        const LaneMap::Lane& lane = map_.lane(car.lane);
        if (car.s < lane.length) return;
        if (lane.toJunction >= 0) {
            if (car.plan < 0) {  // a dead end: stand at it
                car.s = lane.length;
                car.speed = 0.f;
                return;
            }
            car.s -= lane.length;
            car.turn = car.plan;
            car.lane = -1;
            // A pass ends at the junction, because turns have no sideways offset.
            car.lateral = car.lateralTarget = car.passLeft = 0.f;
        } else if (lane.next >= 0) {
            // The sideways offset and passLeft are kept here, so a pass can run on across a lane
            // cut in two.
            car.s -= lane.length;
            car.lane = lane.next;
            choosePlan(car);
        } else {
            car.s = lane.length;
            car.speed = 0.f;
            return;
        }
    }
}

void TrafficSim::step(float dt, double time) {
    if (dt <= 0.f) return;
    rules_.beginStep(cars_);
    ++frame_;
    for (Car& car : cars_) {
        if (car.loose) continue;
        // Far from the bus a car thinks a third as often, in steps three times as long.
        car.pendingTime += dt;
        // Adding the id spreads the distant cars over three frames. The time skipped stays in
        // pendingTime, so no distance is lost, and a car that comes near is stepped at once with
        // what it has saved up.
        if (bus_.present && glm::length(car.position - bus_.position) > tuning_.farRadius &&
            (frame_ + static_cast<unsigned>(car.id)) % 3u != 0u)
            continue;
        stepCar(car, car.pendingTime, time);
        car.pendingTime = 0.f;
    }
}

void TrafficSim::stepCar(Car& car, float dt, double time) {
    // Backing off replaces the whole normal step: no search ahead, no rules, no planning. Speed is
    // negative meanwhile and returns to zero at the end, so the car sets off again from rest.
    if (car.reverseLeft > 0.f) {
        const float back = std::min(car.reverseLeft, tuning_.reverseSpeed * dt);
        car.reverseLeft -= back;
        car.speed = -tuning_.reverseSpeed;
        car.s = std::max(0.f, car.s - back);
        if (car.s <= 0.f) car.reverseLeft = 0.f;
        if (car.reverseLeft <= 0.f) car.speed = 0.f;
        updatePose(car);
        return;
    }
    bool isBus = false, headOn = false;
    float busFar = 0.f;
    CarPlanner::Ahead ahead = lookAhead(car, &isBus, &busFar, &headOn);
    // Taken before the rules are merged in: afterwards the nearest thing may be a junction's
    // demand, and its gap would say nothing about the bus.
    const bool heldByBus = isBus && ahead.gap < 8.f && car.speed < 0.5f;
    // Out in the other lane and nose to nose with a car coming the other way: the pass is given
    // up and the car goes back to its lane (unless the bus stands there), or the two would hold
    // each other, and the street behind them, for good.
    const bool out = outInTheOtherLane(car);
    car.headOnFor = out && headOn && ahead.gap < 10.f && car.speed < 0.5f ? car.headOnFor + dt : 0.f;
    if (car.headOnFor > tuning_.giveUpPass && !besideTheBus(car)) {
        car.lateralTarget = car.passLeft = 0.f;
        car.headOnFor = 0.f;
    }
    ahead = CarPlanner::nearer(ahead, rules_.ahead(car, bus_, time));
    // Comes before wantedSpeed(), so a pass begun in this step is already held to pullRoundSpeed.
    decideWhenHeld(car, heldByBus, busFar, dt);
    const float a = planner_.acceleration(car.speed, wantedSpeed(car), ahead);
    car.speed = std::max(0.f, car.speed + a * dt);
    if (car.turn >= 0 && car.speed < 0.3f)
        car.waitedInJunction += dt;
    else if (car.turn < 0)
        car.waitedInJunction = 0.f;
    // Out to the other lane and back, quicker the faster it goes.
    const float rate = (0.8f + 0.5f * car.speed) * dt;
    // The offset moves even when the car stands, at 0.8 m/s; at 6 m/s it is 3.8 m/s, so 7 m across
    // takes just under two seconds.
    car.lateral += std::clamp(car.lateralTarget - car.lateral, -rate, rate);
    advance(car, car.speed * dt);
    // Last, because advance() may have changed the lane, the turn or the offset the pose is built
    // from.
    updatePose(car);
}

bool TrafficSim::rejoin(Car& car) {
    float s = 0.f;
    const int lane = map_.nearestLane(car.position, car.heading, 15.f, &s);
    // The car is left untouched on failure, still loose, so the caller can try again.
    if (lane < 0) return false;
    const LaneMap::Lane& l = map_.lane(lane);
    car.lane = lane;
    car.turn = -1;
    car.s = s;
    car.speed = 0.f;
    // Keeps the car where it lies, up to 3 m off the middle; with the target at zero it then
    // drifts back over the next steps.
    car.lateral = std::clamp(glm::dot(car.position - map_.lanePoint(lane, s), leftOf(l.dir)), -3.f, 3.f);
    car.lateralTarget = car.passLeft = car.reverseLeft = car.blockedFor = 0.f;
    car.loose = false;
    choosePlan(car);
    updatePose(car);
    return true;
}

// One random try; false means the place was unsuitable and no car was added.
bool TrafficSim::spawnOne(bool start) {
    const int lanes = static_cast<int>(map_.lanes().size());
    if (lanes == 0) return false;
    const int l = std::uniform_int_distribution<int>(0, lanes - 1)(rng_);
    const LaneMap::Lane& lane = map_.lane(l);
    // Clear of the bays at the ends of a lane cut by one, and of the junction ahead.
    const float from = lane.previous >= 0 ? 12.f : 3.f, to = lane.length - (lane.next >= 0 ? 12.f : 10.f);
    if (to <= from) return false;
    const float s = std::uniform_real_distribution<float>(from, to)(rng_);
    const int kind = std::uniform_int_distribution<int>(0, static_cast<int>(kCarKinds.size()) - 1)(rng_);
    const int colour = std::uniform_int_distribution<int>(0, 3)(rng_);
    const Vec2 p = map_.lanePoint(l, s);
    const Vec2 rel = p - bus_.position;
    const float d = glm::length(rel);
    // Stays 15 m inside the leave radius, so a new car is not removed again at once.
    if (d > tuning_.leaveRadius - 15.f) return false;
    // Later arrivals between 80 and 150 m must be clearly behind the bus: at 100 m away, 30 m
    // behind passes and 10 m behind does not.
    if (start
            ? d < 35.f
            : (d < tuning_.spawnNear || (d < tuning_.sightRadius && glm::dot(rel, bus_.heading) > -0.2f * d)))
        return false;
    for (const Car& o : cars_)
        if (glm::length(o.position - p) < 12.f) return false;
    Car& c = addCar(l, s, kind, 0.6f * lane.speedLimit);
    c.colour = colour;
    return true;
}

void TrafficSim::populate(bool start) {
    // Distances are all taken from the bus, so without one nothing is added or removed.
    if (!bus_.present) return;
    cars_.erase(std::remove_if(cars_.begin(), cars_.end(),
                               [&](const Car& c) {
                                   return glm::length(c.position - bus_.position) > tuning_.leaveRadius;
                               }),
                cars_.end());
    // A start gets 40 tries per car wanted, 1120 for 28 cars; later calls get 4, which bounds
    // their cost and lets the number recover over several calls.
    int tries = start ? 40 * std::max(population_, 1) : 4;
    while (static_cast<int>(cars_.size()) < population_ && tries-- > 0) spawnOne(start);
    // A lowered population drops the cars at the back of the list, the latest added, wherever they
    // are.
    if (static_cast<int>(cars_.size()) > population_) cars_.resize(static_cast<std::size_t>(population_));
}

}  // namespace traffic
