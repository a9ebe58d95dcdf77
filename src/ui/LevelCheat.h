#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
template <class T> class Reflect;
class Dropdown;
}  // namespace platform

namespace fortfire {

class LevelsManager;

// A designers' tool: pick any level from a drop-down and play it at once.
class LevelCheat : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<LevelCheat>& r);
  void Start() override;
  // Entry i of the list is level i + 1.
  void OnLevelChosen(int index);

 private:
  // Tests build the cheat in code and hand it its drop-down before the first frame.
  friend class LevelCheatTestAccess;
  void SetDropdown(platform::Dropdown* dropdown) { _dropdown.Reset(dropdown); }

  platform::Ref<platform::Dropdown> _dropdown;
  platform::Ref<LevelsManager> _levelsManager;
};

}  // namespace fortfire
