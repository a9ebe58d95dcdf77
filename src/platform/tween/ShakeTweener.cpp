/*
 * Turns a duration and a few settings into a list of offsets, then plays the list back by linear
 * interpolation. The two factories only store a key-making function, so nothing random is drawn
 * until the tween starts. Startup lets the caller capture its origin, then builds the keys. Render
 * has to come after it, since it needs at least two keys.
 */
#include "platform/tween/ShakeTweener.h"

#include <cmath>

#include "platform/random/Random.h"

namespace platform {

std::shared_ptr<ShakeTweener> ShakeTweener::Shake(float duration, const ShakeSettings& settings,
                                                  Begin begin, Apply apply) {
  auto tween = std::make_shared<ShakeTweener>(duration, std::move(begin), std::move(apply));
  tween->_makeKeys = [settings] {
    // One key offset per oscillation over the whole shake, however long it lasts.
    const int segments = std::max(2, settings.vibrato + 1);
    // The engine's seeded random keeps shakes the same run after run.
    Random& random = Random::Shared();
    // Half the radius of the random ball around the reversed direction: 90 degrees gives a radius
    // of 2 * sin(45) = 1.41, and 0 gives a plain flip.
    const float turn = std::sin(glm::radians(std::clamp(settings.randomness, 0.0f, 180.0f)) / 2);
    std::vector<Vector3> keys{Vector3(0)};
    Vector3 direction = random.OnUnitSphere();
    for (int i = 1; i < segments; ++i) {
      const float fade = settings.fadeOut ? 1.0f - static_cast<float>(i - 1) / segments : 1.0f;
      keys.push_back(direction * settings.strength * fade);
      Vector3 next = -direction + random.InsideUnitSphere() * (2 * turn);
      // A near-zero vector has no usable direction to normalise, so the exact reverse is taken.
      direction = glm::length(next) > 1e-4f ? glm::normalize(next) : -direction;
    }
    keys.push_back(Vector3(0));
    return keys;
  };
  return tween;
}

std::shared_ptr<ShakeTweener> ShakeTweener::Punch(float duration, const PunchSettings& settings,
                                                  Begin begin, Apply apply) {
  auto tween = std::make_shared<ShakeTweener>(duration, std::move(begin), std::move(apply));
  tween->_makeKeys = [settings] {
    const int swings = std::max(2, settings.vibrato);
    std::vector<Vector3> keys{Vector3(0)};
    for (int i = 1; i < swings; ++i) {
      // With 10 swings the nine inner keys fade 1, 0.9, down to 0.2; odd ones go forward, even
      // ones back.
      const float fade = 1.0f - static_cast<float>(i - 1) / swings;
      const float side = (i % 2 == 1) ? 1.0f : -std::clamp(settings.elasticity, 0.0f, 1.0f);
      keys.push_back(settings.punch * (fade * side));
    }
    keys.push_back(Vector3(0));
    return keys;
  };
  return tween;
}

void ShakeTweener::Startup() {
  if (_begin) _begin();
  _keys = _makeKeys ? _makeKeys() : std::vector<Vector3>{Vector3(0), Vector3(0)};
}

void ShakeTweener::Render(float easedTime, int, bool) {
  const float fraction = _duration > 0 ? std::clamp(easedTime / _duration, 0.0f, 1.0f) : 1.0f;
  const float position = fraction * static_cast<float>(_keys.size() - 1);
  // The cap keeps index + 1 in range at the very end: with 12 keys, fraction 1 gives position 11,
  // index 10 and local 1.
  const size_t index = std::min(static_cast<size_t>(position), _keys.size() - 2);
  const float local = position - static_cast<float>(index);
  _apply(glm::mix(_keys[index], _keys[index + 1], local));
}

}  // namespace platform
