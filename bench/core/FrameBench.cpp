// One frame's overhead with many behaviours: update calls and routine resumes per second.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"

namespace {

// Measures what one World::Step costs when 10,000 objects each carry one behaviour of the same
// kind. The three kinds differ only in what they ask of a frame: an overridden Update, a routine
// that resumes, or nothing at all. FrameWith builds the objects in a fresh world, takes one
// untimed step, then times the steps that follow.
class Spinner : public engine::Behaviour {
  NAVAL_COMPONENT(Spinner, engine::Behaviour)

 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

class Waiter : public engine::Behaviour {
  NAVAL_COMPONENT(Waiter, engine::Behaviour)

 public:
  int ticks = 0;
  void Start() override { StartCoroutine(Tick()); }
  engine::Routine Tick() {
    for (;;) {
      ++ticks;
      // Suspends until the next frame, so the endless loop adds one tick per resume instead of
      // hanging the step.
      co_await engine::NextFrame();
    }
  }
};

// Has no per-frame callback; must cost nothing per frame.
class Inert : public engine::Behaviour {
  NAVAL_COMPONENT(Inert, engine::Behaviour)
};

}  // namespace

NAVAL_REFLECT(Spinner) { r.Field("angle", &Spinner::angle); }
NAVAL_REFLECT(Waiter) {}
NAVAL_REFLECT(Inert) {}

namespace {

template <class T>
void FrameWith(benchmark::State& state) {
  engine::World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::Create("b")->AddComponent<T>();
  // Keeps first-step work, such as Waiter starting its routine, out of the measured loop.
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  // Counts one item per behaviour per step: 10 steps of 10,000 report 100,000 items.
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_FrameUpdates(benchmark::State& s) { FrameWith<Spinner>(s); }
void BM_FrameRoutineResumes(benchmark::State& s) { FrameWith<Waiter>(s); }
void BM_FrameInertBehaviours(benchmark::State& s) { FrameWith<Inert>(s); }

}  // namespace

BENCHMARK(BM_FrameUpdates)->Arg(10000);
BENCHMARK(BM_FrameRoutineResumes)->Arg(10000);
BENCHMARK(BM_FrameInertBehaviours)->Arg(10000);
