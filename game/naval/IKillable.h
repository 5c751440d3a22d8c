#pragma once
// The death contract. A dying Health asks its own object, then its active descendants depth first,
// for the first IKillable and calls Die; so on the player's machine only the active form dies.
class IKillable {
 public:
  virtual ~IKillable();

  virtual void Die() = 0;
  virtual void Revive() = 0;
};
