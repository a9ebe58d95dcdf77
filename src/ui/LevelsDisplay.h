#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "ui/UIPanel.h"

namespace platform { class Text; }

namespace fortfire {

class LevelsManager;

// Shows the level number (or the bonus label) on screen.
class LevelsDisplay : public UIPanel {
 public:
  static void Describe(platform::Reflect<LevelsDisplay>& r);
  static constexpr const char* LEVEL_NUMBER_PREFIX = "Level ";

  void Start() override;
  // What the display writes into its text.
  const std::string& ShownText() const { return _shownText; }

 private:
  platform::Ref<platform::Text> _levelText;
  std::string _bonusLevelText = "Bonus";
  std::string _shownText;
  platform::Ref<LevelsManager> _levelsManager;
};

}  // namespace fortfire
