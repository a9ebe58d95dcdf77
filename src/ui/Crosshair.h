#pragma once
#include "control/IAimDisplays.h"
#include "ui/UIPanel.h"

namespace fortfire {

// The aiming mark in the middle of the screen while the player aims at a boss.
class Crosshair : public UIPanel, public ICrosshair {
 public:
  static void Describe(platform::Reflect<Crosshair>& r);

  bool TryShow(bool animation) override { return UIPanel::TryShow(animation); }
  bool TryHide(bool animation) override { return UIPanel::TryHide(animation); }
};

}  // namespace fortfire
