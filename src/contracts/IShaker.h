#pragma once

namespace fortfire {

// A shake on demand: the camera's, or a war machine's own body shake.
class IShaker {
 public:
  virtual ~IShaker() = default;
  virtual void ShakeLight() = 0;
  virtual void ShakeMedium() = 0;
  virtual void ShakeHeavy() = 0;
};

}  // namespace fortfire
