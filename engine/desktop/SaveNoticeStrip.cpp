/*
 * Lays a notice out as three draws sized from the window's height and appended in painter's order:
 * a dark box, a bright line along its top edge, then the bold text centred in the box.
 */
#include "engine/desktop/SaveNoticeStrip.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {
constexpr Rgba kBackdrop{0.16f, 0.09f, 0.01f, 0.9f};
constexpr Rgba kEdge{1, 0.7f, 0.15f, 1};
constexpr Rgba kText{1, 0.9f, 0.6f, 1};
}  // namespace

void AppendSaveNoticeStrip(std::string_view text, int width, int height, std::vector<UiDraw>& out) {
  if (text.empty() || width <= 0 || height <= 0) return;
  // Readable on a laptop screen and a large monitor alike; one line high, clear of the edge.
  const float size = std::clamp(height / 36.0f, 12.0f, 24.0f);
  const float stripHeight = size * 1.8f;
  const float y = static_cast<float>(height) - stripHeight - size * 0.5f;
  // Width is guessed at 0.6 of the font size per byte plus a font size of padding each side: 40
  // bytes at size 24 give 576 + 48 = 624 pixels, cut to 576 in a window 600 wide.
  const float w = std::min(static_cast<float>(width) - size, size * 0.6f * static_cast<float>(text.size()) + 2 * size);
  const float x = (static_cast<float>(width) - w) * 0.5f;
  UiDraw backdrop;
  backdrop.rect = {x, y, w, stripHeight};
  backdrop.color = kBackdrop;
  out.push_back(backdrop);
  UiDraw edge;
  edge.rect = {x, y, w, std::max(2.0f, size * 0.12f)};
  edge.color = kEdge;
  out.push_back(edge);
  UiDraw line;
  line.kind = UiDraw::Kind::Text;
  line.rect = {x, y, w, stripHeight};
  line.text = std::string(text);
  line.fontSize = size;
  line.align = UiTextAlign::MiddleCenter;
  line.bold = true;
  line.wrap = false;
  line.color = kText;
  out.push_back(std::move(line));
}

}  // namespace engine
