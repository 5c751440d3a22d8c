// Frame time at 1280 x 720 (and 640 x 360 for comparison), as shares of one run so that they compare
// across machines:
//   BM_DemoFrame         the backend alone on its hand-built demo scene: building the frame
//                        description against drawing it (finished on the GPU, then the swap);
//   BM_DesktopTestScene  the whole front end on the showcase scene file: the world's update (every
//                        component, physics and the other systems) against drawing it.
//   BM_SeaBattle         the whole front end on a sea battle of twenty modelled ships with
//                        explosions, smoke, splashes, wakes and the HUD (the battle showcase plus
//                        seventeen more destroyers), at each graphics quality: update against drawing,
//                        with the last frame's draw calls and triangles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/anim/PathFollower.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/SceneManager.h"
#include "engine/io/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/desktop/DemoScene.h"
#include "engine/desktop/DesktopFrontEnd.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/DesktopApp.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Setup {
  std::unique_ptr<engine::DesktopWindow> window;
  std::unique_ptr<engine::GlRenderer> renderer;
  std::unique_ptr<engine::DemoScene> scene;
  std::string error;
  Setup(int width, int height) {
    engine::WindowSettings s;
    s.width = width;
    s.height = height;
    s.vsync = false;
    s.resizable = false;
    s.title = "render_gl_bench";
    window = engine::DesktopWindow::Open(s, &error);
    if (window) renderer = engine::GlRenderer::Create(NAVAL_FONT_DIR, &error);
    if (renderer) scene = std::make_unique<engine::DemoScene>(*renderer);
  }
};

void BM_DemoFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Setup setup(width, height);
  if (!setup.scene) {
    state.SkipWithError(setup.error.c_str());
    return;
  }
  double build = 0, draw = 0, swap = 0;
  float time = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    time += 1.0f / 60.0f;
    const engine::RenderFrame frame = setup.scene->Frame(time, width, height);
    const auto t1 = Clock::now();
    setup.renderer->Render(frame, width, height);
    setup.renderer->Finish();  // count the drawing itself, not just handing it to the driver
    const auto t2 = Clock::now();
    setup.window->SwapBuffers();
    const auto t3 = Clock::now();
    build += std::chrono::duration<double>(t1 - t0).count();
    draw += std::chrono::duration<double>(t2 - t1).count();
    swap += std::chrono::duration<double>(t3 - t2).count();
  }
  const double total = build + draw + swap, n = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(n / total);
  state.counters["build_ms"] = build / n * 1e3;
  state.counters["draw_ms"] = draw / n * 1e3;
  state.counters["swap_ms"] = swap / n * 1e3;
  state.counters["build_share"] = build / total;
  state.counters["draw_share"] = (draw + swap) / total;
  state.counters["draw_calls"] = setup.renderer->LastStats().drawCalls;
  state.counters["triangles"] = setup.renderer->LastStats().triangles;
  state.SetLabel(setup.window->VideoDriver());
}
BENCHMARK(BM_DemoFrame)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DesktopTestScene(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  engine::World world;
  engine::RegisterDesktopTestScene();
  if (!world.LoadSceneNow("DesktopTest")) {
    state.SkipWithError("the scene DesktopTest did not load");
    return;
  }
  engine::FrontEndSettings settings;
  settings.window.width = width;
  settings.window.height = height;
  settings.window.vsync = false;
  settings.window.resizable = false;
  settings.sound = false;
  settings.timeGpu = true;
  std::string error;
  auto front = engine::DesktopFrontEnd::Open(settings, &error);
  if (!front) {
    state.SkipWithError(error.c_str());
    return;
  }
  double update = 0, draw = 0;
  for (auto _ : state) {
    front->Frame(world, 1.0f / 60.0f);
    front->Present();
    update += front->LastFrameTimes().update;
    draw += front->LastFrameTimes().draw;
  }
  const double total = update + draw, n = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(n / total);
  state.counters["update_ms"] = update / n * 1e3;
  state.counters["draw_ms"] = draw / n * 1e3;
  state.counters["update_share"] = update / total;
  state.counters["draw_share"] = draw / total;
  state.SetLabel(front->window().VideoDriver());
}
BENCHMARK(BM_DesktopTestScene)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SeaBattle(benchmark::State& state) {
  const auto quality = static_cast<engine::GraphicsQuality>(state.range(0));
  // The scene sails the player with a PathFollower: keep its module loaded (the linker drops unused ones).
  [[maybe_unused]] const engine::TypeInfo& follower = engine::PathFollower::StaticType();
  engine::World world;
  engine::SceneManager::Register("Showcase_Battle", -1, [](engine::Scene& scene) {
    return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("Showcase_Battle", scene);
  });
  if (!world.LoadSceneNow("Showcase_Battle")) {
    state.SkipWithError("the scene Showcase_Battle did not load");
    return;
  }
  // Twenty ships: the showcase's four and a squadron of destroyers spread ahead.
  if (const engine::GameObject* destroyer = engine::GameObject::Find("Destroyer")) {
    for (int i = 0; i < 17; ++i) {
      const float x = -160.0f + 20.0f * static_cast<float>(i), z = 180.0f + 35.0f * static_cast<float>(i % 4);
      engine::Instantiate(destroyer, engine::Vector3{x, 0, z}, engine::Quaternion::Euler(0, 200.0f + 9.0f * static_cast<float>(i), 0));
    }
  }
  engine::FrontEndSettings settings;
  settings.window.width = 1280;
  settings.window.height = 720;
  settings.window.vsync = false;
  settings.window.resizable = false;
  settings.sound = false;
  settings.timeGpu = true;
  settings.quality = quality;
  std::string error;
  auto front = engine::DesktopFrontEnd::Open(settings, &error);
  if (!front) {
    state.SkipWithError(error.c_str());
    return;
  }
  double update = 0, draw = 0;
  for (auto _ : state) {
    front->Frame(world, 1.0f / 60.0f);
    front->Present();
    update += front->LastFrameTimes().update;
    draw += front->LastFrameTimes().draw;
  }
  const double total = update + draw, n = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(n / total);
  state.counters["update_ms"] = update / n * 1e3;
  state.counters["draw_ms"] = draw / n * 1e3;
  state.counters["update_share"] = update / total;
  state.counters["draw_share"] = draw / total;
  state.counters["draw_calls"] = front->renderer().LastStats().drawCalls;
  state.counters["triangles"] = front->renderer().LastStats().triangles;
  state.SetLabel(std::string(quality == engine::GraphicsQuality::Low ? "low" : quality == engine::GraphicsQuality::Medium ? "medium" : "high") +
                 " " + front->window().VideoDriver());
}
BENCHMARK(BM_SeaBattle)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
