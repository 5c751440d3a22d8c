#pragma once
// What a sea form of the player does when it enters play: the level's follow camera jumps onto it
// with the vessel's framing, the HUD map centres on it and the machine's hub records it as the form
// in play (which the radar follows).
#include <string>

namespace engine {
class GameObject;
}

void EnterPlay(engine::GameObject* vessel, const std::string& cameraState);
