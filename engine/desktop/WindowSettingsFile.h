#pragma once
// Desktop backend: the window part of a settings file. The file is JSON and may hold other
// sections; this reads only its "window" object:
//   "width"       whole number of pixels, 320..16384 [1280]
//   "height"      whole number of pixels, 240..16384 [720]
//   "fullscreen"  true / false [false]   borderless, at the desktop's resolution
//   "vsync"       true / false [true]
//   "title"       text ["Naval"]
// and its "graphics" object:
//   "quality"     "low", "medium" or "high" ["medium"]
#include <optional>
#include <string>
#include <string_view>

#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/RenderFrame.h"

namespace engine {

// Starts from `defaults` and takes every valid field of the file's "window" object. A missing file
// gives the defaults quietly; an unreadable or malformed file, or a field of the wrong type or range,
// gives one error line naming the file and the field, and that field keeps its default.
WindowSettings LoadWindowSettings(const std::string& path, const WindowSettings& defaults = {});
// The file's graphics quality, or `fallback` (with one error line for a bad value).
GraphicsQuality LoadGraphicsQuality(const std::string& path, GraphicsQuality fallback = GraphicsQuality::Medium);
// "low", "medium", "high"; none for other words.
std::optional<GraphicsQuality> GraphicsQualityFromName(std::string_view name);

}  // namespace engine
