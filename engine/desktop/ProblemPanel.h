#pragma once
// The designer's panel of file problems (naval --watch): a dark box across the top of the window,
// over the game and its UI, naming each scene or template file that has problems and listing its
// error lines (line and column for broken JSON, object path and field for bad values). It shows
// while any file has a problem and goes once they are all fixed. Lines that do not fit end in a
// count of the rest; the log holds them all.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/desktop/RenderFrame.h"
#include "engine/io/SceneFileWatch.h"

namespace engine {

// Height in pixels of `text` laid out at `fontSize` in lines at most `wrapWidth` wide.
using TextHeight = std::function<float(std::string_view text, float fontSize, bool bold, float wrapWidth)>;

// Appends the panel's draws for a window of `width` x `height` pixels; nothing without problems.
void AppendProblemPanel(const std::vector<FileProblems>& problems, int width, int height, const TextHeight& measure,
                        std::vector<UiDraw>& out);

}  // namespace engine
