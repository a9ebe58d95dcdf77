#pragma once
#include <string>
#include <vector>

namespace fortfire {

// Where the game's own data lives inside the designer data folder.
struct GameConfig {
  static constexpr const char* SCENES_FILE = "config/scenes.json";
  static constexpr const char* PROJECT_CONTEXT = "ProjectContext";

  // The scene templates by build index, from config/scenes.json. Throws DataError.
  static std::vector<std::string> LoadSceneList(const std::string& assetsDir);
};

}  // namespace fortfire
