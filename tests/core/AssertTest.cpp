// Programmer mistakes trip NAVAL_ASSERT where they happen; a test's own handler sees each one
// instead of the program stopping.
#include "engine/core/Assert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Failures of NAVAL_ASSERT are collected as text while a Caught is alive, so a test can make
// several forbidden calls in a row and compare all the messages at the end. The messages list is
// declared before the handler, so it exists before the handler can be called and outlives it. The
// handler captures this, so a Caught has to stay where it was built.
struct Caught {
  std::vector<std::string> messages;
  ScopedAssertHandler handler{[this](const AssertFailure& f) { messages.push_back(f.message); }};
};

TEST(Assertions, TheTrapsReachTheHandlerAndTheWorldStaysWhole) {
  World world;
  GameObject* ship = GameObject::Create("ship");
  Caught caught;
  // An object has its Transform from creation, so a second one is refused with a null result.
  EXPECT_EQ(world.AddComponent(ship, std::make_unique<Transform>()), nullptr);
  world.Destroy(ship->transform(), 0);
  world.DestroyImmediate(ship->transform());
  // The impostor shares the name but has another address, which is how the Find below tells which
  // type the registry kept.
  TypeInfo impostor;
  impostor.name = std::string(Transform::StaticType().name);
  TypeRegistry::Add(&impostor);
  EXPECT_EQ(caught.messages,
            (std::vector<std::string>{"a game object has exactly one Transform; ship already has it",
                                      "cannot destroy the Transform of ship; destroy the game object instead",
                                      "cannot destroy the Transform of ship; destroy the game object instead",
                                      "two component types are registered under the name Transform"}));
  EXPECT_EQ(TypeRegistry::Find("Transform"), &Transform::StaticType()) << "the first type keeps its name";
  // Destruction takes effect as a frame ends, so only after a step does the surviving Transform
  // show that nothing was queued.
  world.Step(1.0f / 60);
  EXPECT_NE(ship->transform(), nullptr);
}

TEST(Assertions, TheDefaultHandlerNamesTheFailureAndItsPlace) {
  // Only the file name of the path appears in the message, so the text is the same wherever the
  // sources are checked out.
  const AssertFailure failure{"x > 0", "x must be positive", "/src/engine/core/Thing.cpp", 12};
#ifndef NDEBUG
  // Debug and sanitizer builds stop right there.
  EXPECT_DEATH(DefaultAssertHandler(failure), "assertion failed: x must be positive \\(Thing.cpp:12\\)");
#else
  // With NDEBUG the default handler logs and returns, so the message can be read from the log
  // instead of from a dying process.
  LogCapture log;
  Log::SetQuiet(true);
  DefaultAssertHandler(failure);
  Log::SetQuiet(false);
  EXPECT_TRUE(log.Has("assertion failed: x must be positive (Thing.cpp:12)"));
#endif
}

}  // namespace
