#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class UIPanel;

// The two letterbox bars of a cutscene.
class CutsceneFrames : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<CutsceneFrames>& r);

  // Slides the upper bar in, then the lower one (or out, likewise).
  void Show();
  void Hide();

  UIPanel* UpFrame() const { return _upFrame.Get(); }
  UIPanel* DownFrame() const { return _downFrame.Get(); }

 private:
  platform::Ref<UIPanel> _upFrame;
  platform::Ref<UIPanel> _downFrame;
};

}  // namespace fortfire
