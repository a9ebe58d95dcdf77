#pragma once
#include <functional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

namespace platform {

// Shakes and punches: an offset that jumps between evenly spaced key offsets and comes back to
// zero at the end. The caller turns the offset into a position, rotation or scale.
class ShakeTweener : public Tween {
 public:
  using Apply = std::function<void(const Vector3& offset)>;
  using Begin = std::function<void()>;  // capture the origin the offset is added to

  struct ShakeSettings {
    Vector3 strength{1, 1, 1};
    int vibrato = 10;         // oscillations over the duration
    float randomness = 90;    // degrees a new direction may turn away from the reverse of the last
    bool fadeOut = true;
  };
  struct PunchSettings {
    Vector3 punch{1, 1, 1};
    int vibrato = 10;         // swings over the duration
    float elasticity = 1;     // 0: only forward swings; 1: back swings as far as forward ones
  };

  static std::shared_ptr<ShakeTweener> Shake(float duration, const ShakeSettings& settings, Begin begin,
                                             Apply apply);
  static std::shared_ptr<ShakeTweener> Punch(float duration, const PunchSettings& settings, Begin begin,
                                             Apply apply);

  ShakeTweener(float duration, Begin begin, Apply apply)
      : _duration(std::max(0.0f, duration)), _begin(std::move(begin)), _apply(std::move(apply)) {}
  float LoopDuration() const override { return _duration; }
  const std::vector<Vector3>& Keys() const { return _keys; }

 protected:
  void Startup() override;
  void Render(float easedTime, int increments, bool jump) override;

 private:
  std::function<std::vector<Vector3>()> _makeKeys;
  float _duration;
  Begin _begin;
  Apply _apply;
  std::vector<Vector3> _keys;  // from the first to the last, both zero
};

}  // namespace platform
