// A played battle watched frame by frame through the battle camera: from the player's shot,
// through the enemy's turn and the hand-over back to the player, to the winner's swoop, every
// frame shows a fortress or a shot in flight in the band of the screen the interface leaves
// clear, in a portrait and in a landscape screen.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ballistics/Projectile.h"
#include "camera/CameraController.h"
#include "damage/Live.h"
#include "fortress/Fortress.h"
#include "fortress/Unit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/SettingsStore.h"
#include "platform/window/Screen.h"
#include "support/ScriptedGame.h"

using platform::Vector3;

namespace {

struct Screen {
  const char* name;
  int width, height;
  int level;
};

class CameraFraming : public ::testing::TestWithParam<Screen> {
 protected:
  std::string Level() const { return "LevelsParent/Level0" + std::to_string(GetParam().level); }
  std::string PlayerPath() const { return Level() + "/Player"; }
  fortfire::Fortress& At(const std::string& path) {
    platform::GameObject* object = play.game().engine().ActiveScene().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<fortfire::Fortress>();
  }
  fortfire::Fortress& Player() { return At(PlayerPath()); }
  fortfire::Fortress& Enemy() { return At(Level() + "/Enemy"); }
  fortfire::CameraController& Camera() {
    auto* rig = play.game().engine().ActiveScene().Find("CameraRig");
    EXPECT_NE(rig, nullptr);
    return *rig->GetComponent<fortfire::CameraController>();
  }

  // The fortress's own build (deck, walls, towers), without the units that stand or lie on it.
  static platform::Bounds BuildOf(const fortfire::Fortress& fortress) {
    Vector3 lo(1e9f), hi(-1e9f);
    for (auto* mesh : fortress.GetComponentsInChildren<platform::MeshRenderer>()) {
      if (mesh->GetComponentInParent<fortfire::Unit>()) continue;
      const platform::Bounds b = mesh->bounds();
      lo = glm::min(lo, b.min());
      hi = glm::max(hi, b.max());
    }
    return platform::Bounds::FromMinMax(lo, hi);
  }
  // The camera keeps what it frames inside its clear band; the banner below and the read-outs
  // above begin a little outside it, so a hair over the band's edge is still in the clear.
  bool InClearBand(const Vector3& world) {
    const platform::Camera& camera = *Camera().Camera();
    const Vector3 v = camera.WorldToViewportPoint(world);
    const fortfire::Range& band = Camera().ClearViewHeights();
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= band.MinValue() - kBandEdge &&
           v.y <= (_aiming ? band.MaxValue() + kBandEdge : kBelowReadOuts);
  }
  static constexpr float kBandEdge = 0.04f;
  // Once the battle is won no aim display takes the middle of the screen: only the read-outs
  // along the top are in the way.
  static constexpr float kBelowReadOuts = 0.75f;
  bool _aiming = true;
  // Seen as a player sees a fortress: its middle clear of the interface, and the whole of its
  // build in front of the camera and mostly on the screen, not a close-up of one wall or of a
  // corner of the deck.
  bool Seen(const platform::Bounds& build) {
    const platform::Camera& camera = *Camera().Camera();
    if (!InClearBand(build.center)) return false;
    Vector3 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 c(corner & 1 ? build.max().x : build.min().x, corner & 2 ? build.max().y : build.min().y,
                      corner & 4 ? build.max().z : build.min().z);
      const Vector3 v = camera.WorldToViewportPoint(c);
      if (v.z <= 0) return false;
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    const float area = (hi.x - lo.x) * (hi.y - lo.y);
    const float onScreen = std::max(0.0f, std::min(hi.x, 1.0f) - std::max(lo.x, 0.0f)) *
                           std::max(0.0f, std::min(hi.y, 1.0f) - std::max(lo.y, 0.0f));
    return area > 0 && onScreen >= kMostlyOnScreen * area;
  }
  static constexpr float kMostlyOnScreen = 0.6f;
  // Only the shot the camera follows: other shots of the volley, still in the air somewhere
  // in the picture, are not what the player is shown.
  bool ShotSeen() {
    const platform::Transform* followed = Camera().FollowTarget();
    if (!followed) return false;
    for (fortfire::Fortress* side : {&Player(), &Enemy()})
      for (auto* shot : side->LaunchedProjectiles())
        if (&shot->transform() == followed && shot->IsFlying() && InClearBand(followed->position())) return true;
    return false;
  }
  // Measured once, as the battle starts: the builds stand still, and walking their meshes on
  // every frame was most of what the test cost.
  platform::Bounds _playerBuild, _enemyBuild;
  bool SomethingSeen() { return Seen(_playerBuild) || Seen(_enemyBuild) || ShotSeen(); }

