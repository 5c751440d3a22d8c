#pragma once
// Private to the physics module: the Bullet objects behind bodies and colliders. Nothing outside
// engine/physics includes this file.
//
// Frames: a body's Bullet transform sits at its centre of mass, i.e. the object's world pose
// (position and rotation, no scale) moved by the local centre of mass. Compound children are placed
// relative to that frame.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformWatchList.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LeanDynamicsWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pool.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerDispatcher.h"

namespace engine {

class Component;
class GameObject;
class Transform;

namespace detail {

struct BodyRecord;
struct ColliderRecord;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline bool IsFinite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// World pose and scale of an object; most bodies are roots, whose world values are their local ones.
inline Vector3 WorldPosition(const Transform* t) { return t->parent() ? t->position() : t->localPosition(); }
inline Quaternion WorldRotation(const Transform* t) { return t->parent() ? t->rotation() : t->localRotation(); }
inline Vector3 WorldScale(const Transform* t) { return t->parent() ? t->lossyScale() : t->localScale(); }

// What every Bullet collision object of ours points back to (its user pointer).
struct ObjectTag {
  uint64_t id = 0;                     // serial of the body or collider, for ordering and ignore pairs
  BodyRecord* body = nullptr;          // the body it moves with
  ColliderRecord* collider = nullptr;  // the one collider of a separate object; null for a compound
  uint32_t layerBits = 0;              // layers of the colliders it holds
  uint32_t collidesWith = 0;           // layers those may touch (collision matrix)
  bool trigger = false;
  bool dynamic = false;                // a non-kinematic body's compound: the only thing pushed
  bool singleIsMesh = false;
  Collider* single = nullptr;          // the one collider it holds, if one (spares queries a lookup)
};

// The broadphase group of an object: the layers of the colliders it holds. Pairs are decided by
// Impl::Filter and never by groups, so queries can use it to pass over objects of other layers
// without reading the object behind each candidate (its mask stays all ones: Bullet's own sweeps
// still test group against mask).
inline int ProxyGroup(const ObjectTag& t) { return static_cast<int>(t.layerBits); }
inline void StampProxy(btCollisionObject& o, const ObjectTag& t) {
  if (btBroadphaseProxy* p = o.getBroadphaseHandle()) p->m_collisionFilterGroup = ProxyGroup(t);
}

// A built shape and the data it points into.
struct BuiltShape {
  std::shared_ptr<btCollisionShape> shape;  // boxes, spheres and capsules of one size share theirs
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  float volume = 0;  // world units³, for the automatic centre of mass
};

// Fields read at every step come first.
struct ColliderRecord {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // its object's, cached (a component never changes object)
  const GameObject* go = nullptr;
  const Transform* parent = nullptr;  // the object's parent when registered (a new one may mean a new body)
  // As last built (a bad desc leaves `shape` empty and the collider out of the simulation).
  ShapeDesc desc;
  Vector3 scale;
  bool trigger = false;
  bool inCompound = false;
  bool onBodyObject = false;  // on the body's own object: `local` follows from center and scale only
  bool warnedRider = false;
  bool fresh = false;  // scenery registered since the last sync
  bool moved = true;   // its object moved (or got a new parent) since the last sync read it
  bool dirty = false;  // its trigger flag, material or shape was written since the last check
  bool polled = false; // a mesh or plane: its fields tell nobody when written, so it is checked every step
  int layer = 0;
  size_t slot = 0;  // in `colliders`
  BodyRecord* body = nullptr;
  uint64_t serial = 0;
  // Pose relative to the body object's frame (part of a body) or world (separate object).
  btTransform local = btTransform::getIdentity();
  std::unique_ptr<btCollisionObject> object;  // a separate object: scenery, triggers, riders
  Vector3 lastPos;  // object's world pose as last read (separate objects)
  Quaternion lastRot;
  BuiltShape shape;
  ObjectTag tag;
};

// Bullet's bodies need 16-byte alignment; on cache lines, the fields each step reads of them span
// as few lines as they can.
using BodyPool = Pool<btRigidBody, 64>;

// Fields read at every step come first; a record starts a cache line.
struct alignas(64) BodyRecord {
  Rigidbody* rb = nullptr;
  Transform* transform = nullptr;  // the body's object's, cached (a component never changes object)
  BodyPool::Ptr body;
  float mass = 1, drag = 0, angularDrag = 0.05f;
  bool kinematic = false;
  bool massDirty = true;
  bool fresh = false;  // registered, or given a collider, since the last sync
  bool atRest = false; // asleep, and its last state already handed back
  bool inWorld = false;  // in Bullet's world: from the first sync after it joined, with its colliders
  bool moved = true;     // its object was moved by code since the last sync read its pose
  bool membersMoved = true;  // a collider of it on a child object moved since the last sync
  // Written since the last step: the component (settings, velocities, forces, move targets, centre
  // of mass), a collider of it. A body with neither, not moved and not new is stepped from this
  // record alone.
  bool dirty = true;
  bool membersDirty = true;
  bool velocitiesWritten = false;  // the component's velocities are newer than lastVelocity
  // As of the last write-back, stepping it quietly changes nothing: a kinematic body, or one that
  // coasts (no gravity, drag or frozen axes, not turning, its velocities untouched by the solver).
  // A missile in flight is such a body; the sync passes over it while nothing is written to it.
  bool coasting = false;
  bool useGravity = true;
  int polledMembers = 0;  // members whose fields are checked every step (meshes, planes)
  float maxAngularVelocity = 7;
  size_t slot = 0;     // in `bodies`
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode ccd = CollisionDetectionMode::Discrete;
  Vector3 com;      // in use, object-local
  Vector3 lastPos;  // object pose after our last write
  Quaternion lastRot;
  Vector3 lastVelocity, lastAngularVelocity;  // as last read back
  Vector3 stepVelocity, stepAngularVelocity;  // handed to the solver: the speed at impact
  std::vector<ColliderRecord*> riders;   // separate objects carried along (triggers, meshes)
  btTransform lastBullet = btTransform::getIdentity();  // Bullet's pose that `lastPos/lastRot` came from
  // Above: all that the sync and the write-back read of most bodies, in the record's first four lines.
  std::vector<ColliderRecord*> members;  // every collider that belongs to it, built or not
  std::vector<ColliderRecord*> solids;   // in the compound
  int solidsOnChildren = 0;              // of those, on child objects (their pose is read every step)
  uint64_t serial = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> children;  // the compound's children, in its order
  ObjectTag tag;
};

// Where a body's data lives. Kept side by side for all bodies, in the order of their records, so
// that the walks over all bodies can ask for the data of bodies further on without first waiting for
// each one's record.
struct BodyAddresses {
  const char* record = nullptr;  // null: a hole
  const char* component = nullptr;
  const Transform* transform = nullptr;
  const char* body = nullptr;
  bool coasting = false;  // the record's flag as of the last write-back: the sync reads no more of it
};

// The records that follow one transform: its object's body and colliders.
struct Followers {
  BodyRecord* body = nullptr;
  std::vector<ColliderRecord*> colliders;
};

// A touching pair of colliders, lower serial first.
using PairKey = std::pair<uint64_t, uint64_t>;

struct TouchPoint {
  Vector3 point, normal;  // normal from b toward a
  float separation = 0;
};

struct ContactEntry {
  Ref<Collider> a, b;
  Ref<Rigidbody> aBody, bBody;  // as when the contact began (a body may leave before its colliders)
  bool trigger = false;
  bool entered = false;  // its enter call went out (only then does it owe an exit)
};

enum class ContactCall { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

struct ContactEvent {
  ContactCall call;
  PairKey key;
  Ref<Collider> a, b;
  Ref<Rigidbody> aBody, bBody;
  std::vector<TouchPoint> points;
  Vector3 relativeVelocity;  // of b relative to a
  Vector3 impulse;           // on a
};

}  // namespace detail

struct PhysicsWorld::Impl {
  struct Filter : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };
  // Hands back each run of bodies as Bullet moves it (see HandBackRun).
  struct HandBackRuns final : detail::MovedBodies {
    Impl* impl = nullptr;
    void Moving(btRigidBody* const* run, int count) override { impl->PrefetchRun(run, count); }
    void Moved(btRigidBody* const* run, int count) override { impl->HandBackRun(run, count); }
  };

