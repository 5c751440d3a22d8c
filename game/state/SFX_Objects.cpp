#include "game/state/SFX_Objects.h"

#include "engine/core/ReflectionImpl.h"

void SFX_Objects::Reflect(engine::Reflector<SFX_Objects>& r) {
  r.Field("Background_SFX", &SFX_Objects::Background_SFX).Field("CoundDownSFX", &SFX_Objects::CoundDownSFX);
}
