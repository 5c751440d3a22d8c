#pragma once
// A source of device events that the input system asks at the start of every frame, right before
// it samples (the desktop front end's event pump, a network bot). A front end may instead feed
// InputSystem::devices() itself before each World::Step; both work.
namespace engine {

class InputDevices;

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Report everything that happened since the last call into `devices`.
  virtual void Poll(InputDevices& devices) = 0;
};

}  // namespace engine
