/*
 * Plays cutscenes in a small scene and checks that everything they take over is given back.
 * Starting one hands the main camera and the listener from the battle rig to the watching camera,
 * hides the interface panels and shows the two frames. The end, by timer or by an early stop,
 * reverses this and runs the completion callback once. The fixture writes the scene, loads it and
 * counts completions, and the tests step time past each duration to see both sides of the change.
 */
#include <gtest/gtest.h>

#include "camera/CameraController.h"
#include "camera/Cutscene.h"
#include "camera/CutsceneCamera.h"
#include "ui/CutsceneFrames.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/data/Reflect.h"
#include "platform/di/Installer.h"
#include "platform/render/Camera.h"
#include "support/World.h"
#include "ui/UIPanel.h"

using namespace fortfire;

namespace {

// Puts the scene's frames and cutscene into the container, alongside the bindings of the cameras
// installer on the same object.
class CutsceneTestInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<CutsceneTestInstaller>& r) {
    r.Field("_frames", &CutsceneTestInstaller::_frames);
    r.Field("_cutscene", &CutsceneTestInstaller::_cutscene);
  }
  void InstallBindings(platform::Container& container) override {
    container.BindInstance<CutsceneFrames>(_frames.Get());
    container.BindInstance<Cutscene>(_cutscene.Get());
  }

 private:
  platform::Ref<CutsceneFrames> _frames;
  platform::Ref<Cutscene> _cutscene;
};
PLATFORM_COMPONENT(CutsceneTestInstaller);

// The content reference is built from a fixed "UI/" prefix and the name, so a panel must sit
// directly under the UI object. The flag sets whether its content begins active, which is the
// state a cutscene has to bring back.
std::string Panel(const char* name, bool shown) {
  return std::string(R"({ "name": ")") + name + R"(", "components": [ { "type": "UIPanel", "_content": { "ref": "UI/)" +
         name + R"(/Content" } } ], "children": [ { "name": "Content", "active": )" + (shown ? "true" : "false") +
         " } ] }";
}

// The battle rig and a cutscene camera authored switched off and marked main by mistake.
class CutsceneTest : public ::testing::Test {
 protected:
  // The scene file must be written before it is loaded by name. Level begins shown and Settings
  // hidden, though both are listed for hiding, so a restore that simply showed every listed panel
  // would be caught.
  CutsceneTest() {
    world.WriteAsset("scenes/Cutscene.json", R"({ "name": "Cutscene", "children": [
      { "name": "Installers", "components": [
        { "type": "CamerasInstaller", "_cameraController": { "ref": "Rig" }, "_battleCamera": { "ref": "Rig" }, "_cutsceneCamera": { "ref": "Watcher" } },
        { "type": "CutsceneTestInstaller", "_frames": { "ref": "UI/Frames" }, "_cutscene": { "ref": "Cutscene" } } ] },
      { "name": "Rig", "components": [ { "type": "CameraController" }, { "type": "BattleCamera" } ],
        "children": [ { "name": "Camera", "components": [ { "type": "Camera", "_isMain": true }, { "type": "AudioListener" } ] } ] },
      { "name": "Watcher", "position": [10, 5, 0], "components": [ { "type": "CutsceneCamera",
          "_properties": { "_rotationSpeed": 2 } } ],
        "children": [ { "name": "Camera", "active": false, "components": [ { "type": "Camera", "_isMain": true } ] } ] },
      { "name": "Helicopter", "position": [0, 5, 30] },
      { "name": "Cutscene", "components": [ { "type": "Cutscene",
          "_hidingPanels": [ { "ref": "UI/Level" }, { "ref": "UI/Settings" } ] } ] },
      { "name": "UI", "children": [ )" + Panel("Level", true) +
                                                 ", " + Panel("Settings", false) + ", " + Panel("Up", false) + ", " +
                                                 Panel("Down", false) + R"(,
        { "name": "Frames", "components": [ { "type": "CutsceneFrames", "_upFrame": { "ref": "UI/Up" },
            "_downFrame": { "ref": "UI/Down" } } ] } ] } ] })");
    world.engine().LoadSceneFromTemplate("scenes/Cutscene");
    world.engine().StepFrames(1);
  }
  // The path must name an object in the active scene that carries the component, because the
  // result is dereferenced directly.
  template <class T> T& Get(const char* path) { return *world.engine().ActiveScene().Find(path)->GetComponent<T>(); }
  bool Shows(const char* path) { return Get<UIPanel>(path).IsShowing(); }
  // The callback adds to one counter for the whole test, so later checks expect running totals.
  void Start(float duration) {
    Get<Cutscene>("Cutscene").StartScene(&world.engine().ActiveScene().Find("Helicopter")->transform(), duration,
                                         [this] { ++completions; });
  }

  fortfire::testing::World world{"temp"};
  int completions = 0;
};

