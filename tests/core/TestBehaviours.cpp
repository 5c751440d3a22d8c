/*
 * Holds the one journal that all recorders write to, and registers Recorder's fields and methods
 * under the names that tests use, such as "Ping" for Invoke.
 */
#include "TestBehaviours.h"

#include "engine/core/ReflectionImpl.h"

namespace test {

std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

NAVAL_REFLECT(Recorder) {
  r.Field("label", &Recorder::label)
      .Field("other", &Recorder::other)
      .Field("peer", &Recorder::peer)
      .Field("points", &Recorder::points);
  r.Method("Ping", &Recorder::Ping).Method("PingWith", &Recorder::PingWith);
}

NAVAL_REFLECT(Idle) {}
NAVAL_REFLECT(Hull) {}

}  // namespace test
