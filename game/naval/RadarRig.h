#pragma once
// The radar rig as a tracked object sees it: the object registers on its first frame and leaves
// when it first becomes inactive. Radar is the one that answers, so the rig may make and place the
// blips of its RadarObjects while they reach it through this alone.
class RadarObject;

class RadarRig {
 public:
  // The scene's rig: the one recorded when it woke, else the first found in the loaded scenes
  // (then recorded). Null without a world or when the scene has none.
  static RadarRig* Instance();

  virtual void CreateObject(RadarObject* obj) = 0;
  virtual void RemoveObject(RadarObject* obj) = 0;

 protected:
  ~RadarRig() = default;
  // The rig records itself when it wakes.
  static void Record(RadarRig* rig);
};
