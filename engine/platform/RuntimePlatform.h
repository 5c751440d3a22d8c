#pragma once
// The platform the game runs on. Game code asks it for platform-only behaviour (the Android back
// key opens the exit dialog); tests set it to exercise those paths on the desktop.
#include <string_view>

namespace engine {

enum class RuntimePlatform { Linux, Windows, MacOS, Android, IPhone };

// "Linux", "Windows", "macOS", "Android", "iOS".
constexpr std::string_view PlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Linux: return "Linux";
    case RuntimePlatform::Windows: return "Windows";
    case RuntimePlatform::MacOS: return "macOS";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhone: return "iOS";
  }
  return "Unknown";
}

// The platform this binary was built for.
constexpr RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::MacOS;
#elif defined(_WIN32)
  return RuntimePlatform::Windows;
#else
  return RuntimePlatform::Linux;
#endif
}

}  // namespace engine
