#pragma once
// Desktop front end: hands the event pump's records to the input module's device record, turning the
// window's top-left pixel coordinates into the screen's bottom-left ones. Escape arrives as the key
// "Escape", which is also the game's back key; losing focus releases everything held.
#include "engine/desktop/DesktopEvent.h"

namespace engine {

class InputDevices;

// windowHeight: the window's height in pixels.
void FeedInput(const DesktopEvent& event, InputDevices& devices, int windowHeight);

}  // namespace engine
