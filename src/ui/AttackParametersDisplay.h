#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "control/IAimDisplays.h"
#include "ui/UIPanel.h"

namespace platform { class Text; }

namespace fortfire {

// The angle and power read-outs shown while the player pulls back to aim.
class AttackParametersDisplay : public UIPanel, public IAttackParametersDisplay {
 public:
  static void Describe(platform::Reflect<AttackParametersDisplay>& r);

  bool TryShow(bool animation) override { return UIPanel::TryShow(animation); }
  bool TryHide(bool animation) override { return UIPanel::TryHide(animation); }

  int Angle() const { return _angle; }
  void SetAngle(int value);
  int Power() const { return _power; }
  void SetPower(int value);
  void DisplayParameters(int angle, int power) override;

 private:
  platform::Ref<platform::Text> _angleText;
  platform::Ref<platform::Text> _powerText;
  std::string _anglePostfix = "°";
  std::string _powerPostfix = "%";
  // Values no aim produces, so that the first one always shows.
  int _angle = -90;
  int _power = -1;
};

}  // namespace fortfire
