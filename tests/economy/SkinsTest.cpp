/*
 * Plays the skin economy through a loaded scene: won battles fill a bar that unlocks skins one
 * after another, the shop sells skins for soft currency, and the shop screen pages through them.
 * Tests fetch components by scene path and compare them with the profile, the bank and the saved
 * file. Order matters for wins: Win moves the bar, Continue on the reward makes the step
 * permanent, and Load starts the next scene with what was kept.
 */
#include <gtest/gtest.h>

#include "economy/Bank.h"
#include "economy/RewardController.h"
#include "economy/EconomyWorld.h"
#include "economy/SaveSystem.h"
#include "economy/SkinData.h"
#include "economy/SkinShop.h"
#include "economy/SkinsBase.h"
#include "economy/SkinsUnlocker.h"
#include "economy/User.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "ui/ShopButton.h"
#include "ui/ShopItemUI.h"
#include "ui/ShopUI.h"

using namespace fortfire;
using fortfire::testing::EconomyWorld;

namespace {

// Looked up again on each call, because Load starts another scene and a reference taken earlier
// would belong to the old one.
SkinsUnlocker& Unlocker(EconomyWorld& e) { return e.Get<SkinsUnlocker>("Game/SkinsUnlocker"); }
// The scene's profile: it reads the unlocked list once, so each scene has its own.
User& Profile(EconomyWorld& e) { return *e.world.engine().ActiveScene().container()->TryResolve<User>(); }

// Wins one battle, declines the roulette (the plain reward is paid) and starts the next scene,
// as the game does after the reward.
void WinAndNextScene(EconomyWorld& e) {
  e.Win();
  // Has to come before Load: a battle whose reward is not continued loses its step when the next
  // scene starts.
  e.Get<RewardController>("Game/Rewards").Continue();
  e.Load();
}

// Charlie takes two wins, so a win adds 1/2; delta takes seven, so a win adds 1/7. The chain moves
// to delta as soon as charlie is owned.
TEST(SkinsUnlocker, WinsUnlockAShortAndThenALongChainWithoutLosingProgress) {
  EconomyWorld economy;
  EXPECT_EQ(Unlocker(economy).UnlockingSkin()->ID(), "charlie");
  WinAndNextScene(economy);
  EXPECT_FLOAT_EQ(Unlocker(economy).LastItemUnlockProgress(), 0.5f);
  WinAndNextScene(economy);
  EXPECT_TRUE(Profile(economy).CheckSkinUnlocked("charlie"));
  EXPECT_FLOAT_EQ(Unlocker(economy).LastItemUnlockProgress(), 0.0f) << "the bar starts again after an unlock";
  EXPECT_EQ(Unlocker(economy).UnlockingSkin()->ID(), "delta");

  // Six of delta's seven steps leave the bar one short, at about 0.857, with a scene load between
  // them.
  for (int win = 1; win <= 6; ++win) WinAndNextScene(economy);
  EXPECT_NEAR(Unlocker(economy).LastItemUnlockProgress(), 6.0f / 7.0f, 1e-5f) << "6/7 is kept across scenes";
  EXPECT_FALSE(Profile(economy).CheckSkinUnlocked("delta"));
  // Seven float additions of 1/7 may end slightly off 1, so the unlock cannot depend on reaching
  // exactly 1.
  WinAndNextScene(economy);
  EXPECT_TRUE(Profile(economy).CheckSkinUnlocked("delta")) << "the seventh win fills the bar despite float steps";
  EXPECT_FALSE(Unlocker(economy).HasUnlockingItems());
  const float before = Unlocker(economy).ItemUnlockProgress();
  WinAndNextScene(economy);
  EXPECT_EQ(Unlocker(economy).ItemUnlockProgress(), before) << "with every skin owned, wins change nothing";
}

TEST(SkinsUnlocker, AWinsStepShowsAtOnceAndIsKeptOnlyWithItsReward) {
  EconomyWorld economy;
  WinAndNextScene(economy);
  ASSERT_FLOAT_EQ(Unlocker(economy).ItemUnlockProgress(), 0.5f);
  // The second win fills charlie's bar on the win panel; the player quits before the reward.
  economy.Win();
  EXPECT_FLOAT_EQ(Unlocker(economy).ItemUnlockProgress(), 1.0f);
  EXPECT_FALSE(Profile(economy).CheckSkinUnlocked("charlie")) << "owned only once the battle is paid";
  // Loading without Continue plays the part of quitting: the bar falls back from 1.0 to the stored
  // 0.5.
  economy.Load();
  EXPECT_FLOAT_EQ(Unlocker(economy).ItemUnlockProgress(), 0.5f) << "an unpaid win leaves the bar where it was";
  EXPECT_FALSE(Profile(economy).CheckSkinUnlocked("charlie"));
  // Played again and paid: the step counts once.
  WinAndNextScene(economy);
  EXPECT_TRUE(Profile(economy).CheckSkinUnlocked("charlie"));
  EXPECT_EQ(Unlocker(economy).UnlockingSkin()->ID(), "delta");
}

TEST(SkinsUnlocker, ASkinGotOtherwiseOutsideABattleMovesTheChainOn) {
  EconomyWorld economy;
  WinAndNextScene(economy);
  User& user = Profile(economy);
  ASSERT_TRUE(user.TryUnlockSkin("charlie"));  // say, for an ad in the shop
  // Charlie's half-filled bar is dropped and not carried over to delta, and this happens within
  // the running scene, without a Load.
  EXPECT_EQ(Unlocker(economy).ItemUnlockProgress(), 0.0f);
  EXPECT_EQ(Unlocker(economy).UnlockingSkin()->ID(), "delta");
}

// Echo costs 100 soft: 99 is one short and must stay 99, while 130 leaves 30.
TEST(SkinShop, BuyingNeedsEnoughSoftAndChangesNothingOtherwise) {
  EconomyWorld economy;
  auto& shop = economy.Get<SkinShop>("Game/SkinShop");
  auto& bank = economy.Get<Bank>("Game/Bank");
  User& user = Profile(economy);
  SkinData& echo = *SkinsBase::GetSkinByID("echo");
  bank.SetSoft(99);
  EXPECT_FALSE(shop.TryBuySkin(echo));
  EXPECT_EQ(bank.Soft(), 99);
  EXPECT_FALSE(user.CheckSkinUnlocked("echo"));
  bank.SetSoft(130);
  EXPECT_TRUE(shop.TryBuySkin(echo));
  EXPECT_EQ(bank.Soft(), 30);
  EXPECT_TRUE(user.CheckSkinUnlocked("echo"));
  EXPECT_EQ(user.CurrentSkin(), "alpha") << "buying does not wear it";
  EXPECT_FALSE(shop.TryBuySkin(echo)) << "owned already";
  EXPECT_EQ(bank.Soft(), 30);
}

// A kill after any commit of a purchase finds the soft currency taken exactly when the skin is
// owned, in the store and in UnlockedSkins.json alike (read back as the next run would).
TEST(SkinShop, APurchaseTakesTheSoftAndSavesTheSkinTogether) {
  EconomyWorld economy;
  auto& shop = economy.Get<SkinShop>("Game/SkinShop");
  auto& bank = economy.Get<Bank>("Game/Bank");
  bank.SetSoft(130);
  std::vector<std::string> seen;
  platform::Settings().SetCommitObserver([&] {
    // Ownership is read from the saved file and not from User, since the file is what a later run
    // would find.
    const std::string file = SaveSystem::TryLoadString(User::UNLOCKED_SKINS_FILE_NAME);
    seen.push_back(std::to_string(bank.Soft()) + (file.find("echo") != std::string::npos ? " owned" : " not owned"));
  });
  ASSERT_TRUE(shop.TryBuySkin(*SkinsBase::GetSkinByID("echo")));
  // The observer refers to locals of this test, so it is taken off before they go out of scope.
  platform::Settings().SetCommitObserver(nullptr);
  // Guards front() on an empty vector, and keeps the loop below from passing with nothing to
  // check.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "30 owned") << "the first commit holds both";
  for (const std::string& state : seen) EXPECT_EQ(state, "30 owned");
}

// The catalogue fills three slots to a page, so page 1 holds delta and echo and leaves Slot2
// spare. The action offered follows the clicked skin: worn gives Selected, progressive gives
// AdGet, priced gives SoftBuy.
TEST(ShopScreen, OpensOnTheFirstPageClosesOnceAndHidesSpareSlots) {
  EconomyWorld economy;
  auto& shop = economy.Get<SkinShop>("Game/SkinShop");
  auto& screen = economy.Get<ShopUI>("Canvas/Shop");
  auto& button = economy.Get<ShopButton>("Canvas/ShopButton");
  int closed = 0;
  shop.OnClosedEvent.Subscribe([&] { ++closed; });
  button.OnOpenButton();
  EXPECT_TRUE(screen.IsShowing());
  EXPECT_EQ(screen.CurrentAction(), ShopUI::Action::Selected) << "the worn skin is selected";
  screen.TryScrollNext();
  EXPECT_EQ(shop.PageNumber(), 1);
  auto& spare = economy.Get<ShopItemUI>("Canvas/Shop/Content/Slot2");
  EXPECT_FALSE(spare.gameObject().activeSelf()) << "the second page holds two skins for three slots";
  economy.Get<ShopItemUI>("Canvas/Shop/Content/Slot0").OnClick();  // delta, progressive
  EXPECT_EQ(screen.CurrentAction(), ShopUI::Action::AdGet);
  economy.Get<ShopItemUI>("Canvas/Shop/Content/Slot1").OnClick();  // echo, 100 soft
  EXPECT_EQ(screen.CurrentAction(), ShopUI::Action::SoftBuy);
  screen.OnActionButton();  // no soft: nothing happens
  EXPECT_EQ(screen.CurrentAction(), ShopUI::Action::SoftBuy);

  button.OnCloseButton();
  // The second close comes before a single frame has run, and must not raise the closed event
  // again.
  button.OnCloseButton();
  EXPECT_EQ(closed, 1);
  economy.world.Step(0.5);
  EXPECT_FALSE(screen.IsShowing());
  // The shop was left on page 1, so this shows that opening resets the page and brings the spare
  // slot back.
  button.OnOpenButton();
  EXPECT_EQ(shop.PageNumber(), 0) << "opening starts on the first page";
  EXPECT_TRUE(economy.Get<ShopItemUI>("Canvas/Shop/Content/Slot2").gameObject().activeSelf());
}

}  // namespace
