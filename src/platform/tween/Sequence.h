#pragma once
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

// Tweens and callbacks placed on one timeline. A sequence plays, loops and eases as a whole;
// the tweens put in it are no longer stepped on their own.
class Sequence : public Tween {
 public:
  // After everything already in the sequence.
  Sequence& Append(const TweenPtr& tween);
  // At the same time as the last appended (or joined) tween.
  Sequence& Join(const TweenPtr& tween);
  // At `at` seconds from the sequence's start.
  Sequence& Insert(float at, const TweenPtr& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float at, Callback callback);

  float LoopDuration() const override { return static_cast<float>(_duration); }
  bool Empty() const { return _items.empty(); }

 protected:
  void Render(float easedTime, int increments, bool jump) override;
  void OnKilled() override;

 private:
  struct Item {
    TweenPtr tween;     // or
    Callback callback;  // at `start`
    double start = 0;
  };
  void Add(Item item);

  std::vector<Item> _items;  // by start time, stable
  double _duration = 0;
  double _lastAppendStart = 0;
  double _previousTime = -1;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace platform
