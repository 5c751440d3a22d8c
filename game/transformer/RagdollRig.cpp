/*
 * Pairs collider pieces with model bones by name on the first usable LateUpdate, then copies the
 * pose from bone to piece, or from piece to bone once the hips' body is no longer kinematic.
 */
#include "game/transformer/RagdollRig.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Rigidbody.h"

NAVAL_REFLECT(RagdollRig) { r.Field("bones", &RagdollRig::bones).Field("pieces", &RagdollRig::pieces); }

namespace {

engine::Transform* FindByName(engine::Transform* root, const std::string& name) {
  // The search covers descendants only, so the root itself is not a match.
  for (engine::Transform* child : root->children()) {
    if (child->gameObject()->name == name) return child;
    if (engine::Transform* t = FindByName(child, name)) return t;
  }
  return nullptr;
}

}  // namespace

void RagdollRig::Match(engine::Transform* piece) {
  // Adding a piece before its children matters: setting a parent's rotation also turns its
  // children, which are then corrected in their turn.
  if (engine::Transform* bone = FindByName(bones.get(), piece->gameObject()->name)) pairs_.push_back({bone, piece});
  for (engine::Transform* child : piece->children()) Match(child);
}

void RagdollRig::LateUpdate() {
  engine::Transform* root = pieces.get();
  if (!root || !bones) return;
  if (!matched_) {
    matched_ = true;
    Match(root);
    hips_ = root->GetComponent<engine::Rigidbody>();
  }
  const engine::Rigidbody* hips = hips_.get();
  const bool fallen = hips && !hips->isKinematic();
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    engine::Transform* bone = pairs_[i].bone.get();
    engine::Transform* piece = pairs_[i].piece.get();
    if (!bone || !piece) continue;
    engine::Transform* from = fallen ? piece : bone;
    engine::Transform* to = fallen ? bone : piece;
    // Only the first pair takes a position; the others keep their own offsets and just turn.
    if (i == 0) to->SetPosition(from->position());
    to->SetRotation(from->rotation());
  }
}
