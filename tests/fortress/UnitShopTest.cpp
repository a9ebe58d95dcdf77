// Buying units in the menu of the real main scene: prices, the ad offer, the buttons.
#include <gtest/gtest.h>

#include <limits>

#include "fortress/Fortress.h"
#include "control/PlayerFortressController.h"
#include "fortress/IFortressProfile.h"
#include "fortress/PlaceRenderer.h"
#include "fortress/UnitPlace.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"
#include "economy/UnitShop.h"
#include "game/GameStateController.h"
#include "platform/services/PlatformServices.h"
#include "support/BattleWorld.h"
#include "ui/BuyUnitButton.h"
#include "ui/ExpandBaseButton.h"
#include "ui/UIPanel.h"

using namespace fortfire;
using fortfire::testing::BattleWorld;

namespace {

class UnitShopTest : public ::testing::Test {
 protected:
  // Tests call this themselves instead of it running in SetUp, so that one can store a saved unit
  // before the scene reads it.
  void Load() { battle.Load(); }
  BuyUnitButton& Button() { return battle.Get<BuyUnitButton>("Canvas/BuyUnitButton"); }
  bool StartShown() { return battle.Find("Canvas/StartButton/Content").activeInHierarchy(); }
  // Needs a loaded scene, because it looks up the button after writing the coins straight to the
  // settings.
  void SetCoins(int coins) {
    platform::Settings().SetInt("Coins", coins);
    // What the bank's change event does: the button looks again.
    Button().Refresh();
  }

