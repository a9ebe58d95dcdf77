// The script driver with the engine's own pointer, UI rects, cameras and renderer.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/data/Reflect.h"
#include "platform/input/Input.h"
#include "platform/routine/Time.h"
#include "platform/window/Screen.h"
#include "support/World.h"

using namespace platform;
using Json = nlohmann::json;

namespace automation_test {

// What a player's pointer did, as game code sees it through Input.
class AutomationPointerProbe : public Behaviour {
 public:
  std::vector<Vector2> presses;
  std::vector<long> pressFrames, releaseFrames;
  // Press and release are tested separately, without an else, so a frame that sees both would
  // record both. Frame numbers let the tests measure how long the pointer was held.
  void Update() override {
    if (Input::WasPressedThisFrame()) {
      presses.push_back(Input::Position());
      pressFrames.push_back(Time::frameCount());
    }
    if (Input::WasReleasedThisFrame()) releaseFrames.push_back(Time::frameCount());
  }
};
// Registers the type so that the scene text in the fixture can ask for it by name.
PLATFORM_COMPONENT(AutomationPointerProbe);

}  // namespace automation_test

using automation_test::AutomationPointerProbe;

// Loads a small scene on a 540 x 960 screen. The canvas keeps a constant pixel size at scale 1, so
// its units are pixels measured from the centre at (270, 480). The main camera stands at the
// origin and looks along positive z, with Tower in front of it and Behind at its back.
class EngineConnectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();  // 540 x 960
    Input::Reset();
    world.WriteAsset("scenes/Field.json", R"({"name": "Field", "children": [
        {"name": "Probe", "components": [{"type": "AutomationPointerProbe"}]},
        {"name": "Canvas", "components": [
            {"type": "Canvas", "_scaleMode": "ConstantPixelSize", "_scaleFactor": 1}],
         "children": [{"name": "StartButton", "components": [
            {"type": "RectTransform", "_anchoredPosition": [50, 100], "_sizeDelta": [120, 60]}]}]},
        {"name": "MainCamera", "components": [{"type": "Camera", "_isMain": true}]},
        {"name": "Tower", "position": [0, 0, 10]},
        {"name": "Behind", "position": [0, 0, -10]}]})");
    world.engine().LoadSceneFromTemplate("scenes/Field");
    probe = world.engine().ActiveScene().Find("Probe")->GetComponent<AutomationPointerProbe>();
  }
  // Input is static state shared by the whole process, so a pointer left down here would leak into
  // the next test.
  void TearDown() override { Input::Reset(); }

  fortfire::testing::World world{"temp"};
  AutomationPointerProbe* probe = nullptr;
};

// The button is offset by (50, 100) from the canvas centre, so its tap lands at (320, 580). Tower
// lies on the camera's axis and projects to the middle of the screen, (270, 480). The probe must
// see the same points that the driver reports.
TEST_F(EngineConnectionsTest, TapsReachTheGameAtTheCentreOfARectAndWhereTheCameraSeesAnObject) {
  ScriptDriver driver(world.engine());
  Json button = driver.Run("tap Canvas/StartButton");
  ASSERT_EQ(button["ok"], true) << button.dump();
  EXPECT_EQ(button["at"], Json::array({270 + 50, 480 + 100}));
  Json tower = driver.Run("tap Tower");
  ASSERT_EQ(tower["ok"], true) << tower.dump();
  EXPECT_EQ(tower["at"], Json::array({270, 480}));

  ASSERT_EQ(probe->presses.size(), 2u);
  EXPECT_EQ(probe->presses[0], Vector2(320, 580));
  EXPECT_EQ(probe->presses[1], Vector2(270, 480));
  ASSERT_EQ(probe->releaseFrames.size(), 2u);
  // Press and release must fall in different frames, or game code that reads the pointer once a
  // frame could miss the hold.
  EXPECT_GE(probe->releaseFrames[0] - probe->pressFrames[0], 1);
  EXPECT_FALSE(Input::IsDown());
}

