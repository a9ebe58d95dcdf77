/*
 * Checks how a level's time of day reaches the sun, the sky, the fog, the ambient light and the
 * lamps. Load writes a level and two time-of-day assets, patches a sun into the main scene, loads
 * it and returns the level's object. The tests then compare the global render settings, the sun's
 * intensity, the lamps' active flag and the log with the values in those assets.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "effects/Sun.h"
#include "game/Level.h"
#include "game/LevelsManager.h"
#include "platform/app/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "support/ShellScene.h"

using namespace fortfire;

namespace {

// One level with the given time of day and lamps; the main scene gets a sun to light.
class LevelTimeOfDay : public ::testing::Test {
 protected:
  platform::GameObject& Load(const std::string& timeOfDay, const std::string& lamps) {
    fortfire::testing::WriteShellAssets(world, 2, 1);
    world.WriteAsset("materials/Sky.json",
                     R"({"_topColor": "#101030", "_color": "#202040", "_bottomColor": "#000000"})");
    world.WriteAsset(
        "TimesOfDay/Night.json",
        R"({"_type": "Night", "_lightIntencity": 0.2, "_skyboxMaterial": "materials/Sky", "_fogColor": "#112233", "_ambientLight": "#182030"})");
    // Unlike Night, Day gives no ambient light, which lets a test check that the scene's own is
    // kept.
    world.WriteAsset(
        "TimesOfDay/Day.json",
        R"({"_type": "Day", "_lightIntencity": 1.3, "_skyboxMaterial": "materials/Sky", "_fogColor": "#ddeeff"})");
    // An empty timeOfDay leaves the whole _timeOfDayData key out, rather than writing an empty
    // path.
    std::string level = R"({"name": "Level1", "components": [{"type": "Level")" +
                        (timeOfDay.empty() ? "" : ", \"_timeOfDayData\": \"TimesOfDay/" + timeOfDay + "\"") +
                        "}], \"children\": [" + lamps + "]}";
    world.WriteAsset("levels/Level1.json", level);
    // Edits the scene that WriteShellAssets has just written, so this has to come after that call
    // and before the scene is loaded.
    auto main = nlohmann::json::parse(ReadAsset("scenes/Main.json"));
    // The light starts at 0.9, which differs from Night's 0.2 and Day's 1.3, so a test can tell
    // whether the level changed it.
    main["children"].push_back({{"name", "Sun"},
                                {"components", {{{"type", "Light"}, {"_intensity", 0.9}}, {{"type", "Sun"}}}}});
    // Adding the object is not enough: the installer also needs a reference to it by name.
    for (auto& c : main["children"][0]["components"])
      if (c["type"] == "EffectsInstaller") c["_sun"] = {{"ref", "Sun"}};
    world.WriteAsset("scenes/Main.json", main.dump());
    auto& e = world.engine();
    e.SetSceneList({"scenes/Startup", "scenes/Main"});
    e.LoadProjectContext("ProjectContext");
    e.LoadSceneNow(1);
    world.Step(0.05);
    return LevelsManager::Instance()->CurrentLevel()->gameObject();
  }
  // A file that cannot be opened gives an empty string, on which the JSON parser in Load throws.
  std::string ReadAsset(const std::string& path) {
    std::ifstream in(world.assetsDir() / path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  float SunIntensity() {
    return world.engine().ActiveScene().Find("Sun")->GetComponent<Sun>()->Intencity();
  }
  fortfire::testing::World world{"temp"};
};

const char* kLamps = R"({"name": "Lamps", "components": [{"type": "NightLights"}], "children": [{"name": "Lamp"}]})";
// The same lamps, but inactive from the start.
const char* kLampsOff = R"({"name": "Lamps", "active": false, "components": [{"type": "NightLights"}]})";

TEST_F(LevelTimeOfDay, NightSwitchesTheLampsOnAndSetsLightSkyAndFog) {
  // The capture has to exist before Load, since the message would be logged during loading.
  platform::LogCapture log;
  auto& level = Load("Night", kLamps);
  EXPECT_TRUE(level.transform().Find("Lamps")->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(SunIntensity(), 0.2f);
  ASSERT_NE(platform::RenderSettings::skybox(), nullptr);
  EXPECT_EQ(platform::RenderSettings::skybox()->assetPath(), "materials/Sky");
  // The last two digits of the fog colour #112233 are blue: 0x33 is 51, and 51 / 255 = 0.2.
  EXPECT_NEAR(platform::RenderSettings::fogColor().b, 0x33 / 255.0f, 1e-4f);
  EXPECT_NEAR(platform::RenderSettings::ambientLight().b, 0x30 / 255.0f, 1e-4f) << "the night dims the ambient light";
  EXPECT_FALSE(log.Contains("Light lights is not found"));
}

TEST_F(LevelTimeOfDay, DaySwitchesTheSameLampsOff) {
  // Read before Load, as the render settings are global and loading may change them.
  const platform::Color sceneAmbient = platform::RenderSettings::ambientLight();
  auto& level = Load("Day", kLamps);
  // The lamps start active, so finding them off shows that the day switched them.
  EXPECT_FALSE(level.transform().Find("Lamps")->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(SunIntensity(), 1.3f);
  EXPECT_NEAR(platform::RenderSettings::ambientLight().g, sceneAmbient.g, 1e-4f)
      << "no ambient given: the scene's stays";
}

TEST_F(LevelTimeOfDay, LampsThatStartOffAreNotFound) {
  platform::LogCapture log;
  auto& level = Load("Night", kLampsOff);
  // Lamps that start inactive are missed by the search, so even the night leaves them off and logs
  // the message.
  EXPECT_FALSE(level.transform().Find("Lamps")->gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("Light lights is not found"));
}

TEST_F(LevelTimeOfDay, ALevelWithoutDataChangesNothingAndSaysNothing) {
  platform::LogCapture log;
  Load("", kLamps);
  // The sun keeps the 0.9 from the scene, and no message about lamps appears although the level
  // has some.
  EXPECT_FLOAT_EQ(SunIntensity(), 0.9f);
  EXPECT_FALSE(log.Contains("Light lights is not found"));
}

}  // namespace
