#pragma once
#include "contracts/IToggle.h"

namespace fortfire {

// Short haptic impacts for the game's hits, unless the player switched vibration off in the
// settings. The choice is kept in the settings store, so every new instance sees it.
class Vibration : public IToggle {
 public:
  static constexpr const char* ACTIVE_KEY = "VibrationActive";

  Vibration();
  ~Vibration() override;
  Vibration(const Vibration&) = delete;
  Vibration& operator=(const Vibration&) = delete;

  // The last one constructed (null once it is gone).
  static Vibration* Instance() { return _instance; }

  bool Active() const override;
  void SetActive(bool value) override;
  void SwitchActive();

  void TryPlayLightVibration();
  void TryPlayMediumVibration();
  void TryPlayHeavyVibration();

 private:
  static inline Vibration* _instance = nullptr;
};

}  // namespace fortfire
