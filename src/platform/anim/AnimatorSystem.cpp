/*
 * Holds the enabled animators and constraints as Refs and, once a frame, steps the first and then
 * applies the second.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/AimConstraint.h"
#include "platform/anim/Animator.h"
#include "platform/app/EngineModule.h"

namespace platform {

PLATFORM_ENGINE_MODULE(AnimatorSystem, 300);

namespace {
// An item already listed is not added again, so signing in twice does not run it twice a frame.
template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
  for (auto& r : list)
    if (r.Get() == &item) return;
  list.emplace_back(&item);
}
template <class T>
void Remove(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
}
}  // namespace

void AnimatorSystem::Register(Animator& animator) { Add(_animators, animator); }
void AnimatorSystem::Unregister(Animator& animator) { Remove(_animators, animator); }
void AnimatorSystem::Register(AimConstraint& constraint) { Add(_constraints, constraint); }
void AnimatorSystem::Unregister(AimConstraint& constraint) { Remove(_constraints, constraint); }

void AnimatorSystem::OnAfterRoutines(float dt) {
  // Snapshots: clip events may enable, disable or destroy animators.
  const auto animators = _animators;
  // Checked at its turn, since an earlier step may have disabled or destroyed it.
  for (auto& ref : animators)
    if (Animator* a = ref.Get(); a && a->isActiveAndEnabled()) a->Step(dt);
  // Copied only now, so a constraint enabled by a clip event still applies this frame.
  const auto constraints = _constraints;
  for (auto& ref : constraints)
    if (AimConstraint* c = ref.Get(); c && c->isActiveAndEnabled()) c->Apply();
  std::erase_if(_animators, [](const Ref<Animator>& r) { return !r; });
  std::erase_if(_constraints, [](const Ref<AimConstraint>& r) { return !r; });
}

}  // namespace platform
