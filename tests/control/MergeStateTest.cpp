// Arranging the base by dragging units, in the real main scene.
#include <gtest/gtest.h>

#include "fortress/Fortress.h"
#include "fortress/FortressableUnit.h"
#include "fortress/PlaceRenderer.h"
#include "fortress/Unit.h"
#include "fortress/UnitData.h"
#include "fortress/UnitPlace.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/window/Screen.h"
#include "support/BattleWorld.h"

using namespace fortfire;
using fortfire::testing::BattleWorld;

namespace {

// Loads a base whose places 1 to 3 hold two Riflemen and a Grenadier, leaving 4 to 6 empty. The
// units are saved before Load so that the scene comes up with them in place.
class MergeState : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Screen::Reset();
    platform::Input::Reset();
    battle.SavePlayerUnit(1, "Rifleman");
    battle.SavePlayerUnit(2, "Rifleman");
    battle.SavePlayerUnit(3, "Grenadier");
    battle.Load();
    driver = std::make_unique<platform::ScriptDriver>(battle.engine());
  }
  void TearDown() override { platform::Input::Reset(); }
  UnitPlace& Place(int i) { return battle.Get<UnitPlace>("LevelsParent/Level01/Player/Places/Place" + std::to_string(i)); }
  // The place must hold a unit, since the pointer is used unchecked; Kind below is the one to call
  // on a place that may be empty.
  std::string UnitPath(int place) { return Place(place).FortressableUnit()->gameObject().Path(); }
  std::string Kind(int place) {
    auto* unit = Place(place).FortressableUnit();
    return unit ? unit->Unit()->Data()->Name() : "";
  }
  // Both places must be occupied, because the drag runs between the paths of their units. A failed
  // ASSERT_EQ here leaves only this helper, so the test goes on with the failure recorded.
  void Drag(int from, int to) {
    ASSERT_EQ(driver->Run("drag " + UnitPath(from) + " " + UnitPath(to) + " 0.3")["ok"], true) << driver->ErrorLine();
    battle.Step(0.1);
  }

  BattleWorld battle;
  // Built from the battle's engine, so it is declared after the battle and destroyed before it.
  std::unique_ptr<platform::ScriptDriver> driver;
};

// The refused drag comes first: it leaves the Rifleman on place 1, where the second drag picks it
// up. That one joins two Riflemen into a MachineGunner on place 2 and empties place 1.
TEST_F(MergeState, EqualUnitsMergeOnTheTargetPlaceAndOthersGoBack) {
  Drag(1, 3);
  EXPECT_EQ(Kind(1), "Rifleman") << "a different kind is not swapped";
  EXPECT_EQ(Kind(3), "Grenadier");
  Drag(1, 2);
  EXPECT_EQ(Kind(1), "");
  EXPECT_EQ(Kind(2), "MachineGunner");
}

// A finger lets go over the body of a unit in the front row: the ray through it reaches the deck
// behind, by the row behind, yet the merge is with the unit under the finger.
TEST(MergeStateFrontRow, LettingGoOverAFrontUnitsBodyMergesWithIt) {
  platform::Screen::Reset();
  platform::Input::Reset();
  BattleWorld battle;
  // The unit behind is of another kind, so a drop wrongly credited to its place would leave the
  // two Riflemen unmerged. This layout differs from the fixture's, hence a plain TEST that resets
  // the input itself.
  battle.SavePlayerUnit(1, "Grenadier");
  battle.SavePlayerUnit(4, "Rifleman");
  battle.SavePlayerUnit(5, "Rifleman");
  battle.Load();
  platform::ScriptDriver driver(battle.engine());
  auto place = [&](int i) -> UnitPlace& {
    return battle.Get<UnitPlace>("LevelsParent/Level01/Player/Places/Place" + std::to_string(i));
  };
  auto body = [&](int i) { return place(i).FortressableUnit()->gameObject().Path() + "/Model/Hips"; };
  ASSERT_EQ(driver.Run("drag " + body(5) + " " + body(4) + " 0.3")["ok"], true) << driver.ErrorLine();
  battle.Step(0.1);
  ASSERT_NE(place(4).FortressableUnit(), nullptr);
  EXPECT_EQ(place(4).FortressableUnit()->Unit()->Data()->Name(), "MachineGunner");
  EXPECT_EQ(place(5).FortressableUnit(), nullptr);
  EXPECT_EQ(place(1).FortressableUnit()->Unit()->Data()->Name(), "Grenadier") << "the row behind is left alone";
  platform::Input::Reset();
}

TEST_F(MergeState, PickingUpAFreshlyMergedUnitHoldsItOverItsOwnPlace) {
  Drag(1, 2);
  ASSERT_EQ(Kind(2), "MachineGunner");
  // Aims the press 0.8 above the unit's root so that it lands on the body rather than at the feet.
  const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(
      Place(2).FortressableUnit()->transform().position() + platform::Vector3(0, 0.8f, 0));
  ASSERT_EQ(driver->Run("press " + std::to_string(screen.x) + " " + std::to_string(screen.y))["ok"], true);
  battle.Step(0.2);
  Unit* held = Place(2).FortressableUnit()->Unit();
  // The pointer has not moved since the press, so the unit's drag target must still be the point
  // of its own place.
  EXPECT_LT(glm::distance(held->DragPosition(), Place(2).Point()), 1e-4f)
      << "the last drag's place (freed by the merge) must not steer this one";
  // A target left unset would pull the unit to the world origin, so its actual position is checked
  // as well as its target.
  EXPECT_GT(glm::distance(held->transform().position(), platform::Vector3(0.0f)), 1.0f) << "not glided to the origin";
  driver->Run("release");
}

TEST_F(MergeState, AHeldUnitMarksEveryFreePlaceUntilItIsLetGo) {
  auto& marker = battle.Get<PlaceRenderer>("LevelsParent/Level01/Player/PlaceMarker");
  EXPECT_EQ(marker.FreePlaceMarks(), 0u);
  const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(
      Place(1).FortressableUnit()->transform().position() + platform::Vector3(0, 0.8f, 0));
  ASSERT_EQ(driver->Run("press " + std::to_string(screen.x) + " " + std::to_string(screen.y))["ok"], true);
  battle.Step(0.2);
  // Of six places three are filled, and the held unit's own place 1 does not count as free: 6 - 3
  // = 3.
  EXPECT_EQ(marker.FreePlaceMarks(), 3u) << "places 4 to 6 are free";
  driver->Run("release");
  battle.Step(0.1);
  EXPECT_EQ(marker.FreePlaceMarks(), 0u);
}

}  // namespace
