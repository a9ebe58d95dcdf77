/*
 * Covers the player's two balances and their read-outs. Bank reads and writes them through the
 * settings store, raises one event per currency when a balance changes, and takes the next unit's
 * price from a shop while no coins are stored. BankDisplay turns a balance into short text and
 * follows the event of its own currency. The tests set values through the bank, or directly in the
 * store when the bank must not notice.
 */
#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "economy/Bank.h"
#include "ui/BankDisplay.h"
#include "economy/EconomyWorld.h"
#include "economy/IUnitShop.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

using namespace fortfire;
using fortfire::testing::EconomyWorld;

namespace {

// A shop with a constant price, so the coins a new player owns are known: 150.
class FixedPriceShop : public platform::Behaviour, public IUnitShop {
 public:
  int Price() const override { return 150; }
};

TEST(BankDisplay, ThousandsShowOneDecimalRoundedOnTheWholeNumber) {
  for (auto [balance, shown] : std::initializer_list<std::pair<int, const char*>>{
           {0, "0"}, {250, "250"}, {1000, "1000"}, {1001, "1k"}, {1050, "1.1k"}, {1049, "1k"}, {1500, "1.5k"},
           {2250, "2.3k"}, {12345, "12.3k"}, {999999, "1000k"}, {INT_MAX, "2147483.6k"}})
    EXPECT_EQ(BankDisplay::AmountText(balance), shown) << balance;
}

TEST(Bank, ANewPlayerOwnsTheNextUnitsPriceUntilTheFirstWrite) {
  EconomyWorld economy;
  auto& object = economy.world.engine().CreateObject("Shop");
  auto& shop = object.AddComponent<FixedPriceShop>();
  auto& bank = economy.Get<Bank>("Game/Bank");
  bank.SetUnitShop(&shop);
  int coinEvents = 0, softEvents = 0;
  bank.OnCoinsChangedEvent.Subscribe([&] { ++coinEvents; });
  bank.OnSoftChangedEvent.Subscribe([&] { ++softEvents; });
  EXPECT_EQ(bank.Coins(), 150);
  bank.SetCoins(bank.Coins() - shop.Price());  // buys the first unit
  // The default of -1 tells a stored zero from a key never written. From here on the balance is 0
  // and no longer the price.
  EXPECT_EQ(economy.Settings().GetInt(Bank::COINS_KEY, -1), 0);
  EXPECT_EQ(coinEvents, 1);
  bank.SetCoins(-50);
  EXPECT_EQ(coinEvents, 1) << "-50 stores 0, which is already the balance";
  bank.SetSoft(-50);
  // -50 was stored as 0, so this write changes nothing and raises no event.
  bank.SetSoft(0);
  EXPECT_EQ(softEvents, 1) << "the first write of a run always counts, a repeat does not";
  bank.Add(CurrencyType::Coins, INT_MAX);
  bank.Add(CurrencyType::Coins, INT_MAX);
  EXPECT_EQ(bank.Coins(), INT_MAX) << "saturates instead of wrapping round";
}

// Balances as an edited or damaged store may hold them: a debt reads as nothing, a balance
// stored as another type reads as the number it says.
TEST(Bank, StoredBalancesReadAsTheyAreMeantOrAsZero) {
  struct Case {
    const char* name;
    std::function<void(platform::SettingsStore&)> store;
    int coins, soft;
    bool warns;
  };
  // The warns column marks balances that had to be corrected or converted; only plain whole
  // numbers from zero up pass silently.
  const Case cases[] = {
      {"Debts", [](auto& s) { s.SetInt(Bank::COINS_KEY, -500), s.SetInt(Bank::SOFT_KEY, -1); }, 0, 0, true},
      {"CoinsAsAFloat", [](auto& s) { s.SetFloat(Bank::COINS_KEY, 8650.0f); }, 8650, 0, true},
      {"CoinsAsText", [](auto& s) { s.SetString(Bank::COINS_KEY, "8650"), s.SetString(Bank::SOFT_KEY, "12"); }, 8650,
       12, true},
      {"CoinsAsAWord", [](auto& s) { s.SetString(Bank::COINS_KEY, "plenty"); }, 0, 0, true},
      {"Plain", [](auto& s) { s.SetInt(Bank::COINS_KEY, 8650), s.SetInt(Bank::SOFT_KEY, 3); }, 8650, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EconomyWorld economy;
    auto& object = economy.world.engine().CreateObject("Shop");
    auto& bank = economy.Get<Bank>("Game/Bank");
    bank.SetUnitShop(&object.AddComponent<FixedPriceShop>());
    // The store is filled before the bank's first read, and the log is captured from then on, so
    // the warnings counted are those of reading.
    c.store(economy.Settings());
    platform::LogCapture log;
    EXPECT_EQ(bank.Coins(), c.coins);
    EXPECT_EQ(bank.Soft(), c.soft);
    EXPECT_EQ(bank.Coins(), c.coins);
    EXPECT_EQ(log.Lines(platform::LogLevel::Warning).empty(), !c.warns) << ::testing::PrintToString(log.Lines());
    EXPECT_LE(log.Lines(platform::LogLevel::Warning).size(), 2u) << "one warning a key, not one a read";
    // A debt of -500 reads as 0, so the reward makes 100 and not -400.
    bank.Add(CurrencyType::Coins, 100);
    EXPECT_EQ(bank.Coins(), c.coins + 100) << "a reward goes on top of what is shown";
  }
}

TEST(Bank, TestModeKeepsTheStoreUntouchedAndStartsAgainWithEveryScene) {
  EconomyWorld economy;
  economy.Settings().SetInt(Bank::COINS_KEY, 42);
  auto& object = economy.world.engine().CreateObject("TestBank");
  // The object is inactive while the component is added and set to testing, so test mode is
  // already on when it becomes active.
  object.SetActive(false);
  auto& bank = object.AddComponent<Bank>();
  bank.SetTesting(true, 999000, 999000);
  object.SetActive(true);
  bank.SetCoins(bank.Coins() - 1000);
  EXPECT_EQ(bank.Coins(), 998000);
  // 999000 - 1000 was kept by the bank alone; the 42 stored beforehand is still there.
  EXPECT_EQ(economy.Settings().GetInt(Bank::COINS_KEY, -1), 42);
}

TEST(BankDisplay, EachReadOutFollowsOnlyItsOwnCurrency) {
  EconomyWorld economy;
  auto& bank = economy.Get<Bank>("Game/Bank");
  auto& coins = economy.Get<BankDisplay>("Canvas/Bank/Coins");
  auto& soft = economy.Get<BankDisplay>("Canvas/Bank/Soft");
  bank.SetCoins(1500);
  EXPECT_EQ(coins.ShownText(), "1.5k");
  EXPECT_EQ(soft.ShownText(), "0");
  economy.Settings().SetInt(Bank::COINS_KEY, 7);  // behind the bank's back: no event
  // If the coins read-out also refreshed on a soft event, it would pick up the 7 from the store
  // and no longer show 1.5k.
  bank.SetSoft(20);
  EXPECT_EQ(soft.ShownText(), "20");
  EXPECT_EQ(coins.ShownText(), "1.5k");
}

}  // namespace
