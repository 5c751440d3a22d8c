#pragma once
// Bullet's dispatcher with one change: a sphere and a box of which one is a trigger meet through
// Bullet's sphere-box test instead of its general convex one. A trigger only asks whether the two
// touch; the general test works out a deep overlap's exact depth (a ship wholly inside another's
// detection sphere, every step), the sphere-box test answers it from the box's faces.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

namespace engine::detail {

class TriggerDispatcher : public btCollisionDispatcher {
 public:
  explicit TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    boxSphere_.m_swapped = true;
  }

  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      btPersistentManifold* shared, ebtDispatcherQueryType type) override {
    if (type == BT_CONTACT_POINT_ALGORITHMS && (IsTrigger(a) || IsTrigger(b))) {
      const int ta = a->getCollisionShape()->getShapeType();
      const int tb = b->getCollisionShape()->getShapeType();
      btCollisionAlgorithmCreateFunc* pick = ta == SPHERE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE   ? &sphereBox_
                                             : ta == BOX_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE ? &boxSphere_
                                                                                                         : nullptr;
      if (pick) {
        btCollisionAlgorithmConstructionInfo ci;
        ci.m_dispatcher1 = this;
        ci.m_manifold = shared;
        return pick->CreateCollisionAlgorithm(ci, a, b);
      }
    }
    return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
  }

 private:
  static bool IsTrigger(const btCollisionObjectWrapper* w) {
    return (w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
  }

  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_, boxSphere_;
};

}  // namespace engine::detail
