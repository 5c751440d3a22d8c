// The showcase camera rig answers the keys a person presses, even while the game is frozen.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/desktop/FreeCameraDriver.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

TEST(FreeCameraDriver, SailsTurnsAndClimbsUnderTheKeys) {
  World world;
  ScriptedInput in(world);
  GameObject* rig = GameObject::Create("Rig");
  rig->transform()->SetPosition({0, 5, 0});
  auto* driver = rig->AddComponent<FreeCameraDriver>();
  driver->maxHeight = 6;
  Time::SetTimeScale(0);  // frozen game: the rig still moves on real time
  in.PressKey("W");
  in.PressKey("E");
  world.Run(60);
  const Vector3 p = rig->transform()->position();
  EXPECT_GT(p.z, 3.0f) << "forward is +Z at the start";
  EXPECT_NEAR(p.x, 0.0f, 1e-3);
  EXPECT_FLOAT_EQ(p.y, 6.0f) << "held at its maximum height";
  in.ReleaseKey("W");
  in.ReleaseKey("E");
  in.PressKey("D");
  world.Run(60);
  EXPECT_GT(rig->transform()->eulerAngles().y, 10.0f) << "D turns right (clockwise seen from above)";
  // Once the released throttle has eased back to 0, turning alone does not travel.
  const Vector3 coasted = rig->transform()->position();
  world.Run(30);
  EXPECT_NEAR((rig->transform()->position() - coasted).magnitude(), 0.0f, 1e-4f);
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace engine
