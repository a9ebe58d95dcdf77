#pragma once
#include "platform/core/Behaviour.h"

namespace platform {

template <class T> class Reflect;

// Fades and locks a whole branch of the interface: its alpha multiplies every element below
// it, and it can make them ignore the pointer or stop buttons from reacting.
class CanvasGroup : public Behaviour {
 public:
  static void Describe(Reflect<CanvasGroup>& r);

  float alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  bool interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }

  // Whether every enabled group above (and on) an object lets it be used.
  static bool AllowsInteraction(const GameObject& object);

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

}  // namespace platform
