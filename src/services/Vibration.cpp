#include "services/Vibration.h"

#include "platform/services/Haptics.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

namespace {
constexpr int TRUE_VALUE = 1;
constexpr int FALSE_VALUE = 0;

// Phones without a haptic engine stay still rather than buzz for every hit.
constexpr bool FALLBACK_TO_VIBRATION = false;
}  // namespace

Vibration::Vibration() { _instance = this; }

Vibration::~Vibration() {
  if (_instance == this) _instance = nullptr;
}

bool Vibration::Active() const { return platform::Settings().GetInt(ACTIVE_KEY, TRUE_VALUE) == TRUE_VALUE; }

void Vibration::SetActive(bool value) { platform::Settings().SetInt(ACTIVE_KEY, value ? TRUE_VALUE : FALSE_VALUE); }

void Vibration::SwitchActive() { SetActive(!Active()); }

void Vibration::TryPlayLightVibration() {
  if (Active()) platform::Haptics::Shared().Impact(platform::HapticImpact::Light, FALLBACK_TO_VIBRATION);
}

void Vibration::TryPlayMediumVibration() {
  if (Active()) platform::Haptics::Shared().Impact(platform::HapticImpact::Medium, FALLBACK_TO_VIBRATION);
}

void Vibration::TryPlayHeavyVibration() {
  if (Active()) platform::Haptics::Shared().Impact(platform::HapticImpact::Heavy, FALLBACK_TO_VIBRATION);
}

}  // namespace fortfire