  Impl();
  ~Impl();
  // The current world's physics (created on first use), without a lookup per call.
  static Impl& Current();

  // ---- registration (PhysicsWorld.cpp) ----
  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb);
  void Register(Collider* c);
  void Unregister(Collider* c);
  // Into the body's compound, or as an object of its own; and back out.
  void Attach(detail::ColliderRecord& c);
  void Detach(detail::ColliderRecord& c, bool bodyDying);
  static detail::BodyRecord* FindBody(const Collider* c);
  static detail::ColliderRecord* RecordOf(const Collider* c) { return c ? c->record_ : nullptr; }

  // ---- stepping (PhysicsWorld.cpp) ----
  void Step(float dt);
  // Brings the Bullet scene in line with the transforms; `dt` > 0 also integrates velocities.
  void Sync(float dt);
  // Only what was registered since the last sync (before queries); most queries find nothing new.
  void SyncFresh() {
    if (!pendingAttach.empty() || !freshBodies.empty() || !freshScenery.empty()) SyncFreshNow();
  }
  void SyncFreshNow();
  // Flags the records of the objects moved by code since the last sync.
  void TakeMoved();
  void Follow(Transform* t, detail::BodyRecord* b, detail::ColliderRecord* c);
  void Unfollow(Transform* t, detail::BodyRecord* b, detail::ColliderRecord* c);
  void RegisterPending();
  // One body with its colliders and riders; colliders that changed parent are listed to join anew.
  void SyncWhole(detail::BodyRecord& b, float dt, std::vector<Collider*>& reparented);
  void MarkFresh(detail::BodyRecord& b);
  void MarkFresh(detail::ColliderRecord& c);
  void ClearFresh();
  void CloseHoles();
  void NoteAddresses(const detail::BodyRecord& b);
  // A new body enters Bullet's world at its first sync, with the colliders that joined with it, so
  // that it is not taken out and put back in for each of them.
  void EnterWorld(detail::BodyRecord& b);
  void EnterFreshBodies();
  // Out of Bullet's world and back in: refreshes its static/kinematic bookkeeping and its pairs.
  void ReAdd(detail::BodyRecord& b);
  // Reads and checks a body's settings when they differ from those in use.
  void ApplySettings(detail::BodyRecord& b) {
    const Rigidbody* rb = b.rb;
    if (rb->mass_ != b.mass || rb->drag_ != b.drag || rb->angularDrag_ != b.angularDrag || rb->isKinematic_ != b.kinematic ||
        rb->constraints_ != b.constraints || rb->collisionDetectionMode_ != b.ccd || !(rb->maxAngularVelocity_ >= 0))
      ChangeSettings(b);
  }
  void ChangeSettings(detail::BodyRecord& b);
  void SyncBody(detail::BodyRecord& b, float dt);
  // A body nothing was written to since the last step: integrated from its record and Bullet's body.
  void StepQuiet(detail::BodyRecord& b, float dt);
  // Drag, constraints and the spin limit, then the velocities handed to the solver.
  void FinishVelocities(detail::BodyRecord& b, Vector3 v, Vector3 w, float dt);
  static bool IsQuiet(const detail::BodyRecord& b) {
    return !(b.dirty | b.membersDirty | b.moved | b.membersMoved | b.fresh | b.massDirty | b.velocitiesWritten) &&
           b.polledMembers == 0;
  }
  static bool NeedsCheck(const detail::ColliderRecord& c) { return c.dirty | c.moved | c.fresh | c.polled; }
  void SyncSeparate(detail::ColliderRecord& c);
  // Rebuilds a collider whose authored shape, trigger flag or layer changed; false when its object
  // has a new parent (it must join anew).
  bool CheckCollider(detail::ColliderRecord& c);
  bool RebuildIfChanged(detail::ColliderRecord& c);
  // After a step, each body's new pose and velocities go back to its object and record. Most are
  // handed back during the step, a run at a time right after Bullet moved them (HandBackRun); the
  // rest after it (WriteBack): bodies that fell asleep (Bullet still zeroes their velocities), those
  // with a parent (placed after their parent moved), and all of them when Bullet's pass was not cut
  // into runs.
  void WriteBack();
  void HandBack(detail::BodyRecord& b);
  void PrefetchRun(btRigidBody* const* run, int count) const;
  void HandBackRun(btRigidBody* const* run, int count);
  static size_t SlotOf(const btRigidBody& body) { return static_cast<size_t>(body.getUserIndex()); }
  // Cache hints for the walks over all bodies (measured gain in PhysicsWorld.cpp): the data the
  // sync reads of a body a few places further on in `bodies`, and what handing a body back writes.
  static void PrefetchForSync(const detail::BodyAddresses& body);
  static void PrefetchForHandBack(const detail::BodyAddresses& body);
  static constexpr size_t kPrefetchAhead = 8;
  // Where in a Bullet body (3.24) the sync reads, in bytes from its start: its activation state,
  // inverse inertia and velocities. Only prefetches use them: a wrong guess costs time only.
  static constexpr size_t kBodyActivation = 224, kBodyInertia = 352, kBodyVelocities = 420;
  void WakeUp(detail::BodyRecord& b);

