#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/data/Reflect.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"

namespace platform {

struct Particle {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
};

// Billboard particles (muzzle flashes, explosions, smoke, fire). A cycle lasts `_duration`:
// it opens with `_burstCount` particles at once and emits `_rateOverTime` a second while it
// runs; looping systems start the next cycle at its end. Particles leave from the object's
// position within `_spreadAngle` degrees of its forward (180: all round), live in world space
// and fade from the start to the end colour. Simulated on the game clock with or without a
// window, so the game sees the same counts either way.
class ParticleSystem : public Behaviour {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  void OnEnable() override;
  void OnDisable() override;

  // Starts a new cycle (a running one starts over; living particles stay).
  void Play();
  // Ends emission; living particles fade out unless `clear` removes them now.
  void Stop(bool clear = false);
  void Clear() { _particles.clear(); }
  // From Play until Stop, or until a finished cycle's last particle has died.
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _playing && _emitting; }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }
  // Emits `count` particles now, outside any cycle.
  void Emit(int count);

  // One step of `dt` seconds (the render system steps every system each frame).
  void Simulate(float dt);
  // Every system of active objects.
  static void SimulateAll(float dt);

  Color ColorAt(const Particle& p) const;
  float SizeAt(const Particle& p) const;

  float duration() const { return _duration; }
  float startLifetime() const { return _startLifetime; }
  bool looping() const { return _looping; }
  void SetLooping(bool v) { _looping = v; }
  void SetDuration(float v) { _duration = v; }
  void SetBurstCount(int v) { _burstCount = v; }
  void SetRateOverTime(float v) { _rateOverTime = v; }
  void SetStartLifetime(float v) { _startLifetime = v; }
  void SetStartSpeed(float v) { _startSpeed = v; }
  void SetStartSize(float v) { _startSize = v; }
  void SetGravityModifier(float v) { _gravityModifier = v; }
  void SetPlayOnAwake(bool v) { _playOnAwake = v; }
  void SetColors(const Color& start, const Color& end) {
    _startColor = start;
    _endColor = end;
  }

  static void Describe(Reflect<ParticleSystem>& r) {
    r.Field("_duration", &ParticleSystem::_duration);
    r.Field("_looping", &ParticleSystem::_looping);
    r.Field("_playOnAwake", &ParticleSystem::_playOnAwake);
    r.Field("_startLifetime", &ParticleSystem::_startLifetime);
    r.Field("_startSpeed", &ParticleSystem::_startSpeed);
    r.Field("_startSize", &ParticleSystem::_startSize);
    r.Field("_endSizeScale", &ParticleSystem::_endSizeScale);
    r.Field("_startColor", &ParticleSystem::_startColor);
    r.Field("_endColor", &ParticleSystem::_endColor);
    r.Field("_rateOverTime", &ParticleSystem::_rateOverTime);
    r.Field("_burstCount", &ParticleSystem::_burstCount);
    r.Field("_gravityModifier", &ParticleSystem::_gravityModifier);
    r.Field("_spreadAngle", &ParticleSystem::_spreadAngle);
    r.Field("_maxParticles", &ParticleSystem::_maxParticles);
    r.Property("isPlaying", &ParticleSystem::isPlaying);
    r.Property("particleCount", &ParticleSystem::particleCount);
  }

 private:
  Particle Spawn();

  float _duration = 1.0f;
  bool _looping = false;
  bool _playOnAwake = true;
  float _startLifetime = 1.0f;
  float _startSpeed = 5.0f;
  float _startSize = 0.3f;
  float _endSizeScale = 1.0f;
  Color _startColor{1, 1, 1, 1};
  Color _endColor{1, 1, 1, 0};
  float _rateOverTime = 0.0f;
  int _burstCount = 10;
  float _gravityModifier = 0.0f;
  float _spreadAngle = 25.0f;
  int _maxParticles = 1000;

  std::vector<Particle> _particles;
  bool _playing = false;
  bool _emitting = false;
  float _cycleTime = 0.0f;
  float _emitDebt = 0.0f;  // fractional particles owed by the rate
  Random _random;
};

}  // namespace platform
