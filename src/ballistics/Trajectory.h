#pragma once
#include <vector>

#include "platform/core/Layers.h"
#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace fortfire {

// A sampled ballistic path from a launch point, cut at the first obstacle on the hit layers.
// Built whole and never changed; a new aim makes a new one.
class Trajectory {
 public:
  Trajectory(const platform::Vector3& source, const platform::Vector3& direction, float speed,
             platform::LayerMask hitLayers, int pointsCount, float step);

  const platform::Vector3& Source() const { return _source; }
  const platform::Vector3& Direction() const { return _direction; }
  float Speed() const { return _speed; }
  const std::vector<platform::Vector3>& Points() const { return _points; }
  float Step() const { return _step; }
  // The first obstacle; the empty record (no collider, point at the origin) when none was met.
  const platform::RaycastHit& Hit() const { return _hit; }
  // Degrees between Direction and its horizontal projection.
  float Angle() const;
  int Length() const { return static_cast<int>(_points.size()); }

 private:
  static bool CheckHit(const platform::Vector3& fromPoint, const platform::Vector3& toPoint,
                       platform::RaycastHit& hitInfo, platform::LayerMask layerMask);

  platform::Vector3 _source;
  platform::Vector3 _direction;
  float _speed;
  std::vector<platform::Vector3> _points;
  float _step;
  platform::RaycastHit _hit;
};

}  // namespace fortfire
