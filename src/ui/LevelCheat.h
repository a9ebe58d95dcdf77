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
  // Scene set-up from code (tests, tools); set before the first frame.
  void SetDropdownForTest(platform::Dropdown* dropdown) { _dropdown.Reset(dropdown); }

 private:
  platform::Ref<platform::Dropdown> _dropdown;
  platform::Ref<LevelsManager> _levelsManager;
};

}  // namespace fortfire
