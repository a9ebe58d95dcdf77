#pragma once
#include <array>
#include <cstddef>
#include <vector>

namespace platform {

enum class HapticImpact { Light, Medium, Heavy };

// The device's vibration motor. A desktop has none, so every request is only counted and logged;
// tests read the counts to see what the game asked for.
class Haptics {
 public:
  // A short impact. `fallbackToVibration` asks for a plain vibration where the device has no
  // haptic engine; without it such devices stay still.
  void Impact(HapticImpact strength, bool fallbackToVibration);
  void Vibrate(int milliseconds);
  // Alternating pause and vibration lengths in milliseconds, starting with a pause.
  void Vibrate(const std::vector<int>& pattern);

  int ImpactCount(HapticImpact strength) const { return _impacts[static_cast<size_t>(strength)]; }
  int ImpactCount() const { return _impacts[0] + _impacts[1] + _impacts[2]; }
  int VibrationCount() const { return _vibrations; }
  void ResetCounts();

  // The one the game's vibration service uses.
  static Haptics& Shared();

 private:
  std::array<int, 3> _impacts{0, 0, 0};
  int _vibrations = 0;
};

}  // namespace platform
