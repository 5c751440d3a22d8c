// Where the mouse pointer goes: held for mouse look while the game runs, let go for the panels,
// for a window without focus and when the player presses Escape.
#include <gtest/gtest.h>

#include "engine/desktop/PointerCapture.h"

namespace engine {
namespace {

constexpr PointerMode kHeld{true, false, false};
constexpr PointerMode kFree{false, false, true};
constexpr PointerMode kHidden{false, false, false};
constexpr PointerMode kConfined{false, true, true};

struct PointerCase {
  const char* name;
  CursorLockMode lock;
  bool visible, focused, frozen;
  PointerMode expected;
};

class PointerChoice : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerChoice, FollowsTheGameAndTheWindow) {
  const PointerCase& c = GetParam();
  PointerCapture capture;
  EXPECT_EQ(capture.Choose(c.lock, c.visible, c.focused, c.frozen), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerChoice,
    ::testing::Values(PointerCase{"LockedInPlay", CursorLockMode::Locked, false, true, false, kHeld},
                      // The instruction, pause and end panels freeze the game and need the pointer.
                      PointerCase{"LockedUnderAPanel", CursorLockMode::Locked, false, true, true, kFree},
                      PointerCase{"LockedWithoutFocus", CursorLockMode::Locked, false, false, false, kFree},
                      PointerCase{"Free", CursorLockMode::None, true, true, false, kFree},
                      PointerCase{"FreeAndHidden", CursorLockMode::None, false, true, false, kHidden},
                      PointerCase{"Confined", CursorLockMode::Confined, true, true, false, kConfined},
                      PointerCase{"ConfinedWithoutFocus", CursorLockMode::Confined, true, false, false, kFree}),
    [](const auto& info) { return std::string(info.param.name); });

DesktopEvent Key(const char* key) {
  DesktopEvent e;
  e.type = DesktopEvent::Type::KeyDown;
  e.key = key;
  return e;
}

DesktopEvent Click() {
  DesktopEvent e;
  e.type = DesktopEvent::Type::MouseButtonDown;
  e.key = "Mouse0";
  return e;
}

TEST(PointerCapture, EscapeLetsGoUntilTheNextClick) {
  PointerCapture capture;
  const auto inPlay = [&] { return capture.Choose(CursorLockMode::Locked, false, true, false); };
  ASSERT_EQ(inPlay(), kHeld);
  capture.Notice(Key("W"));
  EXPECT_EQ(inPlay(), kHeld) << "other keys keep it";
  capture.Notice(Key("Escape"));
  EXPECT_EQ(inPlay(), kFree);
  EXPECT_EQ(inPlay(), kFree) << "until the player clicks";
  capture.Notice(Click());
  EXPECT_EQ(inPlay(), kHeld);
}

TEST(PointerCapture, EscapeOnAFreePointerKeepsTheNextLock) {
  PointerCapture capture;
  // Escape under a panel (the pointer is already free) must not cancel the lock of play after it.
  ASSERT_EQ(capture.Choose(CursorLockMode::Locked, false, true, true), kFree);
  capture.Notice(Key("Escape"));
  EXPECT_EQ(capture.Choose(CursorLockMode::Locked, false, true, false), kHeld);

  // A let-go lock that the game drops and takes again (the next level) starts held.
  capture.Notice(Key("Escape"));
  ASSERT_EQ(capture.Choose(CursorLockMode::Locked, false, true, false), kFree);
  EXPECT_EQ(capture.Choose(CursorLockMode::None, true, true, false), kFree);
  EXPECT_EQ(capture.Choose(CursorLockMode::Locked, false, true, false), kHeld);
}

}  // namespace
}  // namespace engine