// A button with a label inside, and a clear sheet that a designer left over half of it.
TEST_F(EngineConnectionsTest, ATapNamesTheElementThatTookIt) {
  world.WriteAsset("scenes/Menu.json", R"({"name": "Menu", "children": [
      {"name": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Tower", "position": [0, 0, 10]},
      {"name": "Canvas", "components": [
          {"type": "Canvas", "_scaleMode": "ConstantPixelSize", "_scaleFactor": 1}],
       "children": [
          {"name": "Play", "components": [
              {"type": "RectTransform", "_anchoredPosition": [0, -200], "_sizeDelta": [200, 80]},
              {"type": "UiImage"}, {"type": "Button"}],
           "children": [{"name": "Label", "components": [
              {"type": "RectTransform", "_sizeDelta": [100, 40]}, {"type": "UiImage"}]}]},
          {"name": "Shop", "components": [
              {"type": "RectTransform", "_anchoredPosition": [0, 200], "_sizeDelta": [200, 80]},
              {"type": "UiImage"}, {"type": "Button"}]},
          {"name": "Sheet", "components": [
              {"type": "RectTransform", "_anchoredPosition": [0, 250], "_sizeDelta": [400, 120]},
              {"type": "UiImage", "_color": [1, 1, 1, 0]}]}]}]})");
  world.engine().LoadSceneFromTemplate("scenes/Menu");
  // Runs one frame so the newly loaded interface has been through an update before it is tapped.
  world.engine().StepFrames(1);
  ScriptDriver driver(world.engine());
  EXPECT_EQ(driver.Run("tap Canvas/Play/Label")["element"], "Canvas/Play");  // the button above the label
  // Shop is 80 high around y 200 and Sheet is 120 high around y 250, so Sheet spans 190 to 310 and
  // covers Shop's centre. It comes later among the children and lies on top, and its zero alpha
  // does not stop it from taking the tap.
  EXPECT_EQ(driver.Run("tap Canvas/Shop")["element"], "Canvas/Sheet");       // covered: the sheet takes it
  // The answer is JSON null. The tap lands at canvas height 0, between Play, which ends at -160,
  // and Sheet, which begins at 190.
  EXPECT_EQ(driver.Run("tap Tower")["element"], nullptr);                    // nothing of the interface there
}

TEST_F(EngineConnectionsTest, ADragMovesThePointerOverTheFramesAndReleasesAtTheEnd) {
  ScriptDriver driver(world.engine());
  ASSERT_EQ(driver.Run("drag Canvas/StartButton Tower 0.25")["ok"], true);
  EXPECT_EQ(Input::Position(), Vector2(270, 480));
  EXPECT_FALSE(Input::IsDown());
  ASSERT_EQ(probe->presses.size(), 1u);
  EXPECT_EQ(probe->presses[0], Vector2(320, 580));
  // 0.25 s are 15 frames of movement, and the release comes one frame after the last of them.
  EXPECT_EQ(probe->releaseFrames[0] - probe->pressFrames[0], 15 + 1);
}

TEST_F(EngineConnectionsTest, ObjectsTheCameraCannotShowCannotBeTapped) {
  ScriptDriver driver(world.engine());
  EXPECT_EQ(driver.Run("tap Behind")["error"], "\"Behind\" is not on screen: it is behind the main camera");
  // The command fails before it sends anything, so the game sees no stray press.
  EXPECT_TRUE(probe->presses.empty());
}

// With no renderer the command must answer with a failed result and a reason, not claim a file
// that was not written.
TEST_F(EngineConnectionsTest, HeadlessScreenshotsSayWhyNothingWasSaved) {
  ScriptDriver driver(world.engine());
  Json shot = driver.Run("screenshot out.png");
  EXPECT_EQ(shot["ok"], false);
  EXPECT_EQ(shot["error"], "cannot save out.png: nothing is drawn in this run (no window or offscreen context)");
}
