/*
 * Reads the scene list from the designer data folder and turns bad content into a DataError that
 * names the file and the place in it.
 */
#include "app/GameConfig.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"
#include "platform/data/JsonText.h"

namespace fortfire {

std::vector<std::string> GameConfig::LoadSceneList(const std::string& assetsDir) {
  const std::string file = assetsDir + "/" + SCENES_FILE;
  std::ifstream in(file);
  if (!in) throw platform::DataError(file, "", "the scene list does not exist");
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = platform::ParseJson(text.str(), file);
  // The order of the tests matters: each one relies on those before it, since a const JSON object
  // must not be indexed by a key it lacks.
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty())
    throw platform::DataError(file, "/scenes", "expected a non-empty list of scene template paths");
  std::vector<std::string> scenes;
  for (size_t i = 0; i < doc["scenes"].size(); ++i) {
    // The position goes into the error path, so a number as the second entry is reported at
    // /scenes/1.
    if (!doc["scenes"][i].is_string())
      throw platform::DataError(file, "/scenes/" + std::to_string(i), "expected a scene template path");
    scenes.push_back(doc["scenes"][i].get<std::string>());
  }
  return scenes;
}

}  // namespace fortfire
