// Desktop backend: font baking and text layout on stb_truetype (implementation linked from libstb).
#include "engine/desktop/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Must stay in ascending order, because BakedIndex takes the first size that is large enough.
constexpr std::array<float, 6> kBakedSizes = {14, 20, 28, 40, 56, 80};
constexpr int kAsciiFirst = 32, kAsciiCount = 95;      // ' ' .. '~'
constexpr int kLatinFirst = 160, kLatinCount = 96;     // no-break space .. 'ÿ'
// 95 + 96 = 191 slots for each size, ASCII first; Glyph and Load both rely on this layout.
constexpr int kGlyphsPerSize = kAsciiCount + kLatinCount;

// Decodes UTF-8; malformed bytes become '?'.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes announced by the lead byte, or -1 for a byte that cannot start
    // a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Also catches a sequence cut off by the end of the text, which keeps the reads of s[i + k]
    // below in range.
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // extra bytes. For C3 A9 this gives 3, and the loop makes it (3 << 6) | 0x29 = 233, 'é'.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : U'?');
    // After a bad sequence only the lead byte is skipped, so the bytes behind it are decoded
    // afresh: C3 41 gives "?A".
    i += ok ? extra + 1 : 1;
  }
  return out;
}

struct Line {
  std::vector<char32_t> glyphs;
  float width = 0;
};

}  // namespace

struct FontAtlas::Impl {
  // `info` points into these bytes and reads them for scale and kerning, so they must stay alive
  // and unmoved as long as the font is used.
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  ImageData atlas;
  std::vector<stbtt_packedchar> packed;  // kGlyphsPerSize per baked size
  // In unscaled font units; multiply by Scale() to get pixels.
  int ascent = 0, descent = 0, lineGap = 0;

  float Scale(float size) const { return stbtt_ScaleForPixelHeight(&info, size); }
  // Picks the smallest baked size that is not below the request, so glyphs are shrunk rather than
  // enlarged: 24 uses 28. Above 80 the largest is used and enlarged, so 100 gives a factor of
  // 1.25.
  std::size_t BakedIndex(float size) const {
    for (std::size_t i = 0; i < kBakedSizes.size(); ++i)
      if (kBakedSizes[i] >= size) return i;
    return kBakedSizes.size() - 1;
  }
  // Glyph does no range check, so each code point has to pass through here first. The euro sign,
  // for example, lies outside both ranges and becomes '?'.
  static char32_t Supported(char32_t cp) {
    if (cp == U'\t') return U' ';
    if ((cp >= kAsciiFirst && cp < kAsciiFirst + kAsciiCount) || (cp >= kLatinFirst && cp < kLatinFirst + kLatinCount)) return cp;
    return U'?';
  }
  const stbtt_packedchar& Glyph(std::size_t baked, char32_t cp) const {
    // 'A' (65) is slot 33; 'é' (233) is slot 95 + 233 - 160 = 168.
    const int slot = cp < kLatinFirst ? static_cast<int>(cp) - kAsciiFirst : kAsciiCount + static_cast<int>(cp) - kLatinFirst;
    return packed[baked * kGlyphsPerSize + static_cast<std::size_t>(slot)];
  }
  // Two scales are needed: baked advances are in pixels of the baked size (`k`), kerning is in
  // font units (`scale`). A `next` of 0 marks the end of the line and skips kerning.
  float Advance(std::size_t baked, float k, char32_t cp, char32_t next, float scale) const {
    float a = Glyph(baked, cp).xadvance * k;
    if (next) a += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(cp), static_cast<int>(next))) * scale;
    return a;
  }
  float Width(const std::vector<char32_t>& glyphs, float size) const {
    const std::size_t baked = BakedIndex(size);
    const float k = size / kBakedSizes[baked], scale = Scale(size);
    float w = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) w += Advance(baked, k, glyphs[i], i + 1 < glyphs.size() ? glyphs[i + 1] : 0, scale);
    return w;
  }

  // Splits at '\n' and, when wrapWidth > 0, greedily at spaces so each line fits.
  std::vector<Line> Lines(std::string_view utf8, float size, float wrapWidth) const {
    // Starts with one line, so empty text still measures one line high.
    std::vector<Line> lines(1);
    std::vector<char32_t> word;
    // Moves the pending word, with its leading spaces, onto the current line or a new one. The
    // joined line is measured as a whole so that kerning across the join counts. An empty line
    // takes a word of any width, so an overlong word overflows instead of being split.
    const auto flushWord = [&] {
      if (word.empty()) return;
      Line& line = lines.back();
      std::vector<char32_t> candidate = line.glyphs;
      candidate.insert(candidate.end(), word.begin(), word.end());
      if (wrapWidth > 0 && !line.glyphs.empty() && Width(candidate, size) > wrapWidth) {
        while (!line.glyphs.empty() && line.glyphs.back() == U' ') line.glyphs.pop_back();
        lines.push_back({});
        // A line never starts with the spaces that separated it from the last one.
        std::size_t first = 0;
        while (first < word.size() && word[first] == U' ') ++first;
        lines.back().glyphs.assign(word.begin() + static_cast<std::ptrdiff_t>(first), word.end());
      } else {
        line.glyphs = std::move(candidate);
      }
      word.clear();
    };
    for (char32_t cp : DecodeUtf8(utf8)) {
      if (cp == U'\r') continue;
      if (cp == U'\n') {
        // The pending word belongs to the line that is ending, so it is placed before the new line
        // is added.
        flushWord();
        lines.push_back({});
        continue;
      }
      // Comes after the line break tests, since it would turn '\n' into '?'.
      cp = Supported(cp);
      // A word ends at the first space after it, and the run of spaces becomes the start of the
      // next word: "ab  cd" splits into "ab" and "  cd".
      if (cp == U' ' && !word.empty() && word.back() != U' ') flushWord();
      word.push_back(cp);
    }
    flushWord();
    for (Line& l : lines) l.width = Width(l.glyphs, size);
    return lines;
  }
};

