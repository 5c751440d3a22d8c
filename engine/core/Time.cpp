/*
 * Reads and writes the clocks of whichever World is current at the call. Running times are kept as
 * doubles and narrowed to float only on return, so the narrowing does not add up from frame to
 * frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
TimeState& T() { return World::Current().time(); }
}  // namespace

float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
// Zero or a negative value becomes 0.0001, so the step stays positive.
void Time::SetFixedDeltaTime(float seconds) { T().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
int Time::frameCount() { return T().frameCount; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = std::max(0.0f, scale); }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
// At least one fixed step must fit: with a step of 0.02, asking for 0.01 stores 0.02.
void Time::SetMaximumDeltaTime(float seconds) { T().maximumDeltaTime = std::max(T().fixedDeltaTime, seconds); }
bool Time::inFixedTimeStep() { return T().inFixedStep; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }

}  // namespace engine
