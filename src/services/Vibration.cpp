/*
 * Plays light, medium or heavy haptic impacts after reading the stored switch on each call, so a
 * change takes effect from the next impact. Instance() gives access to the latest object.
 */
#include "services/Vibration.h"

#include "platform/services/Haptics.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

namespace {
constexpr int HAPTICS_ON = 1;
constexpr int HAPTICS_OFF = 0;

// Phones without a haptic engine stay still rather than buzz for every hit.
constexpr bool FALLBACK_TO_VIBRATION = false;
}  // namespace

Vibration::Vibration() { _instance = this; }

Vibration::~Vibration() {
  // A newer instance may have taken the pointer: if A is built, then B, destroying A must leave B
  // in place.
  if (_instance == this) _instance = nullptr;
}

bool Vibration::Active() const { return platform::Settings().GetInt(ACTIVE_KEY, HAPTICS_ON) == HAPTICS_ON; }

void Vibration::SetActive(bool value) { platform::Settings().SetInt(ACTIVE_KEY, value ? HAPTICS_ON : HAPTICS_OFF); }

// Any stored value but 1 reads as off, so switching then writes 1.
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