FontAtlas::FontAtlas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& ttfPath, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "font " + ttfPath + ": " + why;
    return std::unique_ptr<FontAtlas>();
  };
  auto impl = std::make_unique<Impl>();
  std::ifstream in(ttfPath, std::ios::binary);
  if (!in) return fail("cannot be opened");
  impl->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(impl->file.data(), 0);
  if (impl->file.size() < 12 || offset < 0 || !stbtt_InitFont(&impl->info, impl->file.data(), offset))
    return fail("is not a TrueType font");
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);

  // Grow the atlas until every size fits.
  for (int side : {1024, 2048, 4096}) {
    std::vector<unsigned char> alpha(static_cast<std::size_t>(side) * side);
    stbtt_pack_context pc;
    // One pixel of padding keeps neighbouring glyphs from bleeding into each other when the atlas
    // is sampled with filtering.
    if (!stbtt_PackBegin(&pc, alpha.data(), side, side, 0, 1, nullptr)) return fail("atlas allocation failed");
    // Reset for each attempt, so nothing from a pack that did not fit remains. The ranges below
    // hold pointers into this vector, so it must not be resized before packing ends.
    impl->packed.assign(kBakedSizes.size() * kGlyphsPerSize, stbtt_packedchar{});
    std::vector<stbtt_pack_range> ranges;
    for (std::size_t s = 0; s < kBakedSizes.size(); ++s) {
      stbtt_packedchar* base = &impl->packed[s * kGlyphsPerSize];
      ranges.push_back({kBakedSizes[s], kAsciiFirst, nullptr, kAsciiCount, base, 0, 0});
      ranges.push_back({kBakedSizes[s], kLatinFirst, nullptr, kLatinCount, base + kAsciiCount, 0, 0});
    }
    const int ok = stbtt_PackFontRanges(&pc, impl->file.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    // Runs before the result is tested, so the packer's memory is released on a retry too.
    stbtt_PackEnd(&pc);
    if (!ok) continue;
    ImageData& img = impl->atlas;
    img.width = img.height = side;
    img.rgba.assign(alpha.size() * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i) img.rgba[i * 4 + 3] = alpha[i];
    // The constructor is private, which rules out make_unique here.
    return std::unique_ptr<FontAtlas>(new FontAtlas(std::move(impl)));
  }
  return fail("glyphs do not fit in a 4096 px atlas");
}

const ImageData& FontAtlas::Atlas() const { return impl_->atlas; }

float FontAtlas::LineHeight(float fontSize) const {
  // stb gives descent as a negative number for depth below the baseline, so subtracting it adds to
  // the height.
  return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(fontSize);
}

TextSize FontAtlas::Measure(std::string_view utf8, float fontSize, float wrapWidth) const {
  if (fontSize <= 0) return {};
  const std::vector<Line> lines = impl_->Lines(utf8, fontSize, wrapWidth);
  TextSize size;
  for (const Line& l : lines) size.width = std::max(size.width, l.width);
  size.height = static_cast<float>(lines.size()) * LineHeight(fontSize);
  return size;
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view utf8, float fontSize, const PixelRect& box, UiTextAlign align,
                                         bool wrap) const {
  std::vector<GlyphQuad> quads;
  if (fontSize <= 0) return quads;
  const Impl& f = *impl_;
  const std::vector<Line> lines = f.Lines(utf8, fontSize, wrap ? box.width : 0);
  const std::size_t baked = f.BakedIndex(fontSize);
  const float k = fontSize / kBakedSizes[baked], scale = f.Scale(fontSize);
  const float lineHeight = LineHeight(fontSize), blockHeight = lineHeight * static_cast<float>(lines.size());
  // Relies on the enumerators being numbered row by row, three to a row: value 5 gives column 2
  // and row 1, the right edge at middle height. Each index times 0.5 is the share of free space
  // put before the text.
  const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
  const float top = box.y + (box.height - blockHeight) * 0.5f * static_cast<float>(row);
  const float invW = 1.0f / static_cast<float>(f.atlas.width), invH = 1.0f / static_cast<float>(f.atlas.height);
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    // Whole pixels for the pen start and baseline keep glyphs crisp at their baked size.
    float pen = std::round(box.x + (box.width - line.width) * 0.5f * static_cast<float>(column));
    const float baseline = std::round(top + lineHeight * static_cast<float>(li) + static_cast<float>(f.ascent) * scale);
    for (std::size_t i = 0; i < line.glyphs.size(); ++i) {
      const char32_t cp = line.glyphs[i];
      const stbtt_packedchar& g = f.Glyph(baked, cp);
      // A space has no area in the atlas and yields no quad, but the pen still advances below.
      if (g.x1 > g.x0 && g.y1 > g.y0) {
        quads.push_back({pen + g.xoff * k, baseline + g.yoff * k, pen + g.xoff2 * k, baseline + g.yoff2 * k,
                         g.x0 * invW, g.y0 * invH, g.x1 * invW, g.y1 * invH});
      }
      // The same Advance that Width sums up, so the drawn line matches the width used for
      // alignment and wrapping.
      pen += f.Advance(baked, k, cp, i + 1 < line.glyphs.size() ? line.glyphs[i + 1] : 0, scale);
    }
  }
  return quads;
}

}  // namespace engine
