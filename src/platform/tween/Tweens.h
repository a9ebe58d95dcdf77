#pragma once
#include <memory>

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweener.h"

namespace platform {

// Making tweens. Every tween made here is stepped by the running engine's tween runner until
// it completes, is killed, or loses its target.
class Tweens {
 public:
  template <class T>
  static std::shared_ptr<Tweener<T>> To(typename Tweener<T>::Getter getter,
                                        typename Tweener<T>::Setter setter, T end, float duration) {
    auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    TweenRunner::Current().Add(tween);
    return tween;
  }
  // Same, bound to a target's life.
  template <class T>
  static std::shared_ptr<Tweener<T>> To(const Object& target, typename Tweener<T>::Getter getter,
                                        typename Tweener<T>::Setter setter, T end, float duration) {
    auto tween = To<T>(std::move(getter), std::move(setter), end, duration);
    tween->SetTarget(target);
    return tween;
  }
  static SequencePtr MakeSequence() {
    auto sequence = std::make_shared<Sequence>();
    TweenRunner::Current().Add(sequence);
    return sequence;
  }
  static SequencePtr MakeSequence(const Object& target) {
    auto sequence = MakeSequence();
    sequence->SetTarget(target);
    return sequence;
  }
  static void Start(const TweenPtr& tween) { TweenRunner::Current().Add(tween); }
  static int Kill(const Object& target, bool complete = false) {
    return TweenRunner::Current().Kill(target, complete);
  }
  static size_t ActiveCount() { return TweenRunner::Current().ActiveCount(); }
};

}  // namespace platform
