#pragma once
// A line or block of text in the UI's font.
//
// Scene keys and defaults:
//   "text": the string, UTF-8, "\n" breaks lines ("")
//   "font": font name under assets/fonts/ ("" the built-in font)
//   "fontSize": canvas units (14)
//   "fontStyle": 0 normal, 1 bold, 2 italic, 3 bold and italic (0)
//   "alignment": 0 upper left, 1 upper centre, 2 upper right, 3 middle left, 4 middle centre,
//     5 middle right, 6 lower left, 7 lower centre, 8 lower right (0)
//   "bestFit": shrink or grow the size between resizeTextMinSize and resizeTextMaxSize to fill the
//     rectangle (false; the drawer measures)
//   "resizeTextMinSize", "resizeTextMaxSize": canvas units (10, 40)
//   "wrap": break lines at spaces to fit the width (true)
// and the Graphic keys ("color" default dark grey [0.196, 0.196, 0.196, 1] here, "raycastTarget").
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class FontStyle { Normal = 0, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
  NAVAL_COMPONENT(Text, Graphic)

 public:
  Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

  std::string text;
  std::string font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  bool wrap = true;
};

}  // namespace engine
