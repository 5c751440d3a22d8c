/*
 * Lays the file problems out as a flat list of UI draws, with the font size and margins derived
 * from the window height. The text is first gathered into entries, a title and then a heading and
 * error lines per file, and then stacked downwards using the caller's text measurement until the
 * space runs out. The draws rely on painter's order: backdrop, edge strip, then text, so the
 * backdrop's slot is reserved first and filled in when the final height is known.
 */
#include "engine/desktop/ProblemPanel.h"

#include <algorithm>

namespace engine {
namespace {
constexpr Rgba kBackdrop{0.08f, 0.02f, 0.02f, 0.88f};
constexpr Rgba kEdge{0.95f, 0.35f, 0.25f, 1};
constexpr Rgba kTitle{1, 0.85f, 0.35f, 1};
constexpr Rgba kFile{1, 0.6f, 0.45f, 1};
constexpr Rgba kLine{0.95f, 0.95f, 0.95f, 1};

// The line without its leading "file: ", which the file's heading already says.
std::string_view WithoutFile(std::string_view line, std::string_view file) {
  // The strict size test leaves a line that is nothing but "file: " whole instead of turning it
  // into an empty row.
  if (line.size() > file.size() + 2 && line.substr(0, file.size()) == file && line.substr(file.size(), 2) == ": ")
    return line.substr(file.size() + 2);
  return line;
}
}  // namespace

void AppendProblemPanel(const std::vector<FileProblems>& problems, int width, int height, const TextHeight& measure,
                        std::vector<UiDraw>& out) {
  if (problems.empty() || width <= 0 || height <= 0) return;
  // Readable on a laptop screen and a large monitor alike, never more than two thirds of the height.
  const float size = std::clamp(height / 40.0f, 12.0f, 22.0f);
  const float margin = size * 0.8f;
  // Two margins on either side of the text: one outside the box and one inside it. The floor of 1
  // keeps the wrap width positive in a very narrow window.
  const float textWidth = std::max(width - 4 * margin, 1.0f);
  const float bottomLimit = height * 2.0f / 3.0f;

  struct Entry {
    std::string text;
    Rgba color;
    bool bold;
    bool problem = false;  // an error line (not a heading)
  };
  std::vector<Entry> entries;
  int lineCount = 0;
  for (const FileProblems& file : problems) lineCount += static_cast<int>(file.lines.size());
  entries.push_back({std::to_string(lineCount) + (lineCount == 1 ? " problem" : " problems") + " in the scene files" +
                         " - fix and save the file to clear",
                     kTitle, true});
  for (const FileProblems& file : problems) {
    entries.push_back({file.file + (file.lastGoodInPlay ? "   (levels play its last good version)" : ""),
                       kFile, true});
    for (const std::string& line : file.lines) entries.push_back({"  " + std::string(WithoutFile(line, file.file)), kLine, false, true});
  }

  // Kept as an index because the pushes that follow may reallocate `out` and would leave a
  // reference dangling.
  const size_t backdropAt = out.size();
  out.push_back({});  // the backdrop, sized once the text is laid out
  float y = margin * 1.5f;
  int shownLines = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    // A measured height below one row, for instance from empty text, still advances by 1.2 font
    // sizes.
    const float h = std::max(measure(e.text, size, e.bold, textWidth), size * 1.2f);
    // Keep room for the count of what is left out.
    const bool last = i + 1 == entries.size();
    // For a height of 720 the size is 18 and the limit 480, so an entry with others after it must
    // end by 456.6, while the last may use the full 480. The first entry is placed even if it is
    // too tall.
    if (y + h > bottomLimit - (last ? 0 : size * 1.3f) && shownLines > 0) {
      int hidden = 0;
      // `problem` adds 0 or 1, so headings that are left out do not inflate the count.
      for (size_t k = i; k < entries.size(); ++k) hidden += entries[k].problem;
      UiDraw more;
      more.kind = UiDraw::Kind::Text;
      more.rect = {2 * margin, y, textWidth, size * 1.3f};
      more.text = "... " + std::to_string(hidden) + " more (all of them are in the log)";
      more.fontSize = size;
      more.italic = true;
      more.color = kTitle;
      out.push_back(std::move(more));
      y += size * 1.3f;
      break;
    }
    UiDraw text;
    text.kind = UiDraw::Kind::Text;
    text.rect = {2 * margin, y, textWidth, h};
    text.text = e.text;
    text.fontSize = size;
    text.bold = e.bold;
    text.color = e.color;
    out.push_back(std::move(text));
    y += h;
    ++shownLines;
  }
  UiDraw& backdrop = out[backdropAt];
  // Text began half a margin below the box's top, and this leaves half a margin under it: with
  // margin 16 and y at 200 the height is 192 and the bottom edge 208.
  backdrop.rect = {margin, margin, static_cast<float>(width) - 2 * margin, y - margin * 0.5f};
  backdrop.color = kBackdrop;
  UiDraw edge;
  edge.rect = {margin, margin, static_cast<float>(width) - 2 * margin, std::max(2.0f, size * 0.15f)};
  edge.color = kEdge;
  // Inserted straight after the backdrop so it paints over the box but under the text. The insert
  // invalidates `backdrop`, so it must stay after that reference's last use.
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(backdropAt) + 1, edge);
}

}  // namespace engine
