#pragma once
// The UI's share of the frame. Right after the input system samples the devices (before any
// Update), it hit-tests every pointer press (the mouse's left button and each touch) against the
// graphics that catch touches, topmost first, gives the press to the control found there, feeds it
// the pointer every frame while held, and clicks it when the pointer is released over the same
// control. After LateUpdate it lets the mini maps place their markers.
//
// Created on first use; every Canvas asks for it when it wakes up. Canvases and mini maps register
// themselves with it.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class MiniMap;

class UIInput : public WorldSystem {
 public:
  UIInput();
  ~UIInput() override;

  void AfterLateUpdate(float dt) override;

  void Register(Canvas* canvas);
  void Register(MiniMap* map);
  // Live canvases in creation order (some may be disabled or inactive).
  std::vector<Canvas*> canvases() const;

  // True while the pointer (PointerEvent::kMouse or a finger id) is over a graphic that catches
  // touches, or holds a control; game code skips world clicks then.
  bool IsPointerOverUI(int pointerId = PointerEvent::kMouse) const;
  // The control that holds `pointerId`, or null.
  Component* PressedControl(int pointerId) const;

  // The first enabled component implementing IPointerHandler on `go` or above it.
  static Component* FindHandler(GameObject* go);

 private:
  struct Held {
    Ref<Component> handler;
    Vector2 pressPosition;
    Vector2 lastPosition;
  };
  void ProcessPointers();
  void Press(int pointerId, Vector2 position);
  void Drag(int pointerId, Vector2 position);
  void Release(int pointerId, Vector2 position, bool canceled);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<MiniMap>> maps_;
  std::map<int, Held> held_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
