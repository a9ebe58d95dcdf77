/*
 * Generates the JSON assets with which a test world can run the game shell. WriteShellAssets
 * writes the level templates first and collects their paths, builds the main scene around those
 * two lists, hands it to AddEconomy, and then writes it out together with the start-up scene, the
 * configuration and the project context. All of it goes through World::WriteAsset and lands in
 * whichever folder the world uses, so the world must have its own, such as one constructed with
 * "temp"; otherwise the project's real assets would be overwritten.
 */
#include "support/ShellScene.h"

#include "support/EconomyScene.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fortfire::testing {

using nlohmann::json;

void WriteShellAssets(World& world, int levels, int bonusLevels, int bossEvery) {
  // Both are made arrays explicitly because a default json value is null: with a count of 0
  // nothing is pushed, and the scene still gets an empty list instead of null.
  json ordinary = json::array(), bonus = json::array();
  for (int i = 1; i <= levels; ++i) {
    // Checking bossEvery first keeps its default of 0 away from the modulo. With levels = 7 and
    // bossEvery = 3, levels 3 and 6 are boss fights.
    const bool boss = bossEvery > 0 && i % bossEvery == 0;
    // The file name has the .json extension, while the entry pushed below leaves it out.
    // _hasBonusLevel depends on the number alone: levels 2 and 4 have it, 1 and 3 do not, whatever
    // bonusLevels is.
    world.WriteAsset("levels/Level" + std::to_string(i) + ".json",
                     json{{"name", "Level" + std::to_string(i)},
                          {"components",
                           {{{"type", "Level"}, {"_type", boss ? "BossFight" : "Default"}, {"_difficulty", "Medium"},
                             {"_hasBonusLevel", i % 2 == 0}}}}}
                         .dump());
    ordinary.push_back("levels/Level" + std::to_string(i));
  }
  for (int i = 1; i <= bonusLevels; ++i) {
    world.WriteAsset("levels/Bonus" + std::to_string(i) + ".json",
                     json{{"name", "Bonus" + std::to_string(i)},
                          {"components", {{{"type", "Level"}, {"_type", "BonusBossFight"}}}}}
                         .dump());
    bonus.push_back("levels/Bonus" + std::to_string(i));
  }
  // Gives [{"name": "Content"}], a list with one child, copied under both buttons and the level
  // text. Their _content references end in this name, so the two must change together.
  json panel = [] {
    return json::array({{{"name", "Content"}}});
  }();
  // In these braces a list made up only of pairs that start with a string becomes an object, and
  // other lists become arrays; a lost or added pair of braces therefore changes the JSON without a
  // compile error. References are paths of object names below the root, so "Game/Input" is the
  // child Input of Game, and renaming or moving an object means changing each reference to it.
  // CameraRig is referenced by several fields because it carries three components.
  json main = {
      {"name", "Main"},
      {"children",
       {{{"name", "Installers"},
         {"components",
          {{{"type", "ServicesInstaller"},
            {"_inputHandler", {{"ref", "Game/Input"}}},
            {"_gameStateController", {{"ref", "Game/GameState"}}},
            {"_levelsManager", {{"ref", "Game/Levels"}}},
            {"_cutscene", {{"ref", "Cutscene"}}},
            {"_trajectoryHelper", {{"ref", "Game/AimingAid"}}}},
           {{"type", "UIInstaller"},
            {"_startGameButton", {{"ref", "Canvas/StartButton"}}},
            {"_levelsDisplay", {{"ref", "Canvas/LevelText"}}},
            {"_restartButton", {{"ref", "Canvas/RestartButton"}}},
            {"_uiFade", {{"ref", "Canvas/Fade"}}},
            {"_canvas", {{"ref", "Canvas"}}},
            {"_healthBarsHolder", {{"ref", "Canvas/HealthBars"}}},
            {"_cutsceneFrames", {{"ref", "Canvas/CutsceneFrames"}}}},
           {{"type", "CamerasInstaller"},
            {"_cameraController", {{"ref", "CameraRig"}}},
            {"_battleCamera", {{"ref", "CameraRig"}}},
            {"_cutsceneCamera", {{"ref", "CutsceneCamera"}}}},
           {{"type", "EffectsInstaller"},
            {"_sun", {{"ref", "Effects/Sun"}}},
            {"_cameraShake", {{"ref", "CameraRig"}}}}}}},
        {{"name", "CameraRig"},
         {"components",
          {{{"type", "CameraController"}},
           {{"type", "BattleCamera"}},
           {{"type", "CameraShake"}, {"_shakingTransform", {{"ref", "CameraRig/Shake"}}}}}},
         {"children",
          {{{"name", "Shake"},
            {"children", {{{"name", "Camera"}, {"components", {{{"type", "Camera"}, {"_isMain", true}}}}}}}}}}},
        {{"name", "CutsceneCamera"},
         {"components", {{{"type", "CutsceneCamera"}}}},
         {"children", {{{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}}}}},
        {{"name", "Cutscene"}, {"components", {{{"type", "Cutscene"}}}}},
        {{"name", "Effects"}, {"children", {{{"name", "Sun"}, {"components", {{{"type", "Sun"}}}}}}}},
        {{"name", "Game"},
         {"children",
          {{{"name", "Input"}, {"components", {{{"type", "InputHandler"}}}}},
           {{"name", "GameState"}, {"components", {{{"type", "GameStateController"}}}}},
           {{"name", "AimingAid"}, {"components", {{{"type", "TrajectoryHelper"}}, {{"type", "TrajectoryRenderer"}}}}},
           {{"name", "Levels"},
            {"components",
             {{{"type", "LevelsManager"},
               {"_levelsParent", {{"ref", "LevelsParent"}}},
               {"_levels", ordinary},
               {"_bonusLevels", bonus},
               {"_restartDelay", 0.5},
               {"_fading", false},
               {"_defaultLevelFov", 60},
               {"_bossLevelFov", 40}}}}}}}},
        {{"name", "LevelsParent"}},
        {{"name", "Canvas"},
         {"components", {{{"type", "Canvas"}}}},
         {"children",
          {{{"name", "StartButton"},
            {"components", {{{"type", "StartGameButton"}, {"_content", {{"ref", "Canvas/StartButton/Content"}}}}}},
            {"children", panel}},
           {{"name", "RestartButton"},
            {"components", {{{"type", "RestartButton"}, {"_content", {{"ref", "Canvas/RestartButton/Content"}}}}}},
            {"children", panel}},
           {{"name", "LevelText"},
            {"components", {{{"type", "LevelsDisplay"}, {"_content", {{"ref", "Canvas/LevelText/Content"}}}}}},
            {"children", panel}},
           {{"name", "HealthBars"}, {"components", {{{"type", "HealthBarsHolder"}}}}},
           {{"name", "CutsceneFrames"}, {"components", {{{"type", "CutsceneFrames"}}}}},
           {{"name", "Fade"}, {"components", {{{"type", "UIFade"}}}}}}}}}}};
  // Has to come before the dump: whatever is added to main afterwards would not reach the file.
  AddEconomy(world, main);
  world.WriteAsset("scenes/Main.json", main.dump(2));
  world.WriteAsset("scenes/Startup.json",
                   json{{"name", "Startup"},
                        {"children",
                         {{{"name", "GameRunner"}, {"components", {{{"type", "GameRunner"}}}}},
                          {{"name", "EventSystem"}, {"components", {{{"type", "EventSystemSingleton"}}}}}}}}
                       .dump());
  // Startup is listed ahead of Main, and both paths leave out the extension, like the level lists.
  world.WriteAsset("config/scenes.json", R"({"scenes": ["scenes/Startup", "scenes/Main"]})");
  world.WriteAsset("config/ads.json", R"({"enabled": true, "readyAfterSeconds": 0.0, "adDurationSeconds": 2.0,
      "loadSeconds": 0.0, "interstitialCooldownSeconds": 0.0})");
  // The two references name the children declared further down in the same text, and both audio
  // paths begin with audio/Mixer, the asset copied below.
  world.WriteAsset("ProjectContext.json", R"({"name": "ProjectContext",
      "components": [{"type": "ProjectContextInstaller", "_soundSystem": {"ref": "SoundSystem"},
                      "_objectPool": {"ref": "ObjectPool"}}],
      "children": [{"name": "SoundSystem", "components": [{"type": "SoundSystem", "_masterMixer": "audio/Mixer"},
                       {"type": "SoundPlayer", "_isGlobal": true, "_mixerGroup": "audio/Mixer/Effects"}]},
                   {"name": "ObjectPool", "components": [{"type": "ObjectPool"}]}]})");
  // A world with its own assets folder does not see the project's files, so the real mixer is
  // copied in under the same relative path.
  std::ifstream mixer(World::ProjectAssets() / "audio/Mixer.json");
  std::stringstream text;
  text << mixer.rdbuf();
  world.WriteAsset("audio/Mixer.json", text.str());
}

}  // namespace fortfire::testing
