/*
 * Keeps the list of running tweens and steps it once per pass in OnAfterRoutines. Add stamps a
 * tween with the current frame, and the pass uses that stamp to hold its first step at zero.
 * Nested and finished entries are skipped everywhere and leave the list only in the sweep that
 * ends a pass.
 */
#include "platform/tween/TweenRunner.h"

#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/app/EngineModule.h"
#include "platform/routine/Time.h"

namespace platform {

PLATFORM_ENGINE_MODULE(TweenRunner, 200);

TweenRunner& TweenRunner::Current() {
  Engine* engine = Engine::Current();
  TweenRunner* runner = engine ? engine->GetModule<TweenRunner>() : nullptr;
  if (!runner) throw std::logic_error("tweens need a running engine");
  return *runner;
}

void TweenRunner::Add(const TweenPtr& tween) {
  tween->SetCreatedFrame(Time::frameCount());
  _tweens.push_back(tween);
}

void TweenRunner::OnAfterRoutines(float dt) {
  // dt is on the game clock; tweens that ignore the time scale take the real frame instead.
  const long frame = Time::frameCount();
  // Tweens added by callbacks during this pass wait for the next frame.
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy of the pointer, since a callback run by Advance may add a tween and reallocate the
    // vector.
    TweenPtr tween = _tweens[i];
    if (tween->IsNested() || tween->IsFinished()) continue;
    if (!tween->TargetAlive()) {
      tween->Kill(false);
      continue;
    }
    const float step = tween->IgnoresTimeScale() ? Time::unscaledDeltaTime() : dt;
    tween->Advance(tween->CreatedFrame() == frame ? 0.0 : step);
  }
  // Erasing waits until the loop is over so that its indices stay valid.
  std::erase_if(_tweens, [](const TweenPtr& t) { return t->IsNested() || t->IsFinished(); });
}

int TweenRunner::Kill(const Object& target, bool complete) {
  // Collected first, so a callback that adds tweens during Kill cannot invalidate the loop over
  // _tweens.
  std::vector<TweenPtr> matching;
  for (auto& t : _tweens)
    if (!t->IsNested() && !t->IsFinished() && t->IsTargetOf(target)) matching.push_back(t);
  for (auto& t : matching) t->Kill(complete);
  return static_cast<int>(matching.size());
}

size_t TweenRunner::ActiveCount() const {
  size_t n = 0;
  for (auto& t : _tweens)
    if (!t->IsNested() && !t->IsFinished()) ++n;
  return n;
}

}  // namespace platform
