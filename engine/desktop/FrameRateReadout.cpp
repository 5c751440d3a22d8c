/*
 * Averages real frame times into a line of text and appends it to the UI draw list. The on/off
 * state lives in Screen, so counting goes on while the readout is hidden.
 */
#include "engine/desktop/FrameRateReadout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/Screen.h"
#include "engine/platform/UserSettings.h"

namespace engine {
namespace {
constexpr double kWindow = 0.5;  // s of real time each reading covers
}  // namespace

void FrameRateReadout::Notice(const DesktopEvent& e) {
  // Key repeats are skipped, or holding F3 would flip the readout over and over.
  if (e.type != DesktopEvent::Type::KeyDown || e.key != "F3" || e.repeat) return;
  const bool shown = !Screen::ShowFrameRate();
  Screen::SetShowFrameRate(shown);
  UserSettings::SetBool("display", "frameRate", shown);
}

void FrameRateReadout::Count(double seconds) {
  // The negated comparison also rejects NaN, which fails every comparison.
  if (!(seconds >= 0) || !std::isfinite(seconds)) return;
  spent_ += seconds;
  ++frames_;
  if (spent_ < kWindow) return;
  char line[48];
  // 32 frames of 1/64 s add up to 0.5 s and read "64 fps  15.6 ms".
  std::snprintf(line, sizeof line, "%.0f fps  %.1f ms", frames_ / spent_, 1000.0 * spent_ / frames_);
  text_ = line;
  spent_ = 0;
  frames_ = 0;
}

void FrameRateReadout::Append(int width, int height, std::vector<UiDraw>& out) const {
  if (!Screen::ShowFrameRate() || width <= 0 || height <= 0) return;
  // A height of 720 gives about 17 px; 1080 would give 25.7 and is held at 22.
  const float size = std::clamp(height / 42.0f, 12.0f, 22.0f);
  const float w = size * 9.5f, h = size * 1.5f, margin = size * 0.5f;
  // At the top edge's middle: the corners hold the game's health bars and pause button.
  UiDraw box;
  box.rect = {(static_cast<float>(width) - w) * 0.5f, margin * 0.4f, w, h};
  box.color = {0, 0, 0, 0.55f};
  out.push_back(box);
  UiDraw text;
  text.kind = UiDraw::Kind::Text;
  text.rect = {box.rect.x + margin * 0.5f, box.rect.y + size * 0.2f, w - margin, h};
  text.text = text_.empty() ? "... fps" : text_;
  text.fontSize = size;
  text.bold = true;
  text.wrap = false;
  text.color = {0.6f, 1, 0.6f, 1};
  out.push_back(std::move(text));
}

}  // namespace engine