  // Plays frames until `done`, counting the frames that show nothing and naming the first.
  template <class Done> void Watch(const char* phase, Done done, int longest) {
    int blind = 0, first = -1, frame = 0;
    for (; frame < longest && !done(); ++frame) {
      play.Run("frames 1");
      if (!SomethingSeen()) {
        if (first < 0) first = frame;
        ++blind;
      }
    }
    EXPECT_LT(frame, longest) << phase << " did not end";
    EXPECT_EQ(blind, 0) << phase << ": " << blind << " frames show neither fortress nor a shot, the first "
                        << first << " frames in (camera state " << static_cast<int>(Camera().State()) << ")";
  }
  fortfire::testing::ScriptedGame play{
      std::string("camera-framing-") + GetParam().name, {.seed = 3}, [](const std::filesystem::path& dir) {
        platform::SettingsStore settings(dir);
        settings.SetInt("CurrentLevel", GetParam().level);
        settings.SetInt("PlayingLevel", GetParam().level);
        for (int place = 1; place <= 2; ++place)
          settings.SetString("Saved Unit " + std::to_string(place), "Rifleman");
      }};
};

TEST_P(CameraFraming, EveryFrameOfATurnRoundAndOfTheWinShowsAFortressOrTheShot) {
  platform::Screen::SetSize(GetParam().width, GetParam().height);
  play.Run("ads interstitial unavailable");
  play.Run("wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 10");
  play.Run("tap Canvas/StartButton");
  ASSERT_TRUE(play.WaitForTurn(PlayerPath()));
  _playerBuild = BuildOf(Player());
  _enemyBuild = BuildOf(Enemy());
  play.Run("key Space tap");

  // The player's shot, the enemy's turn at the player's fortress, and the hand-over back.
  bool enemyAimed = false, aimedAtSeen = false;
  Watch("the turn round", [&] {
    if (Enemy().IsCanAttack()) {
      enemyAimed = true;
      aimedAtSeen = Seen(_playerBuild);  // as the enemy fires, the fortress it aims at is in the frame
    }
    return enemyAimed && Player().IsCanAttack();
  }, 60 * 40);
  EXPECT_TRUE(enemyAimed);
  EXPECT_TRUE(aimedAtSeen) << "the enemy fired at a fortress off the screen";

  // The next volley is the last: when it is down the enemy falls, and the camera swoops from
  // the impact to the winner.
  play.Run("key Space tap");
  Watch("the last volley", [&] { return !Player().IsAttacks(); }, 60 * 15);
  for (fortfire::Unit* unit : Enemy().Units()) unit->Live()->SetHealth(0);
  _aiming = false;
  int settled = 0;
  Watch("the win", [&] {
    if (play.Property("Game/GameState", "GameStateController", "IsEnded") == true) ++settled;
    return settled > 120;
  }, 60 * 15);
  EXPECT_TRUE(Seen(_playerBuild)) << "the winner is framed at the end";
}

INSTANTIATE_TEST_SUITE_P(LevelsAndScreens, CameraFraming,
                         ::testing::Values(Screen{"Portrait1", 540, 960, 1}, Screen{"Landscape3", 960, 540, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
