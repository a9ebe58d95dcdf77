/*
 * Turns a list of holders into the global time scale: 0 while anyone holds, otherwise 1. Holders
 * are compared by address only, so Release needs the same pointer as Hold.
 */
#include "game/GamePause.h"

#include <algorithm>

#include "platform/routine/Time.h"

namespace fortfire {

GamePause::~GamePause() { platform::Time::SetTimeScale(1.0f); }

void GamePause::Hold(const void* holder) {
  if (std::find(_holders.begin(), _holders.end(), holder) == _holders.end()) _holders.push_back(holder);
  Apply();
}

void GamePause::Release(const void* holder) {
  std::erase(_holders, holder);
  Apply();
}

void GamePause::ReleaseAll() {
  _holders.clear();
  Apply();
}

void GamePause::Apply() const { platform::Time::SetTimeScale(IsPaused() ? 0.0f : 1.0f); }

}  // namespace fortfire
