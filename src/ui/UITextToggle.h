#pragma once
#include <string>

#include "ui/Toggle.h"

namespace platform { class Text; }

namespace fortfire {

// Switches a label between an on and an off text ("ON" / "OFF").
class UITextToggle : public Toggle {
 public:
  static void Describe(platform::Reflect<UITextToggle>& r);
  void Setup(platform::Text* text, std::string activeText, std::string disabledText);

 protected:
  void OnActive() override;
  void OnDisabled() override;

 private:
  platform::Ref<platform::Text> _togglingText;
  std::string _activeText;
  std::string _disabledText;
};

}  // namespace fortfire
