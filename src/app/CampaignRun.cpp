#include "app/CampaignRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "app/BalanceBot.h"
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

// What a player does in the menu: merge equal units while a recipe takes them, buy while the
// coins (or the ads) allow and a place is free, expand the base for an ad once.
class Shopper {
 public:
  Shopper(BotHands& hands, bool watchAds) : _hands(hands), _watchAds(watchAds) {}

  void Shop() {
    // A level that opens with a cutscene moves the camera away from the base: a finger waits
    // for it before dragging units by where they are seen.
    _hands.Run("wait-until Cutscene Cutscene IsShowing false 30");
    if (_watchAds && _hands.Member("Canvas/ExpandBaseButton/Content", "Button", "interactable") == true &&
        _hands.Active("Canvas/ExpandBaseButton/Content")) {
      _hands.Run("tap Canvas/ExpandBaseButton/Content");
      _hands.Run("wait 2");
    }
    // Buy while there is room and money; merge a pair only to make room for the next purchase,
    // since six units fire more shots than two strong ones.
    for (int round = 0; round < 40; ++round) {
      if (TryBuy()) continue;
      if (!HasFreePlace() && CanAffordAUnit() && TryMerge()) continue;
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
  bool TryBuy() {
    if (_hands.Member("Game/Battle", "UnitShop", "CanBuyUnit") != true) return false;
    if (!_watchAds && _hands.Member("Game/Battle", "UnitShop", "IsEnoughCoins") != true) return false;
    const Json before = _hands.Member("Game/Battle", "UnitShop", "UnitBuyNumber");
    _hands.Run("tap Canvas/BuyUnitButton/Content");
    _hands.Run("wait 1.5");
    return _hands.Member("Game/Battle", "UnitShop", "UnitBuyNumber") != before;
  }

  bool HasFreePlace() {
    for (auto& place : _hands.Player()->UnitsPlaces())
      if (auto* p = place.Get(); p && p->gameObject().activeInHierarchy() && !p->IsBusy()) return true;
    return false;
  }

  bool CanAffordAUnit() {
    return _watchAds || _hands.Member("Game/Battle", "UnitShop", "IsEnoughCoins") == true;
  }

  // The lowest pair of equal units that a recipe merges, dragged one onto the other by their
  // bodies, as a finger would.
  bool TryMerge() {
    std::vector<UnitPlace*> places;
    for (auto& place : _hands.Player()->UnitsPlaces())
      if (auto* p = place.Get(); p && p->IsBusy() && p->UnitData() && MergeRecipesBase::GetMergeRecipeByUnit(p->UnitData()))
        places.push_back(p);
    std::stable_sort(places.begin(), places.end(),
                     [](UnitPlace* a, UnitPlace* b) { return a->UnitData()->Level() < b->UnitData()->Level(); });
    for (size_t i = 0; i < places.size(); ++i)
      for (size_t j = i + 1; j < places.size(); ++j)
        if (places[i]->UnitData() == places[j]->UnitData()) {
          const int units = static_cast<int>(_hands.Player()->Units().size());
          _hands.Run("drag " + BodyOf(*places[j]) + " " + BodyOf(*places[i]) + " 0.5");
          _hands.Run("wait 1");
          if (static_cast<int>(_hands.Player()->Units().size()) < units) return true;
        }
    return false;
  }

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
      hands.Run("wait 2");
      hands.Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 20");
    }
    for (int shown = playing(); shown <= last;) {
      CampaignLevel level;
      level.level = shown;
      level.name = hands.LevelPath().substr(hands.LevelPath().rfind('/') + 1);
      try {
        while (playing() == shown && level.tries < options.maxTries) {
          shopper.Shop();
          if (level.tries == 0) {
            level.base = shopper.Base();
            level.coins = hands.Coins();
          }
          ++level.tries;
          const BotHands::Battle battle = hands.PlayBattle(options.maxTurns);
          level.won = battle.won;
          level.coinsPaid += hands.PlayResultScreens(options.watchAds);
          // A bonus level taken after the win is played once, won or lost, and then the list goes on.
          if (hands.CurrentLevelType() == LevelType::BonusBossFight) {
            hands.PlayBattle(options.maxTurns);
            level.coinsPaid += hands.PlayResultScreens(options.watchAds);
          }
        }
      } catch (const std::exception& e) {
        level.error = e.what();
      }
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
  return failed || result.stuckAt ? 1 : 0;
}

}  // namespace fortfire
