/*
 * Plays the campaign through the game's real interface, one level after another, and reports how
 * far the bot got. PlayCampaign starts a headless Game on a temporary data folder; for each level
 * it alternates Shopper, which buys and merges through taps and drags, with a battle and its
 * result screens. Progress is read from the game's own PlayingLevel rather than worked out from
 * battle results. RunCampaign checks the options, calls it and writes the table, campaign.csv and
 * the exit status. Screen, Input and Settings are shared by the whole process, so two campaigns
 * should not run side by side in one.
 */
#include "app/CampaignRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "app/BalanceBot.h"
#include "app/ShopRule.h"
#include "app/Game.h"
#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/MergeRecipesBase.h"
#include "fortress/Unit.h"
#include "fortress/UnitData.h"
#include "fortress/UnitPlace.h"
#include "game/LevelsManager.h"
#include "platform/automation/ObjectInspector.h"
#include "platform/input/Input.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/SettingsStore.h"
#include "platform/window/Screen.h"

namespace fortfire {

namespace {

// What a player does in the menu: the shop rule on the real buttons (buy, and merge to make
// room), and the base expanded for an ad once when ads are watched.
class Shopper {
 public:
  Shopper(BotHands& hands, bool watchAds) : _hands(hands), _watchAds(watchAds) {}

  void Shop() {
    // A level that opens with a cutscene moves the camera away from the base: a finger waits
    // for it before dragging units by where they are seen.
    _hands.Run("wait-until Cutscene Cutscene IsShowing false 30");
    // Member returns JSON, so comparing with true treats null or another type as no instead of
    // throwing.
    if (_watchAds && _hands.Member("Canvas/ExpandBaseButton/Content", "Button", "interactable") == true &&
        _hands.Active("Canvas/ExpandBaseButton/Content")) {
      _hands.Run("tap Canvas/ExpandBaseButton/Content");
      _hands.Run("wait 2");
    }
    // Each success changes the board, so the places are read again every round. A failed buy or
    // merge ends the visit, and 40 caps it should steps keep succeeding.
    for (int round = 0; round < 40; ++round) {
      const std::vector<UnitPlace*> places = ActivePlaces();
      const ShopStep step = NextShopStep(Describe(places), CanAffordAUnit());
      if (step.kind == ShopStep::Kind::Buy && TryBuy()) continue;
      if (step.kind == ShopStep::Kind::Merge && TryMerge(places)) continue;
      break;
    }
  }

  std::vector<std::string> Base() {
    std::vector<std::string> base;
    for (auto& place : _hands.Player()->UnitsPlaces())
      if (auto* p = place.Get(); p && p->IsBusy() && p->UnitData()) base.push_back(p->UnitData()->Name());
    return base;
  }

 private:
  // The tap alone proves nothing: a purchase counts only if UnitBuyNumber has changed after the
  // wait. With ads the coin test is skipped, in step with CanAffordAUnit.
  bool TryBuy() {
    if (_hands.Member("Game/Battle", "UnitShop", "CanBuyUnit") != true) return false;
    if (!_watchAds && _hands.Member("Game/Battle", "UnitShop", "IsEnoughCoins") != true) return false;
    const Json before = _hands.Member("Game/Battle", "UnitShop", "UnitBuyNumber");
    _hands.Run("tap Canvas/BuyUnitButton/Content");
    _hands.Run("wait 1.5");
    return _hands.Member("Game/Battle", "UnitShop", "UnitBuyNumber") != before;
  }

  std::vector<UnitPlace*> ActivePlaces() {
    std::vector<UnitPlace*> places;
    for (auto& place : _hands.Player()->UnitsPlaces())
      if (auto* p = place.Get(); p && p->gameObject().activeInHierarchy()) places.push_back(p);
    return places;
  }

  // Gives one entry per place in the same order, including empty ones, because the rule's `from`
  // and `onto` are used as indexes into `places`.
  static std::vector<ShopPlace> Describe(const std::vector<UnitPlace*>& places) {
    std::vector<ShopPlace> described;
    for (UnitPlace* p : places) {
      const UnitData* data = p->IsBusy() ? p->UnitData() : nullptr;
      if (!data) {
        // A busy place whose unit has no data cannot be bought onto or merged.
        described.push_back({p->IsBusy() ? "?" : "", 0, false});
        continue;
      }
      described.push_back({data->Name(), data->Level(), MergeRecipesBase::GetMergeRecipeByUnit(data) != nullptr});
    }
    return described;
  }

  bool CanAffordAUnit() {
    return _watchAds || _hands.Member("Game/Battle", "UnitShop", "IsEnoughCoins") == true;
  }

  // The pairs in the rule's order, dragged one onto the other by their bodies, as a finger
  // would; the first the game takes is the merge.
  bool TryMerge(const std::vector<UnitPlace*>& places) {
    // Success shows as fewer units: 5 before and 4 after is a merge, while an unchanged count
    // moves on to the next pair. It stops at the first merge, since `places` is out of date from
    // then on.
    for (const ShopStep& pair : MergeCandidates(Describe(places))) {
      const int units = static_cast<int>(_hands.Player()->Units().size());
      _hands.Run("drag " + BodyOf(*places[pair.from]) + " " + BodyOf(*places[pair.onto]) + " 0.5");
      _hands.Run("wait 1");
      if (static_cast<int>(_hands.Player()->Units().size()) < units) return true;
    }
    return false;
  }

  // Needs a busy place. The first model part found gives the path to drag by, and the unit itself
  // is used when none exists.
  std::string BodyOf(UnitPlace& place) {
    platform::GameObject& unit = place.FortressableUnit()->gameObject();
    for (const char* part : {"Model/Hips", "Model/Body", "Model/Hull", "Model"})
      if (auto* t = unit.transform().Find(part)) return t->gameObject().Path();
    return unit.Path();
  }

