// The designer's panel of file problems: nothing when the files are fine; each file's name over its
// lines (without repeating the name); lines that do not fit end in a count of the rest.
#include <gtest/gtest.h>

#include "engine/desktop/ProblemPanel.h"

namespace engine {
namespace {

// One line of text per call, as high as the font is large.
float OneLine(std::string_view, float size, bool, float) { return size * 1.25f; }

std::vector<std::string> Texts(const std::vector<UiDraw>& draws) {
  std::vector<std::string> out;
  for (const UiDraw& d : draws)
    if (d.kind == UiDraw::Kind::Text) out.push_back(d.text);
  return out;
}

TEST(ProblemPanel, NothingWhenNoFileHasAProblem) {
  std::vector<UiDraw> draws;
  AppendProblemPanel({}, 1280, 720, OneLine, draws);
  EXPECT_TRUE(draws.empty());
}

TEST(ProblemPanel, NamesEachFileOverItsLines) {
  std::vector<FileProblems> problems{
      {"assets/prefabs/Buoy.json", {"assets/prefabs/Buoy.json: not valid JSON: line 3, column 5: expected ','"}, true},
      {"assets/scenes/Harbour.json", {"assets/scenes/Harbour.json: Harbour/Pier: unknown component type \"Hul\""}, false}};
  std::vector<UiDraw> draws;
  AppendProblemPanel(problems, 1280, 720, OneLine, draws);
  ASSERT_GE(draws.size(), 2u);
  EXPECT_EQ(draws[0].kind, UiDraw::Kind::Rect);  // the backdrop first, behind the text
  EXPECT_EQ(Texts(draws), (std::vector<std::string>{
                              "2 problems in the scene files - fix and save the file to clear",
                              "assets/prefabs/Buoy.json   (levels play its last good version)",
                              "  not valid JSON: line 3, column 5: expected ','",
                              "assets/scenes/Harbour.json",
                              "  Harbour/Pier: unknown component type \"Hul\""}));
  // The backdrop holds every line.
  const UiDraw& last = draws.back();
  EXPECT_GE(draws[0].rect.y + draws[0].rect.height, last.rect.y + last.rect.height);
}

TEST(ProblemPanel, CountsTheLinesThatDoNotFit) {
  FileProblems many{"assets/scenes/Harbour.json", {}, false};
  for (int i = 0; i < 100; ++i) many.lines.push_back("assets/scenes/Harbour.json: Harbour/Boat" + std::to_string(i) + ": bad");
  std::vector<UiDraw> draws;
  AppendProblemPanel({many}, 1280, 720, OneLine, draws);
  const std::vector<std::string> texts = Texts(draws);
  ASSERT_GT(texts.size(), 3u);
  const int shown = static_cast<int>(texts.size()) - 3;  // less the heading, the file and the count
  EXPECT_EQ(texts.back(), "... " + std::to_string(100 - shown) + " more (all of them are in the log)");
  for (const UiDraw& d : draws) EXPECT_LE(d.rect.y + d.rect.height, 720 * 2 / 3.0f + 1);
}

}  // namespace
}  // namespace engine
