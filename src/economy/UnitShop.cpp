/*
 * Sells one unit at a time, for coins or, when they fall short, for a rewarded ad. The stored
 * purchase count drives the price, and both paths end in SpawnBoughtUnit, which raises the count
 * and places the unit. TryBuyUnit pays inside the same settings batch, while the ad path finishes
 * later in TrySpawnNewUnit. OnUnitBoughtEvent follows a completed purchase, and OnRefreshEvent
 * passes on changes in the player's fortress.
 */
#include "economy/UnitShop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/FortressesHolder.h"
#include "effects/Extensions.h"
#include "fortress/Fortress.h"
#include "fortress/ICoinPurse.h"
#include "fortress/UnitData.h"
#include "fortress/UnitPlace.h"
#include "platform/core/GameObject.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

PLATFORM_COMPONENT(UnitShop);

void UnitShop::Describe(platform::Reflect<UnitShop>& r) {
  r.Field("_sellingUnitData", &UnitShop::_sellingUnitData);
  r.Field("_a", &UnitShop::_a);
  r.Field("_b", &UnitShop::_b);
  r.Field("_c", &UnitShop::_c);
  r.Inject(&UnitShop::_fortressesHolder, "_fortressesHolder");
  r.Inject(&UnitShop::_bank, "_bank");
  r.Property("UnitBuyNumber", &UnitShop::UnitBuyNumber);
  r.Property("Price", &UnitShop::Price);
  r.Property("IsEnoughCoins", &UnitShop::IsEnoughCoins);
  r.Property("CanBuyUnit", &UnitShop::CanBuyUnit);
}

void UnitShop::ValidateData() const {
  if (!_sellingUnitData)
    throw platform::DataError(gameObject().Path(), "/components/UnitShop/_sellingUnitData",
                              "UnitShop of \"" + gameObject().Path() + "\": _sellingUnitData names no unit kind");
}

void UnitShop::Start() {
  // Runs before any subscription, so a shop without a unit kind stops here with the path of its
  // object.
  ValidateData();
  platform::Log::Debug("UnitShop.UnitBuyNumber: {0}", UnitBuyNumber());
  platform::Log::Debug("UnitShop.Price: {0}", Price());
  if (auto* fortress = _fortressesHolder ? _fortressesHolder->PlayerFortress() : nullptr) {
    fortress->OnUnitsChangedEvent.Subscribe(*this, [this] { RefreshBuymentAvailability(); });
    fortress->OnPlacesChangedEvent.Subscribe(*this, [this] { RefreshBuymentAvailability(); });
  }
}

int UnitShop::UnitBuyNumber() const { return std::max(0, platform::Settings().GetInt(UNIT_BUY_NUMBER_KEY, 0)); }

void UnitShop::SetUnitBuyNumber(int value) { platform::Settings().SetInt(UNIT_BUY_NUMBER_KEY, std::max(0, value)); }

// With the default 12, 25 and 63, counts 0, 1, 2 and 3 give 63, 100, 161 and 246, which round to
// 50, 100, 150 and 250. The sum is taken in double because n * n would overflow an int.
int UnitShop::PriceFor(int count) const {
  const double n = std::max(0, count);
  const double raw = static_cast<double>(_a) * n * n + static_cast<double>(_b) * n + static_cast<double>(_c);
  constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
  if (!(raw < kMax)) return std::numeric_limits<int>::max();
  const float rounded = Extensions::RoundTo(static_cast<float>(raw), 50.0f);
  // Checked again because the conversion to float can round up: 2147483600 becomes 2147483648,
  // which no longer fits an int.
  if (!(static_cast<double>(rounded) < kMax)) return std::numeric_limits<int>::max();
  return std::max(0, static_cast<int>(rounded));
}

// Takes the first free place in the fortress's own order, skipping references that are gone. Null
// means a full base or no player fortress.
UnitPlace* UnitShop::EmptyPlace() const {
  auto* fortress = _fortressesHolder ? _fortressesHolder->PlayerFortress() : nullptr;
  if (!fortress) return nullptr;
  for (auto& place : fortress->UnitsPlaces())
    if (auto* p = place.Get(); p && !p->IsBusy()) return p;
  return nullptr;
}

// False without a bank, which sends TryBuyUnit to the ad and lets its coin branch use _bank
// unchecked.
bool UnitShop::IsEnoughCoins() const { return _bank && _bank->Coins() >= Price(); }

void UnitShop::TryBuyUnit() {
  // Checked before either way of paying, so a full base costs no coins and shows no ad.
  if (!EmptyPlace()) return;
  if (IsEnoughCoins()) {
    // The coins, the count that sets the next price and the unit's place are saved as one
    // purchase: a crash part way never keeps coins spent without the unit.
    // The unit is placed first and paid only once it stands: a kind that cannot be built
    // costs nothing.
    bool paid = false;
    // Read before the spawn, which raises the count: after two purchases the player pays 150, not
    // the 250 of the next unit.
    const int price = Price();
    platform::Settings().Batch([&] {
      if (!SpawnBoughtUnit()) return;
      paid = _bank->TrySpend(price);  // enough coins were seen above
    });
    if (!paid) platform::Log::Warning("UnitShop: the unit could not be placed; no coins were taken");
    if (paid) OnUnitBoughtEvent.Raise();
    return;
  }
  // The ad can outlive the shop, so the callback goes through a Ref and does nothing once the shop
  // is gone.
  platform::Ref<UnitShop> self(this);
  static_cast<void>(platform::Ads().ShowRewarded(
      this,
      [self](bool isComplete) {
        if (auto* shop = self.Get()) shop->TrySpawnNewUnit(isComplete);
      },
      ADS_PLACEMENT));
}

void UnitShop::TrySpawnNewUnit(bool spawn) {
  if (!spawn) return;
  // The base may have filled while the ad ran: then nothing is bought, and the price stays.
  bool placed = false;
  platform::Settings().Batch([&] { placed = SpawnBoughtUnit(); });
  if (!placed) {
    platform::Log::Warning("UnitShop: no free place for the unit of the rewarded ad; nothing was bought");
    return;
  }
  OnUnitBoughtEvent.Raise();
}

bool UnitShop::SpawnBoughtUnit() {
  auto* fortress = _fortressesHolder ? _fortressesHolder->PlayerFortress() : nullptr;
  UnitPlace* place = EmptyPlace();
  if (!fortress || !place) return false;
  // Counted first: the new unit's arrival shows the next price.
  const int bought = UnitBuyNumber();
  // At the largest int the count stays put instead of overflowing.
  if (bought < std::numeric_limits<int>::max()) SetUnitBuyNumber(bought + 1);
  if (fortress->TrySpawnUnit(place, _sellingUnitData)) return true;
  // A failed spawn puts the old count back, so the price does not rise for a unit that never
  // arrived.
  SetUnitBuyNumber(bought);
  return false;
}

void UnitShop::RefreshBuymentAvailability() { OnRefreshEvent.Raise(); }

}  // namespace fortfire
