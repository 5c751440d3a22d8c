/*
 * Schedules the owner's removal on activation, reading lifeTime at that moment only.
 */
#include "game/naval/DestroyableObject.h"

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"

NAVAL_REFLECT(DestroyableObject) { r.Field("lifeTime", &DestroyableObject::lifeTime); }

void DestroyableObject::OnEnable() { engine::Destroy(gameObject(), lifeTime); }