  // ---- shapes and mass (PhysicsShapes.cpp) ----
  // Builds `c.shape` from the collider's current desc and scale; false (error line) when invalid.
  bool BuildShape(detail::ColliderRecord& c, const detail::ShapeDesc& desc, Vector3 scale);
  void UpdateMass(detail::BodyRecord& b);
  void Reshape(detail::BodyRecord& b);
  void RefreshTag(detail::BodyRecord& b);
  void RefreshTag(detail::ColliderRecord& c);
  // One Bullet shape for every primitive of the same size: Bullet reads a body's shape at every
  // step, and thousands of equal missiles then read one.
  std::shared_ptr<btCollisionShape> SharedShape(const std::vector<float>& key,
                                                const std::function<btCollisionShape*()>& make);
  // Drops broadphase pairs that the filter now refuses (after a layer or matrix change).
  void PurgePairs();

  // ---- contacts (PhysicsContacts.cpp) ----
  bool MayTouch(const detail::ObjectTag& a, const detail::ObjectTag& b) const;
  bool LayersTouch(int a, int b) const { return (matrix[a & 31] >> (b & 31)) & 1u; }
  detail::ColliderRecord* ChildCollider(const detail::ObjectTag& t, int childIndex) const;
  void CollectContacts();
  void ExitContactsOf(detail::ColliderRecord& c);
  void Deliver(std::vector<detail::ContactEvent> events);
  void DeliverOne(const detail::ContactEvent& e);

