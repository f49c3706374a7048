/*
 * Mirrors the scene's colliders and rigid bodies in a Bullet world, steps it, answers ray casts
 * and reports new contacts. Adding or changing a component only marks records as stale; refresh
 * later sorts colliders into parts of bodies and objects of their own, and sync copies moved
 * transforms into Bullet. Both fixedStep and raycast run sync before they touch the world. After a
 * step, poses go back to the transforms, and behaviours are called last, once the contact list is
 * up to date. Transform revisions tell moves made by game code from poses the physics wrote
 * itself.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_detail.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {
BodyRecord::BodyRecord() = default;
BodyRecord::~BodyRecord() = default;
}  // namespace physics_detail

namespace {

// A contact counts as begun once its surfaces are this close (metres); it lasts while Bullet
// keeps any point of it, so resting contacts do not flicker.
constexpr float kTouchDistance = 0.005f;

// Two colliders in contact, stored with the lower address in a. Bullet may list the same two in
// either order, so without this rule one contact could look like two different pairs from step to
// step.
struct Pair {
    Collider* a;
    Collider* b;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
};

// A contact to report after the step. The shared lifetimes stay readable even when an earlier
// callback has destroyed a collider, so they are checked before the raw pointers in pair are
// followed.
struct PairEvent {
    Pair pair;
    std::shared_ptr<Lifetime> lifeA, lifeB;
    bool trigger;
    Vec3 point;
    Vec3 normalTowardA;
};

// Leaves scale out, because a btTransform here carries only rotation and position. Scale goes into
// the box sizes and centre offsets instead, through scaledHalf and scaledCenter.
btTransform poseOf(const Transform& t) { return toBt(t.position(), t.rotation()); }

// The extents are full edge lengths, hence the 0.5. Mirrored scales are made positive: extent 2
// under scale -3 gives a half size of 3. A flat or zero-sized box is kept at 1 mm, so no shape has
// a zero side.
Vec3 scaledHalf(const Collider& c) {
    const Vec3 s = glm::abs(c.transform().lossyScale());
    return glm::max(glm::abs(c.extents()) * s * 0.5f, Vec3(1e-3f));
}

// Unlike the half sizes, the centre keeps the sign of the scale, so a mirrored object has its box
// on the mirrored side. The result is still in the object's own axes; callers apply rotation and
// position.
Vec3 scaledCenter(const Collider& c) { return c.center() * c.transform().lossyScale(); }

// True for the kinds that own a separate btCollisionObject. BodyPart lives inside its body's
// compound, and None has nothing in the world.
bool isLoose(Kind k) { return k == Kind::StaticSolid || k == Kind::StaticTrigger || k == Kind::BodyTrigger; }

// Bullet's damping removes (1 - d)^dt of the velocity; drag removes drag * dt per step.
float dampingFromDrag(float drag) {
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d, so one fixed step scales velocity by that
    // factor. With a step of 0.02 and drag 5 the factor is 1 / 1.1 = 0.909 and d comes to about
    // 0.991. The result holds only for steps of kFixedStep length.
    constexpr float dt = Time::kFixedStep;
    const float perStep = 1.f / (1.f + drag * dt);
    return std::clamp(1.f - std::pow(perStep, 1.f / dt), 0.f, 1.f);
}

// Ray against an oriented box; false when missed or when the ray starts inside.
bool rayBox(const btTransform& box, const btVector3& half, const btVector3& from, const btVector3& dir,
            float maxDist, float& tHit, btVector3& normal) {
    // Slab test in the box's own frame, where its faces lie on the axes. The transposed basis is
    // the inverse rotation, so dir keeps its length and t stays a distance along the original ray.
    const btVector3 o = box.invXform(from);
    const btVector3 d = box.getBasis().transpose() * dir;
    float tEnter = -1e30f, tExit = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by almost zero. It either runs outside
        // the slab and misses, or lies within it and the axis sets no limit.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i];
        float t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside the box once it has entered all the slabs, so the latest entry counts
        // and its axis names the face hit. For half size 1, a ray from x = -5 along +x enters at 4
        // and leaves at 6.
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // A negative entry means the box is behind the ray or around its start. The axis stays -1 when
    // every direction component was near zero.
    if (axis < 0 || tEnter < 0.f || tEnter > maxDist) return false;
    btVector3 n(0, 0, 0);
    // The face that was entered looks back against the ray: travelling along +x hits the face
    // whose normal is -x.
    n[axis] = d[axis] > 0 ? -1.f : 1.f;
    normal = box.getBasis() * n;
    tHit = tEnter;
    return true;
}

// Gathers the objects whose broad-phase bounds the ray meets, in no useful order. Returning true
// keeps the search going; cast then tests the real boxes and picks the nearest.
struct ProxyCollector : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Bullet fills its pools of contact manifolds and collision algorithms up front (4096 each,
// some 3.6 MB resident). A street holds a few moving bodies; past the pool it allocates anyway.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// The Bullet world keeps pointers to the config, dispatcher, broadphase and solver, so these are
// declared before it and are destroyed after it.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{smallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Neither this list nor the collider list owns its entries. A component has to be taken out
    // with remove before it is freed.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    // The pairs that were touching at the end of the last step. fixedStep searches this list by
    // bisection, so whatever edits it has to keep the order.
    std::vector<Pair> contacts;  // sorted
    // Scratch space for cast, kept between calls so that its memory is reused.
    std::vector<const btCollisionObject*> candidates;
    bool dirty = false;

    Rigidbody* bodyOn(const SceneObject& o) const {
        for (Rigidbody* b : bodies)
            if (&b->object() == &o) return b;
        return nullptr;
    }
    // Run when a collider leaves, so that a later collider at the same address is not taken for
    // one already in contact. remove_if keeps the order of the rest, so the list stays sorted.
    void forgetPairsOf(const Collider* c) {
        contacts.erase(std::remove_if(contacts.begin(), contacts.end(),
                                      [c](const Pair& p) { return p.a == c || p.b == c; }),
                       contacts.end());
    }
    // Takes a collider's own object out of the world before freeing it. Run this while r.body
    // still names the old carrier and before r.shape is replaced, since the object points at that
    // shape. Does nothing for a collider without an object.
    void removeLoose(ColliderRecord& r) {
        if (r.object) {
            // The body keeps a list of objects it ignores; a freed one must not stay in it.
            if (r.body && r.body->record().body)
                r.body->record().body->setIgnoreCollisionCheck(r.object.get(), false);
            world.removeCollisionObject(r.object.get());
            r.object.reset();
        }
    }
    void rebuildBody(Rigidbody& rb, std::vector<Collider*> parts);
    void applySettings(Rigidbody& rb);
    void place(Collider& c, Kind kind, Rigidbody* rb);
    void refresh();
    void sync();
    Collider* colliderOf(const btCollisionObject* o, int index) const;
    const btCollisionObject* cast(const btVector3& from, const btVector3& dir, float maxDist, unsigned mask,
                                  bool triggers, const Rigidbody* ignore, RaycastHit& hit);
};

// Copies the component's settings to its Bullet body. rebuildBody calls it once the parts are in
// the compound, because both the inertia and the contact response depend on them.
void PhysicsWorld::Impl::applySettings(Rigidbody& rb) {
    BodyRecord& r = rb.record();
    btRigidBody& b = *r.body;
    const bool kin = rb.isKinematic();
    btVector3 inertia(0, 0, 0);
    if (!kin) {
        // With no solid parts only the tiny placeholder sphere is there, so the inertia of a 1 m
        // cube stands in for it. A mass of 6 then gives 6 / 12 * (1 + 1) = 1 about each axis.
        if (r.parts.empty()) {
            btBoxShape unit(btVector3(0.5f, 0.5f, 0.5f));
            unit.calculateLocalInertia(rb.mass(), inertia);
        } else {
            r.compound->calculateLocalInertia(rb.mass(), inertia);
        }
    }
    b.setMassProps(kin ? 0.f : rb.mass(), inertia);
    // setMassProps marks a body of zero mass as static. The flags are therefore rewritten after
    // it, so that a kinematic body ends up kinematic and not static.
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kin) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.parts.empty())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
    b.updateInertiaTensor();
    b.setDamping(dampingFromDrag(rb.drag()), dampingFromDrag(rb.angularDrag()));
    const unsigned c = rb.constraints();
    // A frozen axis gets factor 0 and a free one 1: FreezePositionY alone gives (1, 0, 1).
    // fixedStep multiplies velocities by these same factors.
    b.setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    b.setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    // Bullet gives its world gravity to a body when the body is added, unless this flag is set.
    // Setting the body's own gravity to zero is not enough by itself, as addRigidBody comes later.
    if (rb.useGravity()) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(world.getGravity());
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    b.setSleepingThresholds(0.05f, 0.05f);
}

// Rebuilds the compound, mass, pose and collision filter of a body for a new list of parts. The
// body leaves the world while this happens and is added again with its new group and mask.
void PhysicsWorld::Impl::rebuildBody(Rigidbody& rb, std::vector<Collider*> parts) {
    BodyRecord& r = rb.record();
    const bool wasInWorld = r.inWorld;
    btVector3 v(0, 0, 0), w(0, 0, 0);
    if (wasInWorld) {
        // Taken before the body is changed, so that adding a collider to a moving body does not
        // stop it.
        v = r.body->getLinearVelocity();
        w = r.body->getAngularVelocity();
        world.removeRigidBody(r.body.get());
    }
    // The compound holds bare pointers to the child shapes, and the loop over the parts frees old
    // shapes when it makes new ones. The children must be gone by then.
    while (r.compound->getNumChildShapes() > 0)
        r.compound->removeChildShapeByIndex(r.compound->getNumChildShapes() - 1);
    r.parts = std::move(parts);
    const Vec3 scale = rb.transform().lossyScale();
    // Without a custom centre of mass, the plain average of the box centres is used, whatever the
    // box sizes. Boxes centred at x = 0 and x = 2 give a centre of mass at x = 1.
    if (rb.customCom_) {
        r.com = rb.com_ * scale;
    } else {
        Vec3 sum(0.f);
        for (Collider* c : r.parts) sum += scaledCenter(*c);
        r.com = r.parts.empty() ? Vec3(0.f) : sum / float(r.parts.size());
    }
    for (Collider* c : r.parts) {
        ColliderRecord& cr = c->record();
        // A collider that was a trigger or stood alone until now still has its own object. It must
        // go before the shape and the body pointer below are overwritten.
        removeLoose(cr);
        cr.halfExtents = scaledHalf(*c);
        cr.shape = std::make_unique<btBoxShape>(toBt(cr.halfExtents));
        cr.kind = Kind::BodyPart;
        cr.body = &rb;
        cr.needsRebuild = false;
        btTransform local;
        local.setIdentity();
        // Bullet takes the compound's origin as the centre of mass, so children are placed
        // relative to it: centres 0 and 2 with the mass centre at 1 become -1 and +1. Children are
        // added in the order of r.parts, which colliderOf and cast rely on.
        local.setOrigin(toBt(scaledCenter(*c) - r.com));
        r.compound->addChildShape(local, cr.shape.get());
    }
    if (r.parts.empty()) {
        btTransform local;
        local.setIdentity();
        r.compound->addChildShape(local, r.placeholder.get());
    }
    applySettings(rb);
    // The Bullet body sits at the centre of mass, not at the object's origin; fixedStep takes the
    // offset off again. For a kinematic body Bullet derives velocity from the gap between the
    // interpolation pose and the current one, so both are set equal to keep a rebuild from looking
    // like motion.
    const btTransform pose = poseOf(rb.transform()) * btTransform(btQuaternion::getIdentity(), toBt(r.com));
    r.body->setCenterOfMassTransform(pose);
    r.body->setInterpolationWorldTransform(pose);
    r.revision = rb.transform().revision();
    const bool kin = rb.isKinematic();
    // Two objects meet only if each one's mask holds the other's group. Kinematic bodies leave out
    // static solids, and a body without parts gets mask 0 and meets nothing.
    const int grp = kin ? group::Kinematic : group::Dynamic;
    int mask =
        kin ? (group::Dynamic | group::Kinematic | group::StaticTrigger | group::BodyTrigger) : group::All;
    if (r.parts.empty()) mask = 0;
    world.addRigidBody(r.body.get(), grp, mask);
    if (!rb.useGravity()) r.body->setGravity(btVector3(0, 0, 0));
    r.body->setActivationState(kin || !rb.sleepAllowed_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // A body that was in the world keeps its speed. One that enters it starts from the stored
    // velocities, which remove saves when a body is taken out.
    if (!kin) {
        r.body->setLinearVelocity(wasInWorld ? v : toBt(rb.storedVelocity_));
        r.body->setAngularVelocity(wasInWorld ? w : toBt(rb.storedAngularVelocity_));
    } else {
        r.body->setLinearVelocity(btVector3(0, 0, 0));
        r.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    r.inWorld = true;
    r.needsRebuild = false;
    // Colliders riding on this body must not meet it.
    for (Collider* c : colliders) {
        ColliderRecord& cr = c->record();
        if (cr.body == &rb && cr.object) {
            cr.object->setIgnoreCollisionCheck(r.body.get(), true);
            r.body->setIgnoreCollisionCheck(cr.object.get(), true);
        }
    }
}

// Gives a collider an object of its own in the world. rb is the body it rides with, or null; that
// body's Bullet object must exist already, which add(Rigidbody&) sees to.
void PhysicsWorld::Impl::place(Collider& c, Kind kind, Rigidbody* rb) {
    ColliderRecord& r = c.record();
    removeLoose(r);
    r.kind = kind;
    r.body = rb;
    r.needsRebuild = false;
    if (!isLoose(kind)) return;
    r.halfExtents = scaledHalf(c);
    r.shape = std::make_unique<btBoxShape>(toBt(r.halfExtents));
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    // Leads from a Bullet object back to the component in colliderOf and cast. It points into the
    // record, so the record must stay at its address while the object is in the world.
    r.object->setUserPointer(&r.owner);
    int flags = 0, grp = 0, mask = 0;
    // Static objects leave each other out, so city boxes do not form pairs among themselves.
    // Triggers have no contact response but still produce contact points, which is how fixedStep
    // notices them.
    switch (kind) {
        case Kind::StaticSolid:
            flags = btCollisionObject::CF_STATIC_OBJECT;
            grp = group::StaticSolid;
            mask = group::Dynamic | group::BodyTrigger;
            break;
        case Kind::StaticTrigger:
            flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
            grp = group::StaticTrigger;
            mask = group::Dynamic | group::Kinematic | group::BodyTrigger;
            break;
        default:
            flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
            grp = group::BodyTrigger;
            mask = group::All;
            break;
    }
    r.object->setCollisionFlags(flags);
    const Transform& t = c.transform();
    r.object->setWorldTransform(poseOf(t) * btTransform(btQuaternion::getIdentity(), toBt(scaledCenter(c))));
    r.revision = t.revision();
    if (rb) {
        r.object->setIgnoreCollisionCheck(rb->record().body.get(), true);
        rb->record().body->setIgnoreCollisionCheck(r.object.get(), true);
    }
    world.addCollisionObject(r.object.get(), grp, mask);
    // Bullet tests a pair only while at least one of the two is active. A trigger riding on a body
    // stays awake so that it also notices static boxes and sleeping bodies; a static object leaves
    // it to the other side.
    r.object->setActivationState(kind == Kind::BodyTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// Brings the Bullet objects in line with the registered components. Bodies come first and claim
// the solid colliders on their own object; the remaining colliders then get objects of their own.
void PhysicsWorld::Impl::refresh() {
    if (!dirty) return;
    dirty = false;
    // One pass to group, not bodies x colliders: a city has hundreds of static boxes.
    std::unordered_map<const SceneObject*, Rigidbody*> bodyOf;
    // emplace keeps the first entry, so if two bodies share an object, the one registered first
    // gets the parts.
    for (Rigidbody* rb : bodies) bodyOf.emplace(&rb->object(), rb);
    std::unordered_map<const Rigidbody*, std::vector<Collider*>> partsOf;
    for (Collider* c : colliders) {
        auto it = bodyOf.find(&c->object());
        if (it != bodyOf.end() && !c->isTrigger()) partsOf[it->second].push_back(c);
    }
    for (Rigidbody* rb : bodies) {
        std::vector<Collider*> parts = std::move(partsOf[rb]);
        // Parts are gathered in the order of the collider list, so an unchanged set compares equal
        // and costs no rebuild.
        bool rebuild = rb->record().needsRebuild || parts != rb->record().parts;
        for (Collider* c : parts) rebuild = rebuild || c->record().needsRebuild;
        if (rebuild) rebuildBody(*rb, std::move(parts));
    }
    for (Collider* c : colliders) {
        auto found = bodyOf.find(&c->object());
        Rigidbody* own = found == bodyOf.end() ? nullptr : found->second;
        if (own && !c->isTrigger()) continue;  // a part of its body, placed above
        // A collider on a child of a body rides with that body and never meets it.
        Rigidbody* carrier = own;
        // The nearest ancestor with a body wins. A solid box on a child object does not join the
        // compound: it stays a StaticSolid object that sync moves when its transform changes.
        for (const Transform* t = c->transform().parent(); t && !carrier; t = t->parent()) {
            auto up = bodyOf.find(&t->object());
            if (up != bodyOf.end()) carrier = up->second;
        }
        const Kind want =
            c->isTrigger() ? (carrier ? Kind::BodyTrigger : Kind::StaticTrigger) : Kind::StaticSolid;
        ColliderRecord& r = c->record();
        if (want != r.kind || r.needsRebuild || r.body != carrier) place(*c, want, carrier);
    }
}

// Moves Bullet's objects to where the scene has them, after pending rebuilds. An object whose
// transform revision is the one last seen is skipped, so still scenery costs one comparison.
void PhysicsWorld::Impl::sync() {
    refresh();
    for (Rigidbody* rb : bodies) {
        BodyRecord& r = rb->record();
        const Transform& t = rb->transform();
        const unsigned rev = t.revision();
        if (rev == r.revision && !r.hasMovePosition && !r.hasMoveRotation) continue;
        // If only one of the two was requested, the other comes from the transform: a position
        // request alone keeps the current rotation.
        const Vec3 p = r.hasMovePosition ? r.movePosition : t.position();
        const Quat q = r.hasMoveRotation ? r.moveRotation : t.rotation();
        const btTransform pose = toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(r.com));
        if (rb->isKinematic()) {
            r.body->setWorldTransform(pose);  // Bullet derives its velocity for contacts
        } else {
            r.body->setCenterOfMassTransform(pose);
            // A dynamic body led by movePosition stops where it is put, instead of gathering speed
            // from gravity between the moves.
            if (r.hasMovePosition || r.hasMoveRotation) {
                r.body->setLinearVelocity(btVector3(0, 0, 0));
                r.body->setAngularVelocity(btVector3(0, 0, 0));
            }
            // A sleeping body put somewhere else must wake, or it would hang there without
            // falling.
            r.body->activate(true);
        }
        // The world does not refresh the bounds of inactive objects by itself, and a ray cast may
        // come before the next step. With old bounds the broad phase would look for the object in
        // its former place.
        world.updateSingleAabb(r.body.get());
        // A requested pose comes from the record and not from the transform. This tells fixedStep
        // to write it back, even for a kinematic body.
        r.movedThisStep = r.hasMovePosition || r.hasMoveRotation;
        r.hasMovePosition = r.hasMoveRotation = false;
        r.revision = rev;
    }
    for (Collider* c : colliders) {
        ColliderRecord& r = c->record();
        if (!r.object) continue;
        const Transform& t = c->transform();
        if (t.revision() == r.revision) continue;
        r.revision = t.revision();
        const Vec3 half = scaledHalf(*c);
        if (half != r.halfExtents) {
            // The object is switched to the new shape before the assignment to r.shape frees the
            // old one.
            auto shape = std::make_unique<btBoxShape>(toBt(half));
            r.object->setCollisionShape(shape.get());
            r.shape = std::move(shape);
            r.halfExtents = half;
        }
        r.object->setWorldTransform(poseOf(t) *
                                    btTransform(btQuaternion::getIdentity(), toBt(scaledCenter(*c))));
        world.updateSingleAabb(r.object.get());
    }
}

// Finds the collider behind one side of a contact. For a body, index is the compound child and so
// the position in parts; an index out of range falls back to the first part. Returns null for a
// body that has only its placeholder.
Collider* PhysicsWorld::Impl::colliderOf(const btCollisionObject* o, int index) const {
    const auto* owner = static_cast<const Owner*>(o->getUserPointer());
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    const auto& parts = owner->body->record().parts;
    if (parts.empty()) return nullptr;
    return index >= 0 && std::size_t(index) < parts.size() ? parts[std::size_t(index)] : parts.front();
}

// Finds the nearest box along the ray: the broad phase supplies candidates, and rayBox tests each
// exactly. dir must have unit length, because t is used as the distance. hit is written only when
// something is found.
const btCollisionObject* PhysicsWorld::Impl::cast(const btVector3& from, const btVector3& dir, float maxDist,
                                                  unsigned mask, bool triggers, const Rigidbody* ignore,
                                                  RaycastHit& hit) {
    ProxyCollector collect;
    candidates.clear();
    collect.out = &candidates;
    for (int i = 0; i < 3; ++i) {
        // A zero component has no inverse, so a huge number takes its place.
        collect.m_rayDirectionInverse[i] = dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / dir[i];
        collect.m_signs[i] = collect.m_rayDirectionInverse[i] < 0.f;
    }
    collect.m_lambda_max = maxDist;
    const btVector3 to = from + dir * maxDist;
    broadphase.rayTest(from, to, collect);
    float best = maxDist;
    const btCollisionObject* bestObject = nullptr;
    for (const btCollisionObject* o : candidates) {
        const auto* owner = static_cast<const Owner*>(o->getUserPointer());
        if (!owner) continue;
        auto consider = [&](Collider* c, const btTransform& box, const btVector3& half) {
            if (!triggers && c->isTrigger()) return;
            if (!(layers::maskOf(c->object().layer()) & mask)) return;
            float t;
            btVector3 n;
            // best is also the reach passed to rayBox, so each hit shortens the ray for the boxes
            // after it. At equal distance the first one found stays.
            if (!rayBox(box, half, from, dir, best, t, n) || (bestObject && t >= best)) return;
            best = t;
            bestObject = o;
            hit.collider = c;
            hit.rigidbody = c->record().body;
            hit.distance = t;
            hit.point = fromBt(from + dir * t);
            hit.normal = fromBt(n);
        };
        if (owner->collider) {
            // The null check matters: a collider without a body also has a null pointer here, and
            // would be skipped whenever no body is to be ignored.
            if (ignore && owner->collider->record().body == ignore) continue;
            consider(owner->collider, o->getWorldTransform(), toBt(owner->collider->record().halfExtents));
        } else {
            if (owner->body == ignore) continue;
            const BodyRecord& r = owner->body->record();
            for (std::size_t i = 0; i < r.parts.size(); ++i)
                consider(r.parts[i], o->getWorldTransform() * r.compound->getChildTransform(int(i)),
                         toBt(r.parts[i]->record().halfExtents));
        }
    }
    return bestObject;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(toBt(gravity_));
    // Static city boxes never move by themselves: only bodies that changed are re-boxed.
    impl_->world.setForceUpdateAllAabbs(false);
}

// Empties the Bullet world while it still exists, since the objects belong to the components'
// records and not to the world. Loose objects go first, while the bodies they are linked to are
// still there.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : impl_->colliders) impl_->removeLoose(c->record());
    for (Rigidbody* b : impl_->bodies)
        if (b->record().inWorld) {
            impl_->world.removeRigidBody(b->record().body.get());
            b->record().inWorld = false;
        }
}

void PhysicsWorld::attach(Engine& engine, Services& services) {
    engine_ = &engine;
    services.physics = this;
}

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    impl_->world.setGravity(toBt(g));
    // Bullet keeps gravity per body, so bodies in the world are updated one by one and woken, or a
    // sleeping one would not react. Bodies that enter later get it from applySettings.
    for (Rigidbody* b : impl_->bodies)
        if (b->record().inWorld && b->useGravity()) {
            b->record().body->setGravity(toBt(g));
            b->record().body->activate(true);
        }
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

// Nothing enters the Bullet world yet; the next sync places the collider. A body on the same
// object is marked too, so that it takes the collider in as a part.
void PhysicsWorld::add(Collider& c) {
    impl_->colliders.push_back(&c);
    c.record().needsRebuild = true;
    if (Rigidbody* rb = impl_->bodyOn(c.object())) rb->record().needsRebuild = true;
    impl_->dirty = true;
}

// Unlike add, this works at once: on return the collider is out of the lists, the contact pairs
// and the Bullet world, so its owner may free it.
void PhysicsWorld::remove(Collider& c) {
    auto& list = impl_->colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    impl_->forgetPairsOf(&c);
    ColliderRecord& r = c.record();
    impl_->removeLoose(r);
    if (r.kind == Kind::BodyPart && r.body) {
        // The compound points at this collider's shape: take it out before the shape can go.
        std::vector<Collider*> parts = r.body->record().parts;
        parts.erase(std::remove(parts.begin(), parts.end(), &c), parts.end());
        if (r.body->record().inWorld) impl_->rebuildBody(*r.body, std::move(parts));
    }
    r.kind = Kind::None;
    r.body = nullptr;
    r.needsRebuild = true;
    impl_->dirty = true;
}

void PhysicsWorld::changed(Collider& c) {
    c.record().needsRebuild = true;
    if (c.record().body) c.record().body->record().needsRebuild = true;
    impl_->dirty = true;
}

void PhysicsWorld::add(Rigidbody& b) {
    BodyRecord& r = b.record();
    // The Bullet objects are made on the first add and reused if the body is removed and added
    // again. There is no motion state, as sync and fixedStep copy the poses themselves.
    if (!r.body) {
        r.compound = std::make_unique<btCompoundShape>();
        r.placeholder = std::make_unique<btSphereShape>(0.05f);
        btRigidBody::btRigidBodyConstructionInfo info(b.mass(), nullptr, r.compound.get());
        r.body = std::make_unique<btRigidBody>(info);
        r.body->setUserPointer(&r.owner);
    }
    impl_->bodies.push_back(&b);
    r.needsRebuild = true;
    impl_->dirty = true;
    // Colliders of this object become its parts.
    for (Collider* c : impl_->colliders)
        if (&c->object() == &b.object()) c->record().needsRebuild = true;
}

// Takes the body out at once and releases its colliders. They return to Kind::None, so the next
// refresh places them without it, solid parts as static boxes. The velocities are saved for a
// later add.
void PhysicsWorld::remove(Rigidbody& b) {
    auto& list = impl_->bodies;
    list.erase(std::remove(list.begin(), list.end(), &b), list.end());
    BodyRecord& r = b.record();
    if (r.inWorld) {
        b.storedVelocity_ = fromBt(r.body->getLinearVelocity());
        b.storedAngularVelocity_ = fromBt(r.body->getAngularVelocity());
        impl_->world.removeRigidBody(r.body.get());
        r.inWorld = false;
    }
    while (r.compound && r.compound->getNumChildShapes() > 0)
        r.compound->removeChildShapeByIndex(r.compound->getNumChildShapes() - 1);
    for (Collider* c : r.parts) {
        // The contacts of these parts start afresh, so a touch that goes on after the change is
        // reported as new.
        impl_->forgetPairsOf(c);
        c->record().kind = Kind::None;
        c->record().body = nullptr;
        c->record().needsRebuild = true;
    }
    r.parts.clear();
    for (Collider* c : impl_->colliders)
        if (c->record().body == &b) {
            impl_->removeLoose(c->record());
            c->record().kind = Kind::None;
            c->record().body = nullptr;
            c->record().needsRebuild = true;
        }
    impl_->dirty = true;
}

void PhysicsWorld::changed(Rigidbody& b) {
    b.record().needsRebuild = true;
    impl_->dirty = true;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           unsigned layerMask, bool hitTriggers) {
    const float len = glm::length(direction);
    // Written as a negated comparison so that a NaN distance is refused as well.
    if (len < 1e-9f || !(maxDistance > 0.f)) return false;
    impl_->sync();
    // An infinite reach would make the end point of the ray infinite or NaN, so a finite one
    // replaces it. Since direction is normalised, (0, 0, 5) with maxDistance 10 reaches 10 m, not
    // 50.
    const float reach = std::isfinite(maxDistance) ? maxDistance : kRayReach;
    RaycastHit found;
    if (!impl_->cast(toBt(origin), toBt(direction / len), reach, layerMask, hitTriggers, nullptr, found))
        return false;
    hit = found;
    return true;
}

void PhysicsWorld::fixedStep(float dt) {
    Impl& m = *impl_;
    m.sync();
    for (Rigidbody* rb : m.bodies) {
        BodyRecord& r = rb->record();
        rb->lastStepForce_ = Vec3(0.f);
        if (rb->isKinematic()) {
            // Forces given to a kinematic body are dropped, so they do not pile up and act all at
            // once if it turns dynamic.
            rb->pendingForce_ = rb->pendingTorque_ = rb->pendingImpulse_ = rb->pendingAngularImpulse_ =
                Vec3(0.f);
            continue;
        }
        btRigidBody& b = *r.body;
        // Only a body that was pushed is woken; waking the others each step would keep resting
        // bodies from falling asleep.
        const bool any = rb->pendingForce_ != Vec3(0.f) || rb->pendingTorque_ != Vec3(0.f) ||
                         rb->pendingImpulse_ != Vec3(0.f) || rb->pendingAngularImpulse_ != Vec3(0.f);
        if (any) {
            b.applyCentralForce(toBt(rb->pendingForce_));
            b.applyTorque(toBt(rb->pendingTorque_));
            b.applyCentralImpulse(toBt(rb->pendingImpulse_));
            b.applyTorqueImpulse(toBt(rb->pendingAngularImpulse_));
            b.activate(true);
        }
        rb->lastStepForce_ = rb->pendingForce_;
        rb->pendingForce_ = rb->pendingTorque_ = rb->pendingImpulse_ = rb->pendingAngularImpulse_ = Vec3(0.f);
        // Frozen axes hold still even against velocities that game code set.
        b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
        b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
    }

    // With zero substeps Bullet makes one step of exactly dt. Otherwise it would collect time and
    // cut it into steps of its own length.
    m.world.stepSimulation(dt, 0);
    ++steps_;

    for (Rigidbody* rb : m.bodies) {
        BodyRecord& r = rb->record();
        btRigidBody& b = *r.body;
        // Sleeping bodies are left out, so their transforms keep their revision. A kinematic body
        // is written back only after a move request; otherwise its transform is already the source
        // of its pose.
        const bool moved = rb->isKinematic() ? r.movedThisStep : (b.isActive() || r.movedThisStep);
        r.movedThisStep = false;
        if (!rb->isKinematic()) {
            b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
            b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
        }
        if (!moved) continue;
        // Undoes the centre of mass offset: an unrotated object at y = 2 with the centre 1 m up
        // has its Bullet body at y = 3, and 3 - 1 gives 2 again.
        const btTransform pose =
            b.getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-r.com));
        rb->transform().setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
        // Without this, the next sync would take the pose just written for a move by game code,
        // and would put the body back and wake it.
        r.revision = rb->transform().revision();
    }

    // New pairs since the last step.
    std::vector<Pair> now;
    std::vector<PairEvent> events;
    const int n = m.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* mf = m.dispatcher.getManifoldByIndexInternal(i);
        const int points = mf->getNumContacts();
        // Bullet keeps a manifold while the bounds overlap, even if the shapes do not touch.
        if (points == 0) continue;
        int best = 0;
        // Distances are negative where shapes overlap, so the smallest is the deepest point: of
        // 0.002 and -0.01 the second is reported.
        for (int k = 1; k < points; ++k)
            if (mf->getContactPoint(k).getDistance() < mf->getContactPoint(best).getDistance()) best = k;
        const btManifoldPoint& pt = mf->getContactPoint(best);
        Collider* c0 = m.colliderOf(mf->getBody0(), pt.m_index0);
        Collider* c1 = m.colliderOf(mf->getBody1(), pt.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        const bool trigger = c0->isTrigger() || c1->isTrigger();
        if (!trigger) {
            // Solid contacts are news only when something dynamic takes part.
            Rigidbody* b0 = c0->record().body;
            Rigidbody* b1 = c1->record().body;
            if (!(b0 && !b0->isKinematic()) && !(b1 && !b1->isKinematic())) continue;
        }
        const bool swapped = c1 < c0;
        const Pair p = swapped ? Pair{c1, c0} : Pair{c0, c1};
        const bool known = std::binary_search(m.contacts.begin(), m.contacts.end(), p);
        // Starting a contact is stricter than keeping one: a gap of 0.01 is too wide for a new
        // pair, but a known pair with that gap stays in the list and is not reported again.
        if (!known && pt.getDistance() > kTouchDistance) continue;
        now.push_back(p);
        if (known) continue;
        // Bullet's normal points from body 1 towards body 0.
        const Vec3 n01 = fromBt(pt.m_normalWorldOnB);
        events.push_back({p, p.a->lifetime(), p.b->lifetime(), trigger, fromBt(pt.getPositionWorldOnB()),
                          swapped ? -n01 : n01});
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    // Stored before any callback runs. A callback may remove a collider, and forgetPairsOf then
    // has to find its pairs in the new list.
    m.contacts = std::move(now);
    std::sort(events.begin(), events.end(),
              [](const PairEvent& x, const PairEvent& y) { return x.pair < y.pair; });
    // Several manifolds can yield the same pair. One event is kept for each, so a behaviour hears
    // of a contact once per step.
    events.erase(std::unique(events.begin(), events.end(),
                             [](const PairEvent& x, const PairEvent& y) { return x.pair == y.pair; }),
                 events.end());

    auto tell = [](Collider& self, auto&& call) {
        SceneObject& o = self.object();
        // Goes by index and reads the size each round, because a callback may add components and
        // so invalidate iterators. It stops when the object or the collider has gone.
        for (std::size_t k = 0; k < o.components().size(); ++k) {
            if (o.destroyed() || !self.alive()) return;
            auto* b = dynamic_cast<Behaviour*>(o.components()[k].get());
            if (b && b->isActiveAndEnabled()) call(*b);
        }
    };
    for (PairEvent& e : events) {
        if (!e.lifeA->alive || !e.lifeB->alive) continue;
        Collider& a = *e.pair.a;
        Collider& b = *e.pair.b;
        if (e.trigger) {
            tell(a, [&](Behaviour& h) { h.onTriggerEnter(b); });
            // The callbacks on a may have destroyed either collider, so both are checked again
            // before b hears of it.
            if (e.lifeA->alive && e.lifeB->alive) tell(b, [&](Behaviour& h) { h.onTriggerEnter(a); });
            continue;
        }
        auto info = [](Collider& other, const Collider& self, const Vec3& point, const Vec3& normal) {
            Collision c;
            c.collider = &other;
            c.rigidbody = other.record().body;
            c.object = &other.object();
            c.point = point;
            c.normal = normal;
            // A collider without a body counts as standing still. One that rides on a body uses
            // that body's velocity, so a body at (3, 0, 0) against a wall gets (3, 0, 0) and the
            // wall's side gets (-3, 0, 0).
            const Vec3 vs = self.record().body ? self.record().body->velocity() : Vec3(0.f);
            const Vec3 vo = other.record().body ? other.record().body->velocity() : Vec3(0.f);
            c.relativeVelocity = vs - vo;
            return c;
        };
        const Collision forA = info(b, a, e.point, e.normalTowardA);
        tell(a, [&](Behaviour& h) { h.onCollisionEnter(forA); });
        if (!e.lifeA->alive || !e.lifeB->alive) continue;
        const Collision forB = info(a, b, e.point, -e.normalTowardA);
        tell(b, [&](Behaviour& h) { h.onCollisionEnter(forB); });
    }
}

namespace physics_detail {

btDiscreteDynamicsWorld& bulletWorld(PhysicsWorld& world) { return world.impl().world; }

// Does not run sync, unlike raycast: the ray meets the world as the last sync or step left it,
// without components added since. Points closer than 1e-6 give no direction and count as a miss.
const btCollisionObject* castSolidRay(PhysicsWorld& world, const btVector3& from, const btVector3& to,
                                      const Rigidbody* ignore, unsigned layerMask, RaycastHit& hit) {
    btVector3 dir = to - from;
    const float len = dir.length();
    if (len < 1e-6f) return nullptr;
    dir /= len;
    return world.impl().cast(from, dir, len, layerMask, false, ignore, hit);
}

}  // namespace physics_detail

}  // namespace engine
