/*
 * Walks the UI elements of the current world in the order they are collected and appends one draw
 * for each that has something to show, so later draws lie over earlier ones. Each element's
 * rectangle and colour are set first, then its graphic type decides whether a texture, a fill or
 * text settings are added. Layout and fills count from the bottom of the window while the draws
 * count from the top, so rectangles and UVs are flipped on the way. The focus frame comes last,
 * because it must cover everything else.
 */
#include "engine/desktop/UiFrameBuilder.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UINavigation.h"

namespace engine {
namespace {

Rgba ToRgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// UI rectangles count from the bottom of the screen, the renderer's from the top; so do UVs.
PixelRect TopDown(const UIRect& r, int windowHeight) { return {r.x, r.TopDownY(static_cast<float>(windowHeight)), r.width, r.height}; }
// The flip also swaps which edge is the origin: the bottom quarter (y 0, h 0.25) becomes y 0.75, h
// 0.25.
PixelRect TopDownUv(float x, float y, float w, float h) { return {x, 1.0f - (y + h), w, h}; }

// Largest size in min..max (pixels) at which the text fits its rectangle.
float BestFit(const GlRenderer& r, const Text& t, const PixelRect& box, float minSize, float maxSize) {
  const bool bold = t.fontStyle == FontStyle::Bold || t.fontStyle == FontStyle::BoldAndItalic;
  const bool italic = t.fontStyle == FontStyle::Italic || t.fontStyle == FontStyle::BoldAndItalic;
  // Without wrapping the limit passed is 0 and the width test decides; with it, mostly the height
  // does. The half pixel of slack keeps rounding in the measured width from rejecting a size that
  // fits.
  const auto fits = [&](float size) {
    const TextSize s = r.MeasureText(t.text, size, bold, t.wrap ? box.width : 0, italic);
    return s.height <= box.height && s.width <= box.width + 0.5f;
  };
  if (fits(maxSize)) return maxSize;
  float lo = minSize, hi = maxSize;
  // Halving keeps `lo` as the last size that fitted. From 10..40 the gap of 30 falls below 0.25
  // after seven rounds; twelve are enough for a gap of 1024. If nothing fits, `lo` is still
  // minSize, which is returned although the text overflows.
  for (int i = 0; i < 12 && hi - lo > 0.25f; ++i) {
    const float mid = 0.5f * (lo + hi);
    (fits(mid) ? lo : hi) = mid;
  }
  return lo;
}

}  // namespace

void UiFrameBuilder::Build(std::vector<UiDraw>& out, int windowHeight) {
  const std::filesystem::path sprites = Assets::Root() / "ui", pictures = Assets::Root() / "textures";
  for (const UIElement& e : UILayout::Collect()) {
    // Fully transparent or empty elements are dropped before any texture is looked up.
    if (e.color.a <= 0 || e.rect.width <= 0 || e.rect.height <= 0) continue;
    UiDraw d;
    d.rect = TopDown(e.rect, windowHeight);
    d.color = ToRgba(e.color);
    if (const auto* image = dynamic_cast<const Image*>(e.graphic)) {
      if (!image->sprite.empty()) d.texture = textures_.Named(sprites, image->sprite, "sprite");
      if (image->preserveAspect && !d.texture.IsNone()) {
        const auto [w, h] = textures_.Size(d.texture);
        if (w > 0 && h > 0) {
          // The smaller ratio keeps the whole picture inside: a 64x64 sprite in a 200x100
          // rectangle scales by 1.5625 to 100x100 and moves 50 to the right to stay centred.
          const float scale = std::min(d.rect.width / static_cast<float>(w), d.rect.height / static_cast<float>(h));
          const float fw = static_cast<float>(w) * scale, fh = static_cast<float>(h) * scale;
          d.rect = {d.rect.x + (d.rect.width - fw) * 0.5f, d.rect.y + (d.rect.height - fh) * 0.5f, fw, fh};
        }
      }
      if (image->imageType == ImageType::Filled) {
        if (image->fillMethod == FillMethod::Radial360) {
          // A radial fill leaves the rectangle whole and passes the amount on to the renderer.
          // Clamping first keeps the cast within the origins 0..3.
          d.radial = {true, image->fillAmount(), static_cast<RadialFill::Origin>(std::clamp(image->fillOrigin, 0, 3)),
                      image->fillClockwise};
        } else {
          // The model cuts the shown part in bottom-left screen space; bring the rect back into it.
          const UIRect shown{d.rect.x, static_cast<float>(windowHeight) - d.rect.y - d.rect.height, d.rect.width, d.rect.height};
          // This uses the rectangle after the aspect fit, so the fill cuts the picture and not the
          // empty space beside it. In a 720 pixel window, top-down y 100 with height 50 goes in as
          // 570.
          const Image::FillGeometry g = image->Fill(shown);
          d.rect = TopDown(g.rect, windowHeight);
          d.uv = TopDownUv(g.uv.x, g.uv.y, g.uv.width, g.uv.height);
          if (d.rect.width <= 0 || d.rect.height <= 0) continue;
        }
      }
    } else if (const auto* text = dynamic_cast<const Text*>(e.graphic)) {
      if (text->text.empty()) continue;
      d.kind = UiDraw::Kind::Text;
      d.text = text->text;
      d.bold = text->fontStyle == FontStyle::Bold || text->fontStyle == FontStyle::BoldAndItalic;
      d.italic = text->fontStyle == FontStyle::Italic || text->fontStyle == FontStyle::BoldAndItalic;
      // The cast relies on both alignment enums listing their values in the same order.
      d.align = static_cast<UiTextAlign>(std::clamp(static_cast<int>(text->alignment), 0, 8));
      d.wrap = text->wrap;
      d.fontSize = static_cast<float>(text->fontSize) * e.scale;
      // Best fit replaces the size set above. The maximum is raised to at least the minimum so the
      // search range is never reversed; sizes 10..40 at scale 1.5 search 15..60 pixels.
      if (text->bestFit)
        d.fontSize = BestFit(renderer_, *text, d.rect, static_cast<float>(text->resizeTextMinSize) * e.scale,
                             static_cast<float>(std::max(text->resizeTextMaxSize, text->resizeTextMinSize)) * e.scale);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(e.graphic)) {
      // Run-time pixels win over a texture name when both are set.
      if (raw->pixels) d.texture = textures_.Pixels(raw->pixels);
      else if (!raw->texture.empty()) d.texture = textures_.Named(pictures, raw->texture, "texture");
      d.uv = TopDownUv(raw->uvRect.x, raw->uvRect.y, raw->uvRect.z, raw->uvRect.w);
    }
    out.push_back(std::move(d));
  }
  // The control the keys work: a bright frame around it, over everything.
  if (auto* nav = World::Current().FindSystem<UINavigation>())
    if (std::optional<UIRect> focus = nav->Outline()) {
      const PixelRect r = TopDown(*focus, windowHeight);
      // The thickness grows with the window but stays at least 3 pixels: 3 at a height of 720, 4.5
      // at 1080.
      const float t = std::max(3.0f, static_cast<float>(windowHeight) / 240.0f);
      const Rgba gold{1.0f, 0.82f, 0.25f, 1};
      // The strips lie outside the control. Top and bottom reach t further at both ends to fill
      // the corners, and the sides span only the control's height, so no strips overlap.
      for (const PixelRect& edge : {PixelRect{r.x - t, r.y - t, r.width + 2 * t, t}, PixelRect{r.x - t, r.y + r.height, r.width + 2 * t, t},
                                    PixelRect{r.x - t, r.y, t, r.height}, PixelRect{r.x + r.width, r.y, t, r.height}}) {
        UiDraw d;
        d.rect = edge;
        d.color = gold;
        out.push_back(d);
      }
    }
}

}  // namespace engine
