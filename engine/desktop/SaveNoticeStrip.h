#pragma once
// The player's notice that progress is not being saved (engine/platform/PlayerPrefs.h,
// SaveNotice): an amber strip along the bottom of the window, over the game and its UI, for as
// long as saving fails or the store is read-only. It is drawn by the front end, outside the world,
// so a recording and its replay stay the same whether or not it shows.
#include <string_view>
#include <vector>

#include "engine/desktop/RenderFrame.h"

namespace engine {

// Appends the strip's draws for a window of `width` x `height` pixels; nothing for an empty text.
void AppendSaveNoticeStrip(std::string_view text, int width, int height, std::vector<UiDraw>& out);

}  // namespace engine
