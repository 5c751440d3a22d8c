/*
 * Checks text measuring, line breaking, glyph lookup and the baked image of FontAtlas against the
 * real default font. The font is loaded once and shared by the Font tests, which just read it.
 * Sizes are mostly compared with one another, so the tests hold few numbers that belong to one
 * particular font. Failed loads have a test of their own that needs no loaded font.
 */
#include <gtest/gtest.h>

#include "engine/desktop/FontAtlas.h"

namespace engine {
namespace {

class Font : public ::testing::Test {
 protected:
  // The raw pointer takes over ownership from Load and is deleted in TearDownTestSuite; deleting
  // it after a failed load is harmless because it is then null.
  static void SetUpTestSuite() {
    std::string error;
    font_ = FontAtlas::Load(std::string(NAVAL_FONT_DIR) + "/" + kDefaultFontFile, &error).release();
    ASSERT_NE(font_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  static FontAtlas* font_;
};
FontAtlas* Font::font_ = nullptr;

TEST_F(Font, MeasuresGrowWithTextAndSize) {
  const TextSize one = font_->Measure("Sink", 20), two = font_->Measure("SinkSink", 20), big = font_->Measure("Sink", 40);
  EXPECT_GT(one.width, 20);
  EXPECT_NEAR(two.width, 2 * one.width, 2);
  EXPECT_NEAR(big.width, 2 * one.width, 3) << "sizes between the baked ones scale";
  EXPECT_NEAR(one.height, font_->LineHeight(20), 1e-3);
  EXPECT_EQ(font_->Measure("", 20).width, 0);
  EXPECT_EQ(font_->Measure("x", 0).width, 0);
  // Kerning pulls "AV" closer than its two letters apart.
  EXPECT_LT(font_->Measure("AV", 40).width, font_->Measure("A", 40).width + font_->Measure("V", 40).width);
}

TEST_F(Font, BreaksLinesAtNewlinesAndWrapsAtSpaces) {
  const float lh = font_->LineHeight(20);
  EXPECT_NEAR(font_->Measure("Level\nComplete", 20).height, 2 * lh, 1e-3);
  const float twoWords = font_->Measure("Enemy ships", 20).width;
  // The extra pixel keeps rounding from pushing the second word down. The third word wraps, and
  // the width reported is that of the widest line without the space at the break.
  const TextSize wrapped = font_->Measure("Enemy ships ahead", 20, twoWords + 1);
  EXPECT_NEAR(wrapped.height, 2 * lh, 1e-3);
  EXPECT_NEAR(wrapped.width, twoWords, 1e-3);
  // A word longer than the width stays whole on its own line.
  EXPECT_NEAR(font_->Measure("Unsinkable", 20, 10).height, lh, 1e-3);
  EXPECT_NEAR(font_->Measure("a Unsinkable b", 20, 10).height, 3 * lh, 1e-3);
}

TEST_F(Font, LatinOneLettersHaveGlyphsAndOthersShowAsQuestionMarks) {
  const PixelRect box{0, 0, 400, 100};
  const auto uvOf = [&](const char* text) {
    const auto quads = font_->Layout(text, 28, box, UiTextAlign::UpperLeft, false);
    // ASSERT can't be used in a lambda that returns a value, so the empty case is handled again in
    // the return below.
    EXPECT_EQ(quads.size(), 1u) << text;
    // Folds the glyph's atlas corner into one number: the same glyph at the same size gives the
    // same value.
    return quads.empty() ? 0.0f : quads[0].u0 + 10 * quads[0].v0;
  };
  const float question = uvOf("?");
  EXPECT_NE(uvOf("\xC3\xA9"), question);          // e acute
  EXPECT_EQ(uvOf("\xE2\x82\xAC"), question);      // euro sign: outside Latin-1
  EXPECT_EQ(uvOf("\xC3"), question);              // cut-off sequence
  EXPECT_TRUE(font_->Layout("   ", 28, box, UiTextAlign::UpperLeft, false).empty()) << "spaces have no quad";
}

TEST_F(Font, AtlasHoldsCoverageInAlpha) {
  const ImageData& atlas = font_->Atlas();
  ASSERT_TRUE(atlas.IsValid());
  int covered = 0;
  // Starts at 3 and steps by 4 to read the alpha byte of each RGBA pixel.
  for (std::size_t i = 3; i < atlas.rgba.size(); i += 4) covered += atlas.rgba[i] > 128;
  EXPECT_GT(covered, 10000);
  EXPECT_EQ(atlas.rgba[0], 255) << "glyphs are white, tinted when drawn";
}

TEST(FontLoading, NamesTheFileThatFails) {
  std::string error;
  EXPECT_EQ(FontAtlas::Load("/nonexistent/Font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos) << error;
  // This file exists but holds no font, so the error must come from parsing and not from opening.
  EXPECT_EQ(FontAtlas::Load(std::string(NAVAL_ASSETS_DIR) + "/../CMakeLists.txt", &error), nullptr);
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
