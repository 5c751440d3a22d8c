// What a singleton costs now that it lives in the current World: a PerWorld read against a plain
// static read and against one World::StateHash of a modest scene.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/PerWorld.h"
#include "engine/core/World.h"

namespace {

int g_plain = 1;

void PlainStaticRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(g_plain);
}
BENCHMARK(PlainStaticRead);

void PerWorldRead(benchmark::State& state) {
  engine::World world;
  static const engine::PerWorld<int> value{1};
  // A world with the usual handful of systems and slots in place.
  static const engine::PerWorld<float> other{2.0f};
  other.get();
  for (auto _ : state) benchmark::DoNotOptimize(value.get());
}
BENCHMARK(PerWorldRead);

void StateHashOf1000Objects(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("thing")->transform()->SetLocalPosition({float(i), 0, 0});
  for (auto _ : state) benchmark::DoNotOptimize(world.StateHash());
}
BENCHMARK(StateHashOf1000Objects);

}  // namespace
