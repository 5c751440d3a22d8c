/*
 * Plays a looping texture sequence through a projector's material. Start checks what it needs,
 * shows one frame at once, and leaves the rest to a repeating call to NextFrame.
 */
#include "game/transformer/ProjctorCaustics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/Texture.h"

NAVAL_REFLECT(ProjctorCaustics) {
  r.Field("fps", &ProjctorCaustics::fps)
      .Field("frames", &ProjctorCaustics::frames)
      .Field("frameIndex", &ProjctorCaustics::frameIndex)
      .Field("projector", &ProjctorCaustics::projector);
  // InvokeRepeating asks for the method by this name, so the two strings have to match.
  r.Method("NextFrame", &ProjctorCaustics::NextFrame);
}

void ProjctorCaustics::Start() {
  projector = gameObject()->GetComponent<engine::Projector>();
  if (!projector) {
    engine::Log::Error("ProjctorCaustics on '" + gameObject()->name + "': no Projector on the object");
    return;
  }
  // The negated test also refuses a NaN fps, which "fps <= 0" would let through to the division
  // below.
  if (frames.empty() || !(fps > 0)) {
    engine::Log::Error("ProjctorCaustics on '" + gameObject()->name + "': needs frames and a positive fps");
    return;
  }
  NextFrame();
  InvokeRepeating("NextFrame", 1.0f / fps, 1.0f / fps);
}

void ProjctorCaustics::NextFrame() {
  if (!projector || frames.empty()) return;
  if (!projector->material) projector->material = std::make_shared<engine::Material>();
  int count = static_cast<int>(frames.size());
  // Brings any scene value into range: with 4 frames, -1 becomes 3.
  frameIndex = ((frameIndex % count) + count) % count;
  projector->material->SetTexture("_ShadowTex", frames[static_cast<size_t>(frameIndex)]);
  frameIndex = (frameIndex + 1) % count;
}
