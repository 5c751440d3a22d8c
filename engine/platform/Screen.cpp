/*
 * Holds one record of display settings per World and lets callers read and change it through
 * static functions. Each call looks the record up again through State(), so the same getter can
 * answer differently once another World is current. The setters for size, density and banner
 * strips check their input first, while the flag setters store what they are given.
 */
#include "engine/platform/Screen.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"

namespace engine {
namespace {
struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  bool neverSleep = false;
  bool fullScreen = false;
  int bannerTop = 0;
  int bannerBottom = 0;
  bool showFrameRate = false;
};
// The screen of the current World's game.
const PerWorld<ScreenState> kScreen;
ScreenState& State() { return kScreen.get(); }
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
bool Screen::NeverSleep() { return State().neverSleep; }
void Screen::SetNeverSleep(bool neverSleep) { State().neverSleep = neverSleep; }
bool Screen::FullScreen() { return State().fullScreen; }
void Screen::SetFullScreen(bool fullScreen) { State().fullScreen = fullScreen; }
int Screen::BannerTop() { return State().bannerTop; }
int Screen::BannerBottom() { return State().bannerBottom; }
void Screen::SetBannerStrips(int top, int bottom) {
  // A negative strip counts as none: SetBannerStrips(-5, 90) stores 0 and 90.
  State().bannerTop = top > 0 ? top : 0;
  State().bannerBottom = bottom > 0 ? bottom : 0;
}
bool Screen::ShowFrameRate() { return State().showFrameRate; }
void Screen::SetShowFrameRate(bool shown) { State().showFrameRate = shown; }
void Screen::Reset() { State() = ScreenState{}; }

void Screen::SetSize(int width, int height) {
  // Both sides are checked before either is stored, so 800x0 leaves the old width in place too.
  if (width <= 0 || height <= 0) {
    Log::Error("screen: ignoring size " + std::to_string(width) + "x" + std::to_string(height) +
               " (both sides must be positive)");
    return;
  }
  State().width = width;
  State().height = height;
}

void Screen::SetDpi(float dpi) {
  // NaN compares false with <= 0, so isfinite has to catch it.
  if (!std::isfinite(dpi) || dpi <= 0.0f) {
    Log::Error("screen: ignoring density " + std::to_string(dpi) + " dpi (must be positive)");
    return;
  }
  State().dpi = dpi;
}

}  // namespace engine