  btDefaultCollisionConfiguration config;
  detail::TriggerDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  detail::LeanDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
  HandBackRuns handBackRuns;
  size_t handedBack = 0;  // bodies met in runs this step
  std::vector<detail::BodyRecord*> handBackLater;

  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  uint32_t matrix[32];  // bit b of matrix[a]: layers a and b touch
  std::set<detail::PairKey> ignoredPairs;  // tag ids

  // Before `bodies` and `colliders`: they outlive the records.
  detail::BodyPool bodyPool;
  detail::Pool<detail::BodyRecord> bodyRecords;
  detail::Pool<detail::ColliderRecord> colliderRecords;
  // Registration order (determinism). A record that leaves leaves a hole (null), closed once holes
  // are many, so that missiles coming and going cost no walk over every record.
  std::vector<detail::Pool<detail::BodyRecord>::Ptr> bodies;
  std::vector<detail::Pool<detail::ColliderRecord>::Ptr> colliders;
  std::vector<detail::BodyAddresses> addresses;  // one per entry of `bodies`
  size_t bodyHoles = 0, colliderHoles = 0;
  size_t riderCount = 0;  // separate objects carried by bodies, over all bodies
  std::vector<detail::ColliderRecord*> scenery;                     // those without a body
  uint64_t nextSerial = 1;
  std::vector<Ref<Collider>> pendingAttach;  // left by a removed body; re-registered at the next sync
  // Which records follow which transform; only looked up, never walked.
  TransformWatchList watchList;
  std::unordered_map<const Transform*, detail::Followers> followers;
  std::vector<Transform*> movedNow;  // reused by each sync
  size_t posesRead = 0;              // bodies and separate colliders whose poses the last sync read
  // Registered since the last sync: a query brings these in line and nothing else.
  std::vector<detail::BodyRecord*> freshBodies;
  std::vector<detail::ColliderRecord*> freshScenery;

  std::map<std::vector<float>, std::weak_ptr<btCollisionShape>> sharedShapes;
  size_t sharedShapesSwept = 0;  // the map's size after the last sweep of expired entries

  std::map<detail::PairKey, detail::ContactEntry> contacts;
  bool dispatching = false;
  std::vector<detail::ContactEvent> queue;
};

}  // namespace engine
