/*
 * Handles the pick-up as a single step inside one trigger contact: the load is marked as towed,
 * stripped of its own collider and physics, posed, and then parented to the vessel. The scene
 * references are each optional, and a missing one skips only its own part of the sequence.
 */
#include "game/naval/DragSubmarine.h"

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/MiniMap.h"
#include "game/naval/FLoatObjectScript.h"
#include "game/naval/Submarine.h"
#include "game/state/AllRef.h"

NAVAL_REFLECT(DragSubmarine) {
  r.Field("Position", &DragSubmarine::Position)
      .Field("handle", &DragSubmarine::handle)
      .Field("InstructionPanel", &DragSubmarine::InstructionPanel)
      .Field("DestinationPoint", &DragSubmarine::DestinationPoint);
}

void DragSubmarine::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::Log::Info("collided: " + other->gameObject()->name);
  // Once towed, the load rides inside the vessel's own contacts; it is picked up only once.
  if (towed_ || !other->CompareTag("Submarine")) return;
  engine::Log::Info("here");
  towed_ = true;
  if (engine::GameObject* panel = InstructionPanel.get()) panel->SetActive(true);
  if (auto* box = GetComponent<engine::BoxCollider>()) engine::Destroy(box);
  engine::Transform* t = transform();
  if (engine::GameObject* point = Position.get()) t->SetPosition(point->transform()->position());
  if (engine::GameObject* grip = handle.get()) grip->SetActive(true);
  if (auto* floater = GetComponent<FLoatObjectScript>()) engine::Destroy(floater);
  // With its own body and buoyancy gone, physics no longer drives the load, so it can follow its
  // parent.
  if (auto* body = GetComponent<engine::Rigidbody>()) engine::Destroy(body);
  if (AllRef* refs = AllRef::instance())
    if (engine::MiniMap* map = refs->blminimap.get()) map->RemoveMarker(gameObject(), true);
  // The rotation comes from the touching collider's object, which may be a child turned
  // differently from the vessel.
  t->SetRotation(other->transform()->rotation());
  // The submarine tows it; the battleship, which can take it in tow as well, carries it on its hull.
  engine::Transform* tug = nullptr;
  if (Submarine* sub = other->gameObject()->GetComponentInParent<Submarine>()) {
    tug = sub->transform();
  } else if (engine::Rigidbody* hull = other->attachedRigidbody()) {
    tug = hull->transform();
  }
  // With neither a Submarine above the collider nor a body attached to it, the load stays under
  // its present parent, though it already counts as towed.
  if (tug) t->SetParent(tug);
  if (engine::GameObject* destination = DestinationPoint.get()) destination->SetActive(true);
}
