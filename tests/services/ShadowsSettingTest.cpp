/*
 * Checks that a stored shadows choice reaches the renderer's process-wide flag, and that clicks
 * change flag and store together. The scene's installer makes the setting while the scene is
 * composed, so a test has to store its choice before loading. A click then runs from the Button
 * through its OnClick entry to a handler on the same object, and the On and Off children show the
 * new state.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/data/Reflect.h"
#include "platform/di/Installer.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "services/ShadowsSetting.h"
#include "ui/ShadowsToggleButton.h"
#include "support/World.h"
#include "ui/ObjectToggle.h"

using namespace fortfire;

namespace {

// Binds the setting as the game's scene services do: made as the scene is composed.
class ShadowsTestInstaller : public platform::MonoInstaller {
 public:
  void InstallBindings(platform::Container& container) override {
    container.BindSingle<ShadowsSetting>();
    // The result is dropped: resolving is done to make the setting now, which passes the stored
    // choice to the renderer.
    container.TryResolve<ShadowsSetting>();
  }
};
// Lets the scene JSON name this installer as a component type.
PLATFORM_COMPONENT(ShadowsTestInstaller);

class ShadowsSettingTest : public ::testing::Test {
 protected:
  void Load() {
    world.WriteAsset("scenes/Settings.json", R"({ "name": "Settings", "children": [
      { "name": "Services", "components": [ { "type": "ShadowsTestInstaller" } ] },
      { "name": "ShadowsButton", "components": [
          { "type": "ObjectToggle", "_activeObject": { "ref": "ShadowsButton/On" },
            "_disabledObject": { "ref": "ShadowsButton/Off" } },
          { "type": "ShadowsToggleButton" },
          { "type": "Button", "_onClick": [ { "_target": { "ref": "ShadowsButton" }, "_handler": "OnClick" } ] } ],
        "children": [ { "name": "On" }, { "name": "Off" } ] } ] })");
    world.engine().LoadSceneFromTemplate("scenes/Settings");
    world.engine().StepFrames(1);
  }
  platform::GameObject& Find(const char* path) { return *world.engine().ActiveScene().Find(path); }
  void Click() { Find("ShadowsButton").GetComponent<platform::Button>()->Click(); }

  fortfire::testing::World world{"temp"};
};

TEST_F(ShadowsSettingTest, TheStoredChoiceReachesTheRendererAndEachClickFlipsAndStoresIt) {
  // The opposite of the stored choice, so the false expected after loading can only come from the
  // setting.
  platform::RenderSettings::SetShadows(true);
  platform::Settings().SetInt(ShadowsSetting::ACTIVE_KEY, 0);
  Load();
  EXPECT_FALSE(platform::RenderSettings::shadows()) << "a stored 'off' applies as the scene is composed";
  EXPECT_TRUE(Find("ShadowsButton/Off").activeSelf());

  Click();
  EXPECT_TRUE(platform::RenderSettings::shadows());
  // The fallback 99 is neither 0 nor 1, so a key that was never written fails the check.
  EXPECT_EQ(platform::Settings().GetInt(ShadowsSetting::ACTIVE_KEY, 99), 1);
  EXPECT_TRUE(Find("ShadowsButton/On").activeSelf());

  Click();
  EXPECT_FALSE(platform::RenderSettings::shadows());
  EXPECT_EQ(platform::Settings().GetInt(ShadowsSetting::ACTIVE_KEY, 99), 0);
  platform::RenderSettings::SetShadows(true);  // the process-wide default for later tests
}

TEST(ShadowsSetting, OnUnlessThePlayerSwitchedItOff) {
  fortfire::testing::World world{"temp"};
  // Made directly, with no container or scene, and with no choice stored by this test.
  ShadowsSetting setting;
  EXPECT_TRUE(setting.Active());
  EXPECT_TRUE(platform::RenderSettings::shadows());
}

}  // namespace
