#pragma once
// The loading screen (the first scene): tip texts one after another under a bar that fills in step
// with them, then the main menu. Each tip shows for 2 s; the bar is full 2 s after the last tip
// appeared and the menu opens 2 s after that. All waits are game seconds.
//
// Scene keys:
//   "Instructions": the tip texts, in order
//   "ShowText": the text element that shows the current tip
//   "FillBar": the bar image (a filled image, 0..1)
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class AssetsLoadingScript : public engine::Behaviour {
  NAVAL_COMPONENT(AssetsLoadingScript, engine::Behaviour)

 public:
  std::vector<std::string> Instructions;
  engine::Ref<engine::Text> ShowText;
  int i = 0;  // index of the next tip
  engine::Ref<engine::Image> FillBar;
  float incrementvalue = 0;  // bar fill added every 0.1 s

  void Start() override;

  // Banners, one second of rest, then the tips and the bar.
  void StartDisclaimer();
  // Empties the bar and starts the tips; the bar fills by `incrementvalue` every 0.1 s.
  void StartLoading();
  // One tick of the bar.
  void barset();

 private:
  engine::Routine Disclaimer();
  engine::Routine ShowTips();
};
