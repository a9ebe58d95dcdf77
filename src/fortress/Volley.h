#pragma once

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class ProjectileData;

// What one weapon fires in one attack: the i-th volley of a unit kind belongs to its i-th
// weapon. The shots are spread evenly over the duration.
class Volley {
 public:
  static void Describe(platform::Reflect<Volley>& r);

  const ProjectileData* Projectile() const { return _projectile; }
  int ShootsCount() const { return _shootsCount; }
  float Duration() const { return _duration; }
  // Seconds between two shots.
  float Interval() const { return _shootsCount > 0 ? _duration / static_cast<float>(_shootsCount) : 0.0f; }

 private:
  ProjectileData* _projectile = nullptr;
  int _shootsCount = 1;
  float _duration = 0.0f;
};

}  // namespace fortfire