TEST_F(CutsceneTest, SwapsTheCamerasTidiesTheInterfaceAwayAndPutsItBackAsItWas) {
  auto& battle = Get<CameraController>("Rig");
  auto& watcher = Get<CutsceneCamera>("Watcher");
  ASSERT_NE(watcher.Camera(), nullptr) << "a cutscene camera authored inactive must still be found";
  EXPECT_EQ(platform::Camera::main(), battle.Camera());
  EXPECT_FALSE(watcher.IsActive());

  // The camera checks follow with no step between, so the swap must happen inside the call. The
  // panels are read only after half a second.
  Start(2);
  auto& cutscene = Get<Cutscene>("Cutscene");
  EXPECT_TRUE(cutscene.IsShowing());
  EXPECT_TRUE(watcher.IsActive());
  EXPECT_FALSE(battle.IsActive());
  EXPECT_TRUE(battle.gameObject().activeInHierarchy()) << "the rig itself stays on, with its routines";
  EXPECT_EQ(platform::Camera::main(), watcher.Camera()) << "while it plays, the scene's camera is the main one";
  ASSERT_NE(platform::AudioListener::Active(), nullptr);
  EXPECT_EQ(&platform::AudioListener::Active()->gameObject(), &watcher.Camera()->gameObject())
      << "the game is heard from the scene's camera, not from the world origin";
  world.Step(0.5);
  EXPECT_FALSE(Shows("UI/Level"));
  EXPECT_TRUE(Shows("UI/Up"));
  EXPECT_TRUE(Shows("UI/Down"));
  // The watcher at (10, 5, 0) sees the helicopter at (0, 5, 30) along (-10, 0, 30). The dot
  // product with its forward grows towards 1 as it turns that way.
  float before = glm::dot(watcher.transform().forward(), glm::normalize(glm::vec3(-10, 0, 30)));
  world.Step(1.0);
  EXPECT_GT(glm::dot(watcher.transform().forward(), glm::normalize(glm::vec3(-10, 0, 30))), before)
      << "the cutscene camera turns toward the watched object";

  // This brings the total to 2.5 seconds, past the duration of 2.
  world.Step(1.0);
  EXPECT_FALSE(cutscene.IsShowing());
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(watcher.IsActive());
  EXPECT_TRUE(battle.IsActive());
  EXPECT_EQ(platform::Camera::main(), battle.Camera()) << "the battle camera is the main one again";
  ASSERT_NE(platform::AudioListener::Active(), nullptr);
  EXPECT_EQ(&platform::AudioListener::Active()->gameObject(), &battle.Camera()->gameObject());
  // The cameras are already back, but the panels get another half second before they are read.
  world.Step(0.5);
  EXPECT_TRUE(Shows("UI/Level"));
  EXPECT_FALSE(Shows("UI/Settings")) << "hidden before the cutscene, hidden after it";
  EXPECT_FALSE(Shows("UI/Up"));
}

TEST_F(CutsceneTest, EachCutsceneCompletesOnceHoweverItEnds) {
  auto& cutscene = Get<Cutscene>("Cutscene");
  cutscene.StopScene();  // nothing showing: nothing happens
  EXPECT_EQ(completions, 0);

  Start(1);
  int second = 0;
  // The refused call must leave nothing behind: its callback never runs, and it does not replace
  // the first one's.
  cutscene.StartScene(nullptr, 5, [&] { ++second; });  // ignored while showing
  world.Step(0.3);
  // Stopping at 0.3 of 1 second runs the callback at once, ahead of the timer.
  cutscene.StopScene();
  EXPECT_EQ(completions, 1);
  world.Step(2.0);  // the first one's timer would have fired by now
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(cutscene.IsShowing());

  // A callback may start the next cutscene: it runs with the first one already over.
  cutscene.StartScene(nullptr, 0.5f, [&] { Start(0.5f); });
  // The first scene ends at 0.5 and its callback starts another. Had the first still counted as
  // showing, that start would have been ignored as above, and nothing would be showing now.
  world.Step(0.6);
  EXPECT_TRUE(cutscene.IsShowing());
  world.Step(0.6);
  // One completion came from the stopped scene and one from the chained scene. The scene between
  // them had its own callback and did not count.
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(cutscene.IsShowing());

  // No callback at all still ends the scene and restores the interface.
  cutscene.StartScene(nullptr, 0.5f, nullptr);
  // Half a second for the scene and half for the panels to return.
  world.Step(1.0);
  EXPECT_FALSE(cutscene.IsShowing());
  EXPECT_TRUE(Shows("UI/Level"));
}

}  // namespace
