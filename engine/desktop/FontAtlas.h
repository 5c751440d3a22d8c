#pragma once
// Desktop backend: a TrueType font baked into one glyph atlas at a few pixel sizes, with measuring and
// layout (alignment, line breaks, word wrap, kerning). Pure CPU work on stb_truetype; the renderer
// uploads `Atlas()` as a texture.
// Covers: Latin-1 (code points 32..255, UTF-8 input); baked sizes 14, 20, 28, 40, 56, 80 px, other sizes
// scaled from the nearest larger one.
// Lacks: other scripts (shown as '?'), right-to-left text, rich text tags, outlines and shadows.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/desktop/RenderFrame.h"
#include "engine/procedural/ImageData.h"

namespace engine {

// Where the font files live (fonts-dejavu-core).
inline constexpr const char* kDefaultFontDirectory = "/usr/share/fonts/truetype/dejavu";
inline constexpr const char* kDefaultFontFile = "DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontFile = "DejaVuSans-Bold.ttf";
// Slanted faces come with fonts-dejavu-extra; without them italic text is drawn upright.
inline constexpr const char* kDefaultItalicFontFile = "DejaVuSans-Oblique.ttf";
inline constexpr const char* kDefaultBoldItalicFontFile = "DejaVuSans-BoldOblique.ttf";

struct TextSize {
  float width = 0, height = 0;  // pixels
};

// One glyph placed on screen: its pixel rectangle and where it sits in the atlas (0..1, v down).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

class FontAtlas {
 public:
  // Reads and bakes the font; on failure returns none and says why in `error` (file name and cause).
  static std::unique_ptr<FontAtlas> Load(const std::string& ttfPath, std::string* error);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // White glyphs with their coverage in alpha.
  const ImageData& Atlas() const;

  // Distance between baselines (pixels) at `fontSize`.
  float LineHeight(float fontSize) const;
  // Size of the laid-out text; wrapWidth > 0 breaks lines at spaces to fit it.
  TextSize Measure(std::string_view utf8, float fontSize, float wrapWidth = 0) const;
  // Glyph quads of the text placed in `box` by `align`. Text that does not fit overflows the box.
  std::vector<GlyphQuad> Layout(std::string_view utf8, float fontSize, const PixelRect& box, UiTextAlign align,
                                bool wrap) const;

 private:
  struct Impl;
  explicit FontAtlas(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