  using Json = nlohmann::json;
  BotHands& _hands;
  bool _watchAds;
};

}  // namespace

CampaignResult PlayCampaign(const CampaignOptions& options) {
  CampaignResult result;
  // Declared ahead of the game so that the folder outlives it, also when an exception unwinds.
  BotDataFolder folder("campaign", options.seed);
  platform::Screen::Reset();
  platform::Input::Reset();
  platform::Screen::SetSize(540, 960);
  MarkFirstHourSeen(folder.path);
  platform::EngineOptions engine;
  engine.headless = true;
  engine.assetsDir = options.assetsDir;
  engine.dataDir = folder.path.string();
  engine.seed = options.seed;
  auto game = std::make_unique<Game>(engine);
  {
    // This scope ends before game.reset(), because the hands and the shopper refer to the running
    // game.
    BotHands hands(*game, options.skill, options.seed);
    Shopper shopper(hands, options.watchAds);
    auto playing = [&] { return hands.Member("Game/Levels", "LevelsManager", "PlayingLevel").get<int>(); };
    hands.Run(std::string("ads rewarded ") + (options.watchAds ? "complete" : "unavailable"));
    hands.Run("ads interstitial unavailable");
    hands.Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 20");
    const int listed = LevelsManager::Instance() ? static_cast<int>(LevelsManager::Instance()->Levels().size()) : 0;
    const int last = options.lastLevel > 0 ? options.lastLevel : listed;
    if (options.firstLevel > 1) {
      // Straight to the first level asked for, on the fresh profile (no units, no coins).
      platform::Settings().SetInt(LevelsManager::PLAYING_LEVEL_KEY, options.firstLevel);
      platform::Settings().SetInt(LevelsManager::CURRENT_LEVEL_KEY, options.firstLevel);
      LevelsManager::Instance()->RestartLevel(false);
      // The start button was already active before the restart, so waiting on it alone could pass
      // at once on the old screen.
      hands.Run("wait 2");
      hands.Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 20");
    }
    for (int shown = playing(); shown <= last;) {
      CampaignLevel level;
      level.level = shown;
      level.name = hands.LevelPath().substr(hands.LevelPath().rfind('/') + 1);
      try {
        // The level is done when PlayingLevel moves on; until then it is shopped for and played
        // again. With maxTries 5 and no progress, five battles are played.
        while (playing() == shown && level.tries < options.maxTries) {
          shopper.Shop();
          // Recorded once, after shopping and before the battle can change either.
          if (level.tries == 0) {
            level.base = shopper.Base();
            level.coins = hands.Coins();
          }
          ++level.tries;
          const BotHands::Battle battle = hands.PlayBattle(options.maxTurns);
          // Overwritten by each try, so it tells of the last ordinary battle, while coinsPaid adds
          // up over them all.
          level.won = battle.won;
          level.coinsPaid += hands.PlayResultScreens(options.watchAds);
          // A bonus level taken after the win is played once, won or lost, and then the list goes on.
          if (hands.CurrentLevelType() == LevelType::BonusBossFight) {
            hands.PlayBattle(options.maxTurns);
            level.coinsPaid += hands.PlayResultScreens(options.watchAds);
          }
        }
      } catch (const std::exception& e) {
        // Figures gathered before the exception stay in the row, and the run ends after it.
        level.error = e.what();
      }
      // The error test comes first, so the game is not queried again after an exception.
      const bool advanced = level.error.empty() && playing() > shown;
      result.levels.push_back(level);
      if (!advanced) {
        result.stuckAt = shown;
        break;
      }
      shown = playing();
    }
  }
  game.reset();
  platform::Input::Reset();
  return result;
}

int RunCampaign(const CampaignOptions& options, std::ostream& out, std::ostream& err) {
  // A last level of 0 means no limit was given, so 5 with 0 passes and 5 with 3 is refused.
  if (options.firstLevel < 1 || (options.lastLevel && options.lastLevel < options.firstLevel))
    return err << "fortfire: --levels wants A-B with 1 <= A <= B\n", 2;
  const CampaignResult result = PlayCampaign(options);
  std::error_code ec;
  std::filesystem::create_directories(options.outDir, ec);
  const std::filesystem::path csvPath = std::filesystem::path(options.outDir) / "campaign.csv";
  std::ofstream csv(csvPath);
  csv << "level,name,tries,won,coins_before,coins_paid,base\n";
  out << "level  name        tries  won  coins  coins paid  base\n";
  bool failed = false;
  for (const CampaignLevel& level : result.levels) {
    std::string base;
    for (const std::string& unit : level.base) base += (base.empty() ? "" : " ") + unit;
    char line[200];
    std::snprintf(line, sizeof line, "%5d  %-10s  %5d  %-3s  %5d  %10d  ", level.level, level.name.c_str(), level.tries,
                  level.won ? "yes" : "no", level.coins, level.coinsPaid);
    out << line << base << "\n";
    csv << level.level << "," << level.name << "," << level.tries << "," << level.won << "," << level.coins << ","
        << level.coinsPaid << "," << base << "\n";
    if (!level.error.empty()) {
      err << "fortfire: --campaign: level " << level.level << ": " << level.error << "\n";
      failed = true;
    }
  }
  if (result.stuckAt)
    out << "stuck at level " << result.stuckAt << " after " << options.maxTries << " tries\n";
  else
    out << "every level won\n";
  out << "table written to " << csvPath.string() << "\n";
  // Parsed as (failed || stuckAt) ? 1 : 0, so being stuck fails the run even without an error
  // text.
  return failed || result.stuckAt ? 1 : 0;
}

}  // namespace fortfire
