#pragma once

namespace fortfire {

// Something with one on/off state that can be read and switched.
class IToggle {
 public:
  virtual ~IToggle() = default;
  virtual bool Active() const = 0;
  virtual void SetActive(bool value) = 0;
};

}  // namespace fortfire
