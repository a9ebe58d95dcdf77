/*
 * Holds one path over the navigation mesh and an index into its corners. PavePathToPoint lays the
 * path and starts at corner 0, then the walker alternates CurrentPathCorner with
 * TryIncreaseCurrentCornerIndex until that returns false.
 */
#include "bosses/CustomPathAgent.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshSurface.h"

namespace fortfire {

PLATFORM_COMPONENT(CustomPathAgent);

void CustomPathAgent::Describe(platform::Reflect<CustomPathAgent>& r) {
  r.Field("_stopDistance", &CustomPathAgent::_stopDistance);
  r.Property("IsPathLaid", &CustomPathAgent::IsPathLaid);
  r.Property("CurrentCornerIndex", &CustomPathAgent::CurrentCornerIndex);
}

void CustomPathAgent::PavePathToPoint(const platform::Vector3& targetPoint) {
  _path.emplace();
  _currentCornerIndex = 0;
  platform::NavMeshHit hit;
  bool found = platform::NavMesh::SamplePosition(targetPoint, hit, TARGET_SEARCH_RADIUS);
  // The path starts from where the object stands now and ends at the mesh point found near the
  // target, not at the target itself.
  if (found) found = platform::NavMesh::CalculatePath(transform().position(), hit.position, *_path);
  if (!found || _path->status == platform::NavMeshPathStatus::Invalid || _path->corners.empty()) {
    _path.reset();
    platform::Log::Warning("Path is not paved");
  }
}

bool CustomPathAgent::TryIncreaseCurrentCornerIndex() {
  if (!_path) return false;
  // The index stops on the last corner: with three corners it goes 0, 1, 2 and stays, so
  // CurrentPathCorner can index without a range check.
  if (_currentCornerIndex + 1 >= static_cast<int>(_path->corners.size())) return false;
  ++_currentCornerIndex;
  return true;
}

platform::Vector3 CustomPathAgent::CurrentPathCorner() const {
  if (!_path || _path->corners.empty()) return platform::Vector3(0.0f);
  return _path->corners[static_cast<size_t>(_currentCornerIndex)];
}

}  // namespace fortfire
