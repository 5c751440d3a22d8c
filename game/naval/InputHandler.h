#pragma once
// What a hull is told to do this frame: filled from the player's controls, or by the ship's AI.
struct InputHandler {
  float vertical = 0;    // throttle, -1 astern .. 1 ahead
  float horizontal = 0;  // rudder, -1 port .. 1 starboard
  bool aiming = false;   // the guns follow the camera (player) / the ship attacks (AI)
  bool fire = false;     // a shot is requested this frame
};