  BattleWorld battle;
};

TEST_F(UnitShopTest, PricesRiseWithEveryPurchaseAndADamagedCountNeitherWrapsNorGoesBelowTheFirst) {
  Load();
  auto& shop = battle.Shop();
  // The step between prices grows by 50 after every second purchase: 50, 50, 100, 100, 150, 150,
  // 200. That is how 650 becomes 850.
  const int expected[] = {50, 100, 150, 250, 350, 500, 650, 850};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(shop.PriceFor(n), expected[n]) << "after " << n << " purchases";
  struct Case { int stored; int price; };
  // Negative counts are treated as no purchases. The price grows roughly with 12.5 times the
  // square of the count, so 100000 purchases would cost about 125 billion, far beyond an int, and
  // the price has to stop at the largest int instead of wrapping.
  for (const Case& c : {Case{-7, 50}, Case{std::numeric_limits<int>::min(), 50},
                        Case{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
                        Case{100000, std::numeric_limits<int>::max()}}) {
    platform::Settings().SetInt(UnitShop::UNIT_BUY_NUMBER_KEY, c.stored);
    EXPECT_EQ(shop.Price(), c.price) << "stored count " << c.stored;
  }
}

TEST_F(UnitShopTest, CoinsBuyAtThePriceAndTheNextPriceShowsWhileTooFewCoinsOfferTheAd) {
  Load();
  EXPECT_FALSE(StartShown()) << "nothing to fight with yet";
  SetCoins(300);
  EXPECT_FALSE(Button().IsAdLook());
  EXPECT_EQ(Button().Label(), "Buy 50");
  battle.Shop().TryBuyUnit();
  EXPECT_EQ(platform::Settings().GetInt("Coins"), 250);
  EXPECT_EQ(battle.Player().Units().size(), 1u);
  EXPECT_EQ(Button().Label(), "Buy 100");
  EXPECT_TRUE(StartShown()) << "the first unit brings the start button";

  // The next price is 100, so 40 coins cannot pay for it and the button switches to the ad.
  SetCoins(40);
  EXPECT_TRUE(Button().IsAdLook());
  platform::Ads().SetRewardedBehaviour(platform::RewardedBehaviour::Skip);
  battle.Shop().TryBuyUnit();
  // The ad's outcome arrives only after it has run, so time must pass before the result can be
  // checked.
  battle.Step(5);
  EXPECT_EQ(battle.Player().Units().size(), 1u) << "an ad closed early buys nothing";
  platform::Ads().SetRewardedBehaviour(platform::RewardedBehaviour::Complete);
  battle.Shop().TryBuyUnit();
  battle.Step(5);
  EXPECT_EQ(battle.Player().Units().size(), 2u);
  // One purchase with coins and one with a completed ad; the skipped ad must not count.
  EXPECT_EQ(battle.Shop().UnitBuyNumber(), 2);
  EXPECT_EQ(platform::Settings().GetInt("Coins"), 40) << "an ad costs no coins";
  // The coins equal the third price exactly, which must still count as enough.
  SetCoins(150);
  EXPECT_EQ(Button().Label(), "Buy 150") << "the ad purchase raised the price too";
}

TEST_F(UnitShopTest, AnAdThatEndsAfterTheBaseFilledUpBuysNothingAndKeepsThePrice) {
  Load();
  // With no coins at all, the purchase below can only go through the ad.
  SetCoins(0);
  platform::Ads().SetRewardedBehaviour(platform::RewardedBehaviour::Complete);
  battle.Shop().TryBuyUnit();  // the ad runs for a while
  auto& fortress = battle.Player();
  // Fills every free place while the ad is still running. The units are spawned through the
  // fortress and not the shop, so the purchase count stays at 0 and the check at the end sees only
  // what the ad did.
  for (auto& place : fortress.UnitsPlaces()) {
    if (auto* p = place.Get(); p && !p->IsBusy()) {
      ASSERT_TRUE(fortress.TrySpawnUnit(p, battle.Shop().SellingUnitData()));
    }
  }
  // Taken after the base is full and before the ad ends, so any growth would come from the ad's
  // reward.
  const size_t units = fortress.Units().size();
  battle.Step(5);
  EXPECT_EQ(fortress.Units().size(), units);
  EXPECT_EQ(battle.Shop().UnitBuyNumber(), 0) << "a purchase that placed nothing raised the price";
}

TEST_F(UnitShopTest, APurchaseCutShortPartWayKeepsNeitherTheCoinsSpentNorTheRaisedPrice) {
  Load();
  SetCoins(300);
  // The unit is already standing when the purchase fails: everything the purchase wrote so far
  // must go with it.
  battle.Player().OnUnitsChangedEvent.Subscribe([] { throw std::runtime_error("power cut"); });
  EXPECT_THROW(battle.Shop().TryBuyUnit(), std::runtime_error);
  // Coins and purchase count must come back together: keeping only one of the writes would charge
  // for nothing or raise the price for nothing.
  EXPECT_EQ(platform::Settings().GetInt("Coins"), 300);
  EXPECT_EQ(battle.Shop().UnitBuyNumber(), 0);
}

TEST_F(UnitShopTest, AButtonShownAgainShowsTodaysPrice) {
  Load();
  SetCoins(1000);
  auto& button = Button();
  button.TryHide(false);
  battle.Shop().TryBuyUnit();
  // The purchase moved the price to 100, but a hidden button keeps its old label until it is
  // shown, so showing it has to refresh it.
  EXPECT_EQ(button.Label(), "Buy 50") << "hidden: not refreshed";
  button.TryShow(false);
  EXPECT_EQ(button.Label(), "Buy 100");
}

TEST_F(UnitShopTest, ExpandingTheBaseAddsItsPlacesOnlyWhenTheFlagIsSet) {
  Load();
  auto& fortress = battle.Player();
  const size_t before = fortress.UnitsPlaces().size();
  auto& profileButton = battle.Get<ExpandBaseButton>("Canvas/ExpandBaseButton");
  auto* profile = battle.engine().ActiveScene().container()->TryResolve<IFortressProfile>();
  ASSERT_NE(profile, nullptr);
  profile->SetIsBaseExpanded(false);  // the profile tells of every assignment
  // A place a unit may stand on lies over the deck: the extra row is off the deck until it is
  // bought, and then the deck has grown under it.
  const platform::Transform& deck = battle.Find(fortress.gameObject().Path() + "/Base/Deck").transform();
  // Half the deck's scale serves as its half extent, which holds for a mesh one unit wide. Height
  // is ignored, and a place exactly on the edge counts as off the deck.
  auto onDeck = [&](const platform::Vector3& p) {
    const platform::Vector3 half = deck.lossyScale() * 0.5f, centre = deck.position();
    return std::abs(p.x - centre.x) < half.x && std::abs(p.z - centre.z) < half.z;
  };
  // The row is looked up by path because the fortress does not list these places until they are
  // bought.
  auto extraRow = [&] {
    std::vector<platform::Vector3> row;
    for (int i = 1; i <= 3; ++i) {
      const std::string path = fortress.gameObject().Path() + "/Places/ExpansionPlace" + std::to_string(i);
      row.push_back(battle.Find(path).transform().position());
    }
    return row;
  };
  for (auto& place : fortress.UnitsPlaces()) EXPECT_TRUE(onDeck(place->transform().position()));
  for (auto& p : extraRow()) EXPECT_FALSE(onDeck(p)) << "no deck under places not bought";
  // The ad's result is handed to the button directly, so no ad has to run. An unfinished ad must
  // leave the places as they were, and so must the assignment of false above.
  profileButton.OnRewardedAdEnded(false);
  EXPECT_EQ(fortress.UnitsPlaces().size(), before);
  profileButton.OnRewardedAdEnded(true);
  EXPECT_EQ(fortress.UnitsPlaces().size(), before + 3);
  // The deck's transform is held by reference and measured anew on each call, so this test uses
  // the grown deck.
  for (auto& place : fortress.UnitsPlaces()) EXPECT_TRUE(onDeck(place->transform().position()));
  // Starts far above any real distance, so the first pair replaces it. A place is skipped against
  // itself, as its distance of zero would hide the real minimum.
  float nearest = 1e9f;  // the rows stay apart
  for (auto& a : fortress.UnitsPlaces())
    for (auto& b : fortress.UnitsPlaces())
      if (a.Get() != b.Get())
        nearest = std::min(nearest, glm::distance(a->transform().position(), b->transform().position()));
  EXPECT_GT(nearest, 2.5f);
  auto& marker = battle.Get<PlaceRenderer>(fortress.gameObject().Path() + "/PlaceMarker");
  EXPECT_EQ(marker.FreePlaceMarks(), fortress.UnitsPlaces().size()) << "the grown base shows its free places";
  // The marks are shown only for a limited time after the expansion; the extra 0.1 seconds steps
  // past its end.
  battle.Step(PlayerFortressController::EXPANSION_MARKS_SECONDS + 0.1);
  EXPECT_EQ(marker.FreePlaceMarks(), 0u);
  EXPECT_FALSE(battle.Find("Canvas/ExpandBaseButton/Content").activeInHierarchy());
  EXPECT_FALSE(profileButton.TryShow(true)) << "never shown again once bought";
}

TEST_F(UnitShopTest, StartingTheBattleHidesTheMenuButtons) {
  // Saved before the scene loads, so the fortress starts with a unit; without one the start button
  // would be hidden from the outset and its check after the start would prove nothing.
  battle.SavePlayerUnit(1, "Rifleman");
  Load();
  EXPECT_TRUE(StartShown());
  battle.GameState().TryStartGame();
  EXPECT_FALSE(battle.Find("Canvas/BuyUnitButton/Content").activeInHierarchy());
  EXPECT_FALSE(battle.Find("Canvas/ExpandBaseButton/Content").activeInHierarchy());
  EXPECT_FALSE(StartShown());
}

}  // namespace
