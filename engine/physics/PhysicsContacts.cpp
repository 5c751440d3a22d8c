// Which pairs may touch, which touch now, and the enter/stay/exit calls to the components.
//
// Delivery is collect-then-call: the step's touches are compared with the last step's into a list
// of calls, and only then are components called. A call may deactivate or destroy anything; every
// call re-reads its colliders through references and skips pairs that ended meanwhile, and the exits
// that a deactivation produces join the end of the list being delivered.
#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsInternals.h"

namespace engine {

using namespace detail;

namespace {

const ObjectTag* TagOf(const btCollisionObject* o) { return static_cast<const ObjectTag*>(o->getUserPointer()); }

// Solid contacts count from this gap on (the mainstream engine's default contact offset); trigger
// overlaps need real penetration.
constexpr float kContactOffset = 0.01f;

bool IsExit(ContactCall c) { return c == ContactCall::TriggerExit || c == ContactCall::CollisionExit; }
bool IsEnter(ContactCall c) { return c == ContactCall::TriggerEnter || c == ContactCall::CollisionEnter; }

ContactCall Call(bool trigger, int phase) {  // phase 0 enter, 1 stay, 2 exit
  if (trigger) return phase == 0 ? ContactCall::TriggerEnter : phase == 1 ? ContactCall::TriggerStay : ContactCall::TriggerExit;
  return phase == 0 ? ContactCall::CollisionEnter : phase == 1 ? ContactCall::CollisionStay : ContactCall::CollisionExit;
}

// Velocity of a body's material at a point as it went into the step (before the solver stopped it).
Vector3 PointVelocity(const BodyRecord* b, const btVector3& p) {
  if (!b) return {};
  Vector3 r = FromBt(p - b->body->getCenterOfMassPosition());
  return b->stepVelocity + Vector3::Cross(b->stepAngularVelocity, r);
}

// The objects that hear about a collider's contacts: its own and its body's.
void Targets(Collider* c, Rigidbody* body, GameObject* out[2]) {
  out[0] = c->gameObject();
  out[1] = body && body->gameObject() != out[0] ? body->gameObject() : nullptr;
}

// Whether any component of the objects a collider's contacts reach overrides the callback `bit`:
// a contact nobody handles costs no lists and no collision report.
bool Heard(Collider* self, Rigidbody* body, uint32_t bit) {
  GameObject* targets[2];
  Targets(self, body, targets);
  for (GameObject* go : targets) {
    if (!go || !go->activeInHierarchy() || !(go->componentCallbacks() & bit)) continue;
    for (const auto& c : go->components())
      if (c->type().callbacks & bit) return true;
  }
  return false;
}

// Contacts reach components on active objects, enabled or not (as in the mainstream engine, so a
// disabled behaviour can switch itself back on when touched). Only components that override the
// callback are called: the others' calls would do nothing.
template <class Fn>
void SendTo(Collider* self, Rigidbody* body, uint32_t bit, Fn&& fn) {
  GameObject* targets[2];
  Targets(self, body, targets);
  for (GameObject* go : targets) {
    if (!go || !go->activeInHierarchy() || !(go->componentCallbacks() & bit)) continue;
    std::vector<Ref<Component>> list;
    for (const auto& c : go->components())
      if (c->type().callbacks & bit) list.emplace_back(c.get());
    for (auto& ref : list) {
      Component* c = ref.get();
      // A call before this one may have deactivated the object or destroyed the component.
      if (!c || !go->activeInHierarchy()) continue;
      fn(c);
    }
  }
}

Collision MakeCollision(Collider* self, Collider* other, Rigidbody* otherBody, const ContactEvent& e, bool flip) {
  Collision col;
  col.collider = other;
  col.rigidbody = otherBody;
  col.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
  col.transform = col.gameObject->transform();
  float s = flip ? -1.0f : 1.0f;
  col.relativeVelocity = e.relativeVelocity * s;
  col.impulse = e.impulse * s;
  col.contacts.reserve(e.points.size());
  for (const TouchPoint& p : e.points) col.contacts.push_back({p.point, p.normal * s, p.separation, self, other});
  return col;
}

}  // namespace

bool PhysicsWorld::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const ObjectTag* a = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const ObjectTag* b = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  return a && b && impl->MayTouch(*a, *b);
}

