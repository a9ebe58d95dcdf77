#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace platform {

// Where the game is heard from: positional sounds are panned and faded relative to it. The
// active camera carries one; when several are enabled the most recently enabled one hears.
class AudioListener : public Behaviour {
 public:
  ~AudioListener() override;
  // The listener in use, or null (the world origin then hears, facing +z).
  static AudioListener* Active() { return _enabled.empty() ? nullptr : _enabled.back(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Withdraw();
  static inline std::vector<AudioListener*> _enabled;
};

}  // namespace platform
