// The showcase scene file, loaded as the game loads scenes and drawn at 1280 x 720 by the front end:
// the picture has the sea low in the frame, the HUD's bar filled to 70 % and text on the panel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopFrontEnd.h"
#include "engine/desktop/Screenshot.h"
#include "engine/desktop/DesktopApp.h"

namespace engine {
namespace {

TEST(DesktopTestScene, LoadsAndDrawsTheSeaShapesAndHud) {
  World world;
  RegisterDesktopTestScene();
  ASSERT_TRUE(world.LoadSceneNow("DesktopTest"));
  FrontEndSettings settings;
  settings.window.width = 1280;
  settings.window.height = 720;
  settings.window.hidden = true;
  settings.window.vsync = false;
  settings.window.resizable = false;
  settings.sound = false;
  std::string error;
  auto front = DesktopFrontEnd::Open(settings, &error);
  ASSERT_NE(front, nullptr) << error;
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(front->Frame(world, 1.0f / 60.0f));
    if (i < 9) front->Present();
  }
  const ImageData img = ReadFramebuffer(1280, 720);
  front->Present();

  std::set<int> colours;
  for (int y = 0; y < 720; y += 4)
    for (int x = 0; x < 1280; x += 4) colours.insert(img.Pixel(x, y)[0] << 16 | img.Pixel(x, y)[1] << 8 | img.Pixel(x, y)[2]);
  EXPECT_GT(colours.size(), 1000u) << "a real frame";
  // The bar: 340 x 30 at (44, 112) from the top-left, 70 % filled with (0.95, 0.55, 0.10).
  const std::uint8_t* filled = img.Pixel(44 + 120, 127);
  EXPECT_NEAR(filled[0], 242, 2);
  EXPECT_NEAR(filled[1], 140, 2);
  EXPECT_NEAR(filled[2], 26, 2);
  const std::uint8_t* empty = img.Pixel(44 + 300, 127);
  EXPECT_NEAR(empty[0], 26, 2) << "the bar's dark back shows past 70 %";
  // The sea in the lower part of the picture, bluer than it is red.
  const std::uint8_t* sea = img.Pixel(640, 600);
  EXPECT_GT(sea[2], sea[0] + 40);
  // The title's white letters on the panel.
  int white = 0;
  for (int y = 30; y < 80; ++y)
    for (int x = 44; x < 300; ++x) white += img.Pixel(x, y)[0] > 230 && img.Pixel(x, y)[2] > 230;
  EXPECT_GT(white, 100);

  // A person holds W: the camera sails forward, as the keyboard's events reach the game.
  GameObject* camera = GameObject::Find("Main Camera");
  ASSERT_NE(camera, nullptr);
  const Vector3 start = camera->transform()->position();
  SDL_Event w{};
  w.type = SDL_KEYDOWN;
  w.key.keysym.scancode = SDL_SCANCODE_W;
  SDL_PushEvent(&w);
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(front->Frame(world, 1.0f / 60.0f));
    front->Present();
  }
  EXPECT_GT(camera->transform()->position().z, start.z + 2.0f);
  front.reset();
  SceneManager::ClearRegistry();
}

}  // namespace
}  // namespace engine