bool PhysicsWorld::Impl::MayTouch(const ObjectTag& a, const ObjectTag& b) const {
  if (a.body && a.body == b.body) return false;   // parts of one body never touch each other
  if (!a.body && !b.body) return false;           // scenery with scenery
  if (!(a.collidesWith & b.layerBits)) return false;
  if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;  // nothing would be pushed
  if (!ignoredPairs.empty() && ignoredPairs.count(std::minmax(a.id, b.id))) return false;
  return true;
}

ColliderRecord* PhysicsWorld::Impl::ChildCollider(const ObjectTag& t, int childIndex) const {
  if (t.collider) return t.collider;
  if (!t.body) return nullptr;
  const BodyRecord& b = *t.body;
  if (b.solids.size() == 1) return b.solids[0];
  if (childIndex < 0 || childIndex >= b.compound->getNumChildShapes()) return nullptr;
  return b.children[static_cast<size_t>(childIndex)];
}

void PhysicsWorld::Impl::CollectContacts() {
  struct Touch {
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    std::vector<TouchPoint> points;
    Vector3 relativeVelocity, impulse;
  };
  std::map<PairKey, Touch> now;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const ObjectTag* ta = TagOf(m->getBody0());
    const ObjectTag* tb = TagOf(m->getBody1());
    if (!ta || !tb) continue;
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderRecord* ca = ChildCollider(*ta, pt.m_index0);
      ColliderRecord* cb = ChildCollider(*tb, pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      bool trigger = ca->trigger || cb->trigger;
      if (pt.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
      if (!LayersTouch(ca->layer, cb->layer)) continue;
      // Bullet's normal points from body 1 toward body 0; ours from the pair's second toward its first.
      bool swap = ca->serial > cb->serial;
      ColliderRecord* first = swap ? cb : ca;
      ColliderRecord* second = swap ? ca : cb;
      Touch& t = now[{first->serial, second->serial}];
      if (!t.a) {
        t.a = first;
        t.b = second;
        const btVector3& p = pt.getPositionWorldOnB();
        t.relativeVelocity = PointVelocity(second->body, p) - PointVelocity(first->body, p);
      }
      if (trigger) continue;
      float s = swap ? -1.0f : 1.0f;
      Vector3 normal = FromBt(pt.m_normalWorldOnB) * s;
      t.points.push_back({FromBt(pt.getPositionWorldOnB()), normal, pt.getDistance()});
      t.impulse += normal * pt.getAppliedImpulse();
    }
  }

  auto event = [](ContactCall call, const PairKey& key, const ContactEntry& entry) {
    ContactEvent e;
    e.call = call;
    e.key = key;
    e.a = entry.a;
    e.b = entry.b;
    e.aBody = entry.aBody;
    e.bBody = entry.bBody;
    return e;
  };
  // Exits first: a collider that slips from one volume into the next leaves before it enters.
  std::vector<ContactEvent> events;
  for (auto it = contacts.begin(); it != contacts.end();) {
    if (now.count(it->first)) {
      ++it;
      continue;
    }
    if (it->second.entered) events.push_back(event(Call(it->second.trigger, 2), it->first, it->second));
    it = contacts.erase(it);
  }
  std::vector<ContactEvent> stays;
  for (auto& [key, t] : now) {
    auto it = contacts.find(key);
    bool fresh = it == contacts.end();
    if (fresh) {
      ContactEntry entry;
      entry.a = Ref<Collider>(t.a->collider);
      entry.b = Ref<Collider>(t.b->collider);
      entry.aBody = Ref<Rigidbody>(t.a->body ? t.a->body->rb : nullptr);
      entry.bBody = Ref<Rigidbody>(t.b->body ? t.b->body->rb : nullptr);
      entry.trigger = t.a->trigger || t.b->trigger;
      it = contacts.emplace(key, std::move(entry)).first;
    }
    ContactEvent e = event(Call(it->second.trigger, it->second.entered ? 1 : 0), key, it->second);
    e.points = std::move(t.points);
    e.relativeVelocity = t.relativeVelocity;
    e.impulse = t.impulse;
    (IsEnter(e.call) ? events : stays).push_back(std::move(e));
  }
  for (auto& e : stays) events.push_back(std::move(e));
  if (!events.empty()) Deliver(std::move(events));
}

