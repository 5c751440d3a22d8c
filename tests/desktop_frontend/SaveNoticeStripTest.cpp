// The notice that progress is not being saved: nothing while saves succeed; otherwise one line of
// text on a backdrop at the bottom of the window, inside it at every size.
#include <gtest/gtest.h>

#include "engine/desktop/SaveNoticeStrip.h"

namespace engine {
namespace {

TEST(SaveNoticeStrip, OneLineAtTheBottomOfEveryWindowAndNothingWithoutANotice) {
  std::vector<UiDraw> none;
  AppendSaveNoticeStrip("", 1280, 720, none);
  EXPECT_TRUE(none.empty());

  const std::string text = "Progress cannot be saved right now: the game tries again at every save";
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{640, 360}, std::pair{3840, 2160}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    std::vector<UiDraw> draws;
    AppendSaveNoticeStrip(text, width, height, draws);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.front().kind, UiDraw::Kind::Rect) << "the backdrop first, behind the text";
    int texts = 0;
    for (const UiDraw& d : draws) {
      texts += d.kind == UiDraw::Kind::Text && d.text == text;
      EXPECT_GE(d.rect.x, 0);
      EXPECT_LE(d.rect.x + d.rect.width, width);
      EXPECT_GT(d.rect.y, height / 2.0f) << "clear of the HUD's top row";
      EXPECT_LE(d.rect.y + d.rect.height, height);
    }
    EXPECT_EQ(texts, 1);
  }
}

}  // namespace
}  // namespace engine
