/*
 * Each request bumps a counter and writes a debug line. Impacts are tallied per strength, while
 * both Vibrate overloads share one counter. Shared is a single instance for the whole process, so
 * its counts carry over from one user to the next until ResetCounts.
 */
#include "platform/services/Haptics.h"

#include <sstream>

#include "platform/log/Log.h"

namespace platform {

namespace {
const char* StrengthName(HapticImpact strength) {
  switch (strength) {
    case HapticImpact::Light: return "light";
    case HapticImpact::Medium: return "medium";
    case HapticImpact::Heavy: return "heavy";
  }
  return "unknown";
}
}  // namespace

void Haptics::Impact(HapticImpact strength, bool fallbackToVibration) {
  // The enum value is the slot index, so HapticImpact and the array must keep the same length and
  // order.
  ++_impacts[static_cast<size_t>(strength)];
  Log::Debug("[Haptics] {0} impact{1}", StrengthName(strength),
               fallbackToVibration ? " (may fall back to vibration)" : "");
}

void Haptics::Vibrate(int milliseconds) {
  ++_vibrations;
  Log::Debug("[Haptics] Vibrate {0} ms", milliseconds);
}

void Haptics::Vibrate(const std::vector<int>& pattern) {
  ++_vibrations;
  std::ostringstream text;
  for (size_t i = 0; i < pattern.size(); ++i) text << (i ? " " : "") << pattern[i];
  Log::Debug("[Haptics] Vibrate pattern [{0}] ms", text.str());
}

void Haptics::ResetCounts() {
  _impacts = {0, 0, 0};
  _vibrations = 0;
}

Haptics& Haptics::Shared() {
  static Haptics shared;
  return shared;
}

}  // namespace platform
