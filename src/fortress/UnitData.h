#pragma once
#include <string>
#include <vector>

#include "fortress/Volley.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Prefab.h"

namespace fortfire {

// A unit kind, identified by its name: places persist it, merging compares it. Files live in
// assets/UnitsData/.
class UnitData : public platform::DataAsset {
 public:
  static void Describe(platform::Reflect<UnitData>& r);
  // Bounds of the tuning: far beyond any kind of the game, they keep a typo from making a
  // battle last minutes or a fortress's level overflow.
  static constexpr int MAX_LEVEL = 1000;
  static constexpr int MAX_VOLLEYS = 16;
  static constexpr int MAX_SHOOTS_COUNT = 100;
  static constexpr float MAX_VOLLEY_DURATION = 60.0f;
  // Refuses a kind that could not be placed, could never die, or whose volleys cannot be fired.
  void OnLoaded() override;

  int Level() const { return _level; }
  const std::string& Name() const { return _name; }
  const platform::Prefab& Template() const { return _template; }
  const std::string& TemplatePath() const { return _templatePath; }
  int MaxHealth() const { return _maxHealth; }
  const std::vector<Volley>& Volleys() const { return _volleys; }

 private:
  int _level = 1;
  std::string _name;
  // Held by path and loaded when the kind loads: data assets name templates by path.
  std::string _templatePath;
  platform::Prefab _template;
  int _maxHealth = 100;
  std::vector<Volley> _volleys;
};

}  // namespace fortfire
