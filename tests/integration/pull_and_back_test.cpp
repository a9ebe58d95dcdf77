// The back key while the player pulls calls the pull off: the pause card comes up, the finger's
// coming up fires nothing (over the card or after the battle resumes), and the fortress aims as
// it did before the press. The turn is still the player's, and the next pull fires.
#include <string>

#include <gtest/gtest.h>

#include "fortress/Fortress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "support/ScriptedGame.h"

namespace {

constexpr const char* kPlayer = "LevelsParent/Level01/Player";

struct Release {
  const char* name;
  bool overTheCard;  // let go while the pause card is up, else after back has closed it
};

class PullAndBack : public ::testing::TestWithParam<Release> {
 protected:
  fortfire::Fortress& Player() {
    platform::GameObject* object = play.game().engine().ActiveScene().Find(kPlayer);
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<fortfire::Fortress>();
  }
  bool Active(const std::string& path) {
    return play.Run("dump " + path).value("object", nlohmann::json::object()).value("activeInHierarchy", false);
  }
  // Presses in the middle of the screen and pulls down and to the left over a few frames.
  void Pull() {
    play.Run("input press 270 480");
    play.Run("frames 1");
    for (int step = 1; step <= 4; ++step) {
      play.Run("input move " + std::to_string(270 - 30 * step) + " " + std::to_string(480 - 30 * step));
      play.Run("frames 1");
    }
  }

  fortfire::testing::ScriptedGame play{
      std::string("pull-and-back-") + GetParam().name, {.seed = 3}, [](const std::filesystem::path& dir) {
        platform::SettingsStore settings(dir);
        for (int place = 1; place <= 2; ++place) settings.SetString("Saved Unit " + std::to_string(place), "Rifleman");
      }};
};

TEST_P(PullAndBack, BackDuringAPullFiresNothingAndPutsTheAimBack) {
  play.Run("ads interstitial unavailable");
  play.Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 10");
  play.Run("tap Canvas/StartButton");
  ASSERT_TRUE(play.WaitForTurn(kPlayer));
  const platform::Vector3 aimBefore = Player().AimDirection();
  const bool previewBefore = Player().CurrentAttackTrajectory().has_value();

  Pull();
  ASSERT_NE(Player().AimDirection(), aimBefore) << "the pull aims";
  play.Run("back");
  ASSERT_TRUE(Active("Canvas/Pause/Content"));
  if (GetParam().overTheCard) {
    play.Run("input release");
    play.Run("frames 2");
    play.Run("back");
  } else {
    play.Run("back");
    play.Run("input release");
    play.Run("frames 2");
  }
  play.Run("wait 1");
  EXPECT_FALSE(Active("Canvas/Pause/Content"));
  EXPECT_TRUE(Player().LaunchedProjectiles().empty()) << "the called-off pull fired";
  EXPECT_TRUE(Player().IsCanAttack()) << "the turn is still the player's";
  EXPECT_EQ(Player().AimDirection(), aimBefore);
  EXPECT_EQ(Player().CurrentAttackTrajectory().has_value(), previewBefore);
  EXPECT_EQ(play.Property("Canvas/AttackParameters", "AttackParametersDisplay", "IsShowing"), false)
      << "the angle and power read-out is put away";

  Pull();
  play.Run("input release");
  play.Run("frames 2");
  EXPECT_FALSE(Player().LaunchedProjectiles().empty()) << "the next pull fires";
}

INSTANTIATE_TEST_SUITE_P(Releases, PullAndBack,
                         ::testing::Values(Release{"OverThePauseCard", true}, Release{"AfterResuming", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
