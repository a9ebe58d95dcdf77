#pragma once
#include "contracts/IToggle.h"

namespace fortfire {

// Whether the sun casts shadows, a player's choice kept in the settings store (on unless
// switched off): slow phones gain frames without them. Applied to the renderer when the scene
// is composed and on every switch.
class ShadowsSetting : public IToggle {
 public:
  static constexpr const char* ACTIVE_KEY = "ShadowsActive";

  ShadowsSetting();
  bool Active() const override;
  void SetActive(bool value) override;
};

}  // namespace fortfire