void PhysicsWorld::Impl::ExitContactsOf(ColliderRecord& c) {
  std::vector<ContactEvent> exits;
  for (auto it = contacts.begin(); it != contacts.end();) {
    if (it->first.first != c.serial && it->first.second != c.serial) {
      ++it;
      continue;
    }
    const ContactEntry& entry = it->second;
    if (entry.entered) {
      ContactEvent e;
      e.call = Call(entry.trigger, 2);
      e.key = it->first;
      e.a = entry.a;
      e.b = entry.b;
      e.aBody = entry.aBody;
      e.bBody = entry.bBody;
      exits.push_back(std::move(e));
    }
    it = contacts.erase(it);
  }
  if (!exits.empty()) Deliver(std::move(exits));
}

void PhysicsWorld::Impl::Deliver(std::vector<ContactEvent> events) {
  if (dispatching) {
    // A callback deactivated something: its exits go out after the calls already lined up.
    for (auto& e : events) queue.push_back(std::move(e));
    return;
  }
  dispatching = true;
  queue = std::move(events);
  for (size_t i = 0; i < queue.size(); ++i) {
    ContactEvent e = queue[i];  // a copy: the queue may grow while this one is delivered
    DeliverOne(e);
  }
  queue.clear();
  dispatching = false;
}

void PhysicsWorld::Impl::DeliverOne(const ContactEvent& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;
  if (!IsExit(e.call)) {
    // The pair may have ended during this delivery (one side was deactivated by an earlier call).
    auto it = contacts.find(e.key);
    if (it == contacts.end() || !a->record_ || !b->record_) return;
    if (IsEnter(e.call)) it->second.entered = true;
  }
  Rigidbody* aBody = e.aBody.get();
  Rigidbody* bBody = e.bBody.get();
  switch (e.call) {
    // Both sides hear a call even when the first side's handlers ended the contact (each side then
    // hears the exit next); a side whose object was deactivated hears nothing.
    case ContactCall::TriggerEnter:
    case ContactCall::TriggerStay:
    case ContactCall::TriggerExit: {
      uint32_t bit = e.call == ContactCall::TriggerEnter  ? kTriggerEnter
                     : e.call == ContactCall::TriggerStay ? kTriggerStay
                                                          : kTriggerExit;
      void (Component::*fn)(Collider*) = e.call == ContactCall::TriggerEnter  ? &Component::OnTriggerEnter
                                         : e.call == ContactCall::TriggerStay ? &Component::OnTriggerStay
                                                                              : &Component::OnTriggerExit;
      SendTo(a, aBody, bit, [&](Component* c) { (c->*fn)(b); });
      if (e.a.get() && e.b.get()) SendTo(b, bBody, bit, [&](Component* c) { (c->*fn)(a); });
      break;
    }
    case ContactCall::CollisionEnter:
    case ContactCall::CollisionStay:
    case ContactCall::CollisionExit: {
      uint32_t bit = e.call == ContactCall::CollisionEnter  ? kCollisionEnter
                     : e.call == ContactCall::CollisionStay ? kCollisionStay
                                                            : kCollisionExit;
      void (Component::*fn)(const Collision&) = e.call == ContactCall::CollisionEnter  ? &Component::OnCollisionEnter
                                                : e.call == ContactCall::CollisionStay ? &Component::OnCollisionStay
                                                                                       : &Component::OnCollisionExit;
      // Both reports are made before any handler runs, as a handler may destroy what they name.
      std::optional<Collision> forB;
      if (Heard(b, bBody, bit)) forB = MakeCollision(b, a, aBody, e, true);
      if (Heard(a, aBody, bit)) {
        Collision forA = MakeCollision(a, b, bBody, e, false);
        SendTo(a, aBody, bit, [&](Component* c) { (c->*fn)(forA); });
      }
      if (!e.a.get() || !e.b.get()) break;
      // A's handlers may have given b's objects a handler of their own.
      if (!forB && Heard(b, bBody, bit)) forB = MakeCollision(b, a, e.aBody.get(), e, true);
      if (forB) SendTo(b, bBody, bit, [&](Component* c) { (c->*fn)(*forB); });
      break;
    }
  }
}

}  // namespace engine
