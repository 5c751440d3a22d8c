/*
 * Registers both methods by name, so that a button can call them to switch this object's active
 * state.
 */
#include "game/state/PanelSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"

NAVAL_REFLECT(PanelSwitch) { r.Method("Show", &PanelSwitch::Show).Method("Hide", &PanelSwitch::Hide); }

void PanelSwitch::Show() { gameObject()->SetActive(true); }
void PanelSwitch::Hide() { gameObject()->SetActive(false); }
