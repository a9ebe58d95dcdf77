#pragma once
#include "ui/UIPanel.h"

namespace fortfire {

// The aiming mark in the middle of the screen while the player aims at a boss.
class Crosshair : public UIPanel {
 public:
  static void Describe(platform::Reflect<Crosshair>& r);
};

}  // namespace fortfire
