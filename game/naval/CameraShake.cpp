/*
 * Start records the base position and builds four noise streams from the speeds; Update then needs
 * both. The radii are read again each frame, the speeds only in Start.
 */
#include "game/naval/CameraShake.h"

#include "engine/core/ReflectionImpl.h"

NAVAL_REFLECT(CameraShake) {
  r.Field("bigRadius", &CameraShake::bigRadius)
      .Field("bigSpeed", &CameraShake::bigSpeed)
      .Field("smallRadius", &CameraShake::smallRadius)
      .Field("smallSpeed", &CameraShake::smallSpeed);
}

void CameraShake::Start() {
  myTransform = transform();
  initPos = myTransform->position();
  noiseBigX = Noise(bigSpeed);
  noiseBigY = Noise(bigSpeed);
  noiseSmallX = Noise(smallSpeed);
  noiseSmallY = Noise(smallSpeed);
}

void CameraShake::Update() {
  const float bx = noiseBigX.Next();
  const float sx = noiseSmallX.Next();
  const float by = noiseBigY.Next();
  const float sy = noiseSmallY.Next();
  // Offsets start from initPos, so they never accumulate. With the default radii, bx = 0.5 and sx
  // = 0.5 give 1.75 units on x.
  myTransform->SetPosition(initPos + engine::Vector3(bx * bigRadius + sx * smallRadius,
                                                     by * bigRadius + sy * smallRadius, 0));
}
