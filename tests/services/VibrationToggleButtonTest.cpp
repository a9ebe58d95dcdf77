/*
 * Loads a small settings scene and follows a click from the Button through the OnClick handler to
 * the vibration service, its stored setting and the On and Off objects. Load writes the scene,
 * opens it and steps one frame, so a test that needs a certain starting state must store the
 * setting first. The service is created by the scene's container and reached from the tests
 * through Vibration::Instance().
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/data/Reflect.h"
#include "platform/di/Installer.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "services/Vibration.h"
#include "ui/VibrationToggleButton.h"
#include "support/World.h"
#include "ui/ObjectToggle.h"

using namespace fortfire;

namespace {

// Binds the vibration service as the game's scene services do: made on first request.
class VibrationTestInstaller : public platform::MonoInstaller {
 public:
  // A single binding gives the button and the tests the same object, so a change made through
  // Instance() is one the button can see.
  void InstallBindings(platform::Container& container) override { container.BindSingle<Vibration>(); }
};
PLATFORM_COMPONENT(VibrationTestInstaller);

class VibrationToggleButtonTest : public ::testing::Test {
 protected:
  // The argument is pasted in as the button's component list, so it must be complete JSON. The On
  // and Off children are added in each case, whether or not a toggle refers to them.
  void Load(const char* buttonComponents) {
    world.WriteAsset("scenes/Settings.json", std::string(R"({ "name": "Settings", "children": [
      { "name": "Services", "components": [ { "type": "VibrationTestInstaller" } ] },
      { "name": "VibrationButton", "components": )") + buttonComponents + R"(,
        "children": [ { "name": "On" }, { "name": "Off" } ] } ] })");
    world.engine().LoadSceneFromTemplate("scenes/Settings");
    world.engine().StepFrames(1);
  }
  // The result is dereferenced unchecked, so the path must exist in the scene.
  platform::GameObject& Find(const char* path) { return *world.engine().ActiveScene().Find(path); }
  void Click() { Find("VibrationButton").GetComponent<platform::Button>()->Click(); }
  // activeSelf reads the child's own flag, so the answer does not depend on whether the button
  // object is active.
  bool Shows(const char* child) { return Find((std::string("VibrationButton/") + child).c_str()).activeSelf(); }

  fortfire::testing::World world{"temp"};
};

// References are paths from the scene's root, and the button names its handler as text, so
// renaming OnClick means changing this string too.
constexpr const char* kWithToggle = R"([
  { "type": "ObjectToggle", "_activeObject": { "ref": "VibrationButton/On" },
    "_disabledObject": { "ref": "VibrationButton/Off" } },
  { "type": "VibrationToggleButton" },
  { "type": "Button", "_onClick": [ { "_target": { "ref": "VibrationButton" }, "_handler": "OnClick" } ] } ])";

}  // namespace

TEST_F(VibrationToggleButtonTest, ShowsTheStoredStateAndEachClickFlipsAndStoresIt) {
  // On is the default, so starting from a stored 0 shows that the setting is really read.
  platform::Settings().SetInt("VibrationActive", 0);
  Load(kWithToggle);
  // The test constructs no Vibration itself, so a non-null instance shows that the scene asked the
  // container for one.
  ASSERT_NE(Vibration::Instance(), nullptr);
  EXPECT_FALSE(Shows("On"));
  EXPECT_TRUE(Shows("Off"));

  Click();
  EXPECT_TRUE(Vibration::Instance()->Active());
  EXPECT_EQ(platform::Settings().GetInt("VibrationActive", 99), 1);
  EXPECT_TRUE(Shows("On"));
  EXPECT_FALSE(Shows("Off"));

  // The second click returns to the starting state, which proves a flip and not a one-way switch.
  Click();
  EXPECT_EQ(platform::Settings().GetInt("VibrationActive", 99), 0);
  EXPECT_FALSE(Shows("On"));
  EXPECT_TRUE(Shows("Off"));
}

TEST_F(VibrationToggleButtonTest, ReenablingShowsAChangeMadeElsewhere) {
  Load(kWithToggle);
  EXPECT_TRUE(Shows("On"));
  Find("VibrationButton").SetActive(false);
  Vibration::Instance()->SetActive(false);
  // No frame is stepped afterwards, so the display has to be refreshed by the enabling itself.
  Find("VibrationButton").SetActive(true);
  EXPECT_FALSE(Shows("On"));
  EXPECT_TRUE(Shows("Off"));
}

TEST_F(VibrationToggleButtonTest, WithoutAToggleOnItsObjectItStillSwitchesTheService) {
  Load(R"([ { "type": "VibrationToggleButton" },
    { "type": "Button", "_onClick": [ { "_target": { "ref": "VibrationButton" }, "_handler": "OnClick" } ] } ])");
  // The setting starts on by default, so a single click must store 0 even with no toggle to
  // update.
  Click();
  EXPECT_FALSE(Vibration::Instance()->Active());
  EXPECT_EQ(platform::Settings().GetInt("VibrationActive", 99), 0);
}
