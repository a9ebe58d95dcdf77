/*
 * Keeps the level's fortresses as weak Refs, so callers must handle a null for one that is unset
 * or destroyed.
 */
#include "battle/FortressesHolder.h"

#include <algorithm>

#include "fortress/Fortress.h"

namespace fortfire {

void FortressesHolder::SetPlayerFortress(Fortress* fortress) { _playerFortress.Reset(fortress); }

void FortressesHolder::SetEnemyFortress(Fortress* fortress) { _enemyFortress.Reset(fortress); }

// Filters on reading and leaves the destroyed entries in the list, so the result may be shorter
// than the stored list.
std::vector<Fortress*> FortressesHolder::BossFightFortresses() const {
  std::vector<Fortress*> result;
  for (auto& f : _bossFightFortresses)
    if (auto* p = f.Get()) result.push_back(p);
  return result;
}

void FortressesHolder::TryAddBossFightFortress(Fortress* fortress) {
  if (!fortress) return;
  // A repeated registration is ignored; a duplicate would make the battle flow subscribe to the
  // same ally twice and run two attack loops for it.
  for (auto& f : _bossFightFortresses)
    if (f.Get() == fortress) return;
  _bossFightFortresses.emplace_back(fortress);
}

void FortressesHolder::TryRemoveBossFightFortress(Fortress* fortress) {
  std::erase_if(_bossFightFortresses, [fortress](const platform::Ref<Fortress>& f) { return f.Get() == fortress; });
}

}  // namespace fortfire
