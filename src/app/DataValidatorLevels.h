#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/data/DataError.h"

namespace platform {
class GameObject;
class TemplateLibrary;
}  // namespace platform

namespace fortfire {

// The rules of the data check that span a level list and the levels it names: what a list must
// hold, what each kind of level must hold, that the player's shots can reach the enemy, and that
// the level order plays every level. Levels are looked at while the check has them built.
class LevelRules {
 public:
  explicit LevelRules(platform::TemplateLibrary& templates) : _templates(templates) {}

  // Sees every template as the check builds it; remembers the levels and the level lists.
  void Inspect(const std::string& path, platform::GameObject& root);
  // The problems of the lists and levels seen.
  std::vector<platform::DataError> Problems() const;

 private:
  struct LevelFacts {
    std::string type;  // the Level's type by name
    bool hasBonusLevel = false;
    std::vector<platform::DataError> problems;  // of the level on its own
  };
  struct LevelList {
    std::string file;
    std::string path;  // of the LevelsManager component
    std::vector<std::string> levels;
    std::vector<std::string> bonusLevels;
  };

  void InspectLevel(const std::string& path, platform::GameObject& root);

  platform::TemplateLibrary& _templates;
  std::map<std::string, LevelFacts> _levels;
  std::vector<LevelList> _lists;
};

}  // namespace fortfire
