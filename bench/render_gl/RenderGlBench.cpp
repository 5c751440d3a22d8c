// Frame time of the demo scene at 1280 x 720, split into building the frame description (the part the
// game's update will grow into) and drawing it (renderer work finished on the GPU, then the swap).
// Shares are reported as ratios of one run, so they compare across machines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/desktop/DemoScene.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/GlRenderer.h"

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

}  // namespace
