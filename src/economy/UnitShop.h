#pragma once
#include "economy/IUnitShop.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class FortressesHolder;
class ICoinPurse;
class UnitData;
class UnitPlace;

// Sells one unit kind for coins at a price that rises with every unit bought, or for a
// rewarded ad when the coins fall short. The purchase count lives in the settings store.
class UnitShop : public platform::Behaviour, public IUnitShop {
 public:
  static void Describe(platform::Reflect<UnitShop>& r);

  static constexpr const char* UNIT_BUY_NUMBER_KEY = "UnitBuyNumber";
  static constexpr const char* ADS_PLACEMENT = "unit_buyment";

  platform::Event<> OnUnitBoughtEvent;
  platform::Event<> OnRefreshEvent;

  void Start() override;

  // The stored count, read as 0 when a damaged store holds a negative one.
  int UnitBuyNumber() const;
  void SetUnitBuyNumber(int value);
  // The price for `count` purchases so far: a*n*n + b*n + c to the nearest 50, saturated at
  // the largest int for counts far beyond any real player's.
  int PriceFor(int count) const;
  int Price() const override { return PriceFor(UnitBuyNumber()); }
  UnitPlace* EmptyPlace() const;
  bool IsEnoughCoins() const;
  bool IsEnoughPlace() const { return EmptyPlace() != nullptr; }
  bool CanBuyUnit() const { return IsEnoughPlace(); }
  ICoinPurse* Coins() const { return _bank; }
  const UnitData* SellingUnitData() const { return _sellingUnitData; }

  void TryBuyUnit();

 private:
  void TrySpawnNewUnit(bool spawn);
  // Puts the unit on the first free place and counts the purchase (the caller saves both at once);
  // false, counting nothing, without a free place.
  bool SpawnBoughtUnit();
  void RefreshBuymentAvailability();
  void ValidateData() const;

  const UnitData* _sellingUnitData = nullptr;
  int _a = 12;
  int _b = 25;
  int _c = 63;
  FortressesHolder* _fortressesHolder = nullptr;
  ICoinPurse* _bank = nullptr;
};

}  // namespace fortfire
