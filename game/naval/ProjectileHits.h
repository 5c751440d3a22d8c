#pragma once
// What a flying projectile reacts to: solid colliders and the sea surface. Sensing volumes (a
// ship's detection sphere, a mine's or a checkpoint's trigger) are passed through, or every shell
// would burst at the edge of a ship's radar range.
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}
class IDamageable;

bool CanStrike(const engine::Collider* other);
// The damage contract of the struck collider's object or its nearest ancestor, or null.
IDamageable* DamageableOf(const engine::Collider* other);
// Deals `amount` through every solid "Body" collider within `radius` of `centre` (once per
// collider, in the order the colliders joined the world), logging "Damage is taken" per hit when
// asked; returns the number of hits.
int DamageAround(engine::Vector3 centre, float radius, float amount, bool logHits);
