#pragma once
// A continuous, smooth wobble of an object (a camera rig) around the world position it had before
// its first frame: a slow wide swing plus a quick small one, on world x and y. While it runs it
// owns the object's position; anything else that moves the object is overwritten every frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/naval/Noise.h"

class CameraShake : public engine::Behaviour {
  NAVAL_COMPONENT(CameraShake, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> myTransform;  // own transform, recorded before the first frame
  engine::Vector3 initPos;                     // world position recorded before the first frame
  float bigRadius = 3;       // world units of the wide swing
  float bigSpeed = 0.5f;     // noise lattice units per second of the wide swing
  float smallRadius = 0.5f;  // world units of the quick swing
  float smallSpeed = 2;      // noise lattice units per second of the quick swing
  Noise noiseBigX, noiseBigY, noiseSmallX, noiseSmallY;

  void Start() override;
  void Update() override;
};
