/*
 * Plays the layers of a controller. Each step moves a layer's clip time on, fires the clip events
 * it passed, starts or finishes a cross-fade and writes the sampled curves to the transforms.
 * Parameters are the input: setters store them as floats, and transitions read them when a layer
 * next looks for a way out. Progress lives in _layers, which runs parallel to the controller's
 * layers, so Reset must rebuild it when the controller changes. State indexes and clip lengths are
 * used unchecked here and rest on AnimatorController::Validate.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/NamedHandlers.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/log/Log.h"

namespace platform {

PLATFORM_COMPONENT(Animator);

void Animator::Describe(Reflect<Animator>& r) {
  r.Field("_controller", &Animator::_controller);
  r.Field("_speed", &Animator::_speed);
}

// The described _controller field can be filled without SetController, so the layers and
// parameters are built here.
void Animator::Awake() { Reset(); }

void Animator::OnEnable() {
  if (auto* system = Engine::Get().GetModule<AnimatorSystem>()) system->Register(*this);
}

void Animator::OnDisable() {
  if (auto* system = Engine::Get().GetModule<AnimatorSystem>()) system->Unregister(*this);
}

void Animator::SetController(AnimatorController* controller) {
  _controller = controller;
  Reset();
}

// Drops parameter values, layer progress and cached child lookups together, since all three belong
// to the old controller. Without a controller they stay empty and Step does nothing.
void Animator::Reset() {
  _parameters.clear();
  _layers.clear();
  _bindings.clear();
  if (!_controller) return;
  for (auto& p : _controller->parameters) {
    float value = p.type == AnimatorParameterType::Int     ? static_cast<float>(p.defaultInt)
                  : p.type == AnimatorParameterType::Float ? p.defaultFloat
                  : p.type == AnimatorParameterType::Bool  ? (p.defaultBool ? 1.0f : 0.0f)
                                                           : 0.0f;
    _parameters[p.name] = ParameterValue{p.type, value};
  }
  for (auto& layer : _controller->layers) {
    LayerRun run;
    // A default name that matches no state gives -1, which max turns into 0, the first state.
    // Validate lets only an empty name come to that.
    run.state = std::max(0, AnimatorController::FindState(layer, layer.defaultState));
    run.time = 0;
    _layers.push_back(run);
  }
}

// Lookup for the setters: the type must match too, so SetBool on a trigger warns and changes
// nothing.
Animator::ParameterValue* Animator::Find(const std::string& name, AnimatorParameterType type,
                                         const char* operation) {
  auto it = _parameters.find(name);
  if (it == _parameters.end() || it->second.type != type) {
    Log::Warning("Animator {0}: {1} found no {2} parameter \"{3}\"", gameObject().Path(), operation,
                 EnumName(type), name);
    return nullptr;
  }
  return &it->second;
}

// Lookup for the getters and conditions: quiet and blind to type, so GetInteger on a Float
// parameter holding 2.7 gives 2.
const Animator::ParameterValue* Animator::Find(const std::string& name) const {
  auto it = _parameters.find(name);
  return it == _parameters.end() ? nullptr : &it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (auto* p = Find(name, AnimatorParameterType::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (auto* p = Find(name, AnimatorParameterType::Int, "SetInteger")) p->value = static_cast<float>(value);
}
void Animator::SetFloat(const std::string& name, float value) {
  if (auto* p = Find(name, AnimatorParameterType::Float, "SetFloat")) p->value = value;
}
void Animator::SetTrigger(const std::string& name) {
  if (auto* p = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) p->value = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (auto* p = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = 0;
}
bool Animator::GetBool(const std::string& name) const {
  auto* p = Find(name);
  return p && p->value != 0;
}
int Animator::GetInteger(const std::string& name) const {
  auto* p = Find(name);
  return p ? static_cast<int>(p->value) : 0;
}
float Animator::GetFloat(const std::string& name) const {
  auto* p = Find(name);
  return p ? p->value : 0;
}

// During a cross-fade this is still the state being left. The time is not wrapped, so 3 s in a
// looping 2 s clip gives 1.5. A bad layer index gives the default info.
AnimatorStateInfo Animator::GetCurrentState(int layer) const {
  AnimatorStateInfo info;
  if (!_controller || layer < 0 || layer >= static_cast<int>(_layers.size())) return info;
  const LayerRun& run = _layers[static_cast<size_t>(layer)];
  const AnimatorState& state = _controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)];
  info.name = state.name;
  info.length = state.clip.length;
  info.loop = state.clip.loop;
  info.normalizedTime = static_cast<float>(run.time / state.clip.length);
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(_layers.size()) && _layers[static_cast<size_t>(layer)].next >= 0;
}

// Replacing the whole run also cancels a cross-fade in progress. The pose is written at once
// rather than at the next step; parameters, set triggers included, stay as they are.
void Animator::Play(const std::string& stateName, int layer) {
  if (!_controller || layer < 0 || layer >= static_cast<int>(_layers.size())) return;
  const AnimatorLayer& l = _controller->layers[static_cast<size_t>(layer)];
  const int index = AnimatorController::FindState(l, stateName);
  if (index < 0) {
    Log::Warning("Animator {0}: no state \"{1}\" in layer {2}", gameObject().Path(), stateName, layer);
    return;
  }
  LayerRun& run = _layers[static_cast<size_t>(layer)];
  run = LayerRun{};
  run.state = index;
  // The range from -1 to 0 takes in events placed at time 0, which the next step would miss
  // because its start is left out.
  FireEvents(l.states[static_cast<size_t>(index)], -1, 0);
  Apply(l, run);
}

// A trigger counts as true while its value is 1. An unknown parameter fails the condition whatever
// its mode, IfNot included.
bool Animator::Holds(const AnimatorCondition& c) const {
  const ParameterValue* p = Find(c.parameter);
  if (!p) return false;
  switch (c.mode) {
    case AnimatorConditionMode::If: return p->value != 0;
    case AnimatorConditionMode::IfNot: return p->value == 0;
    case AnimatorConditionMode::Greater: return p->value > c.threshold;
    case AnimatorConditionMode::Less: return p->value < c.threshold;
    case AnimatorConditionMode::Equals: return p->value == c.threshold;
    case AnimatorConditionMode::NotEqual: return p->value != c.threshold;
  }
  return false;
}

const AnimatorTransition* Animator::ChooseTransition(const AnimatorLayer& layer, const LayerRun& run) const {
  const AnimatorState& current = layer.states[static_cast<size_t>(run.state)];
  // Clip lengths played, not wrapped: in a 2 s clip an exit time of 0.75 is reached at 1.5 s, and
  // one of 1.5 at 3 s, in the second pass of a loop.
  const double normalized = run.time / current.clip.length;
  // Transitions from any state come first, then those from the current one, in file order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : layer.transitions) {
      const bool fromAny = t.from == AnimatorController::ANY_STATE;
      if (pass == 0 ? !fromAny : (fromAny || t.from != current.name)) continue;
      if (t.hasExitTime && normalized + 1e-6 < t.exitTime) continue;
      bool all = true;
      for (auto& c : t.conditions) all = all && Holds(c);
      if (all) return &t;
    }
  }
  return nullptr;
}

void Animator::Begin(const AnimatorLayer& layer, LayerRun& run, const AnimatorTransition& transition) {
  // The triggers that fired the transition are used up.
  for (auto& c : transition.conditions) {
    auto it = _parameters.find(c.parameter);
    if (it != _parameters.end() && it->second.type == AnimatorParameterType::Trigger) it->second.value = 0;
  }
  const int to = AnimatorController::FindState(layer, transition.to);
  if (transition.duration <= 0) {
    run = LayerRun{};
    run.state = to;
    FireEvents(layer.states[static_cast<size_t>(to)], -1, 0);
    return;
  }
  run.next = to;
  run.nextTime = 0;
  run.fadeElapsed = 0;
  run.fadeDuration = transition.duration;
  FireEvents(layer.states[static_cast<size_t>(to)], -1, 0);
}

// Takes times that are not wrapped. The start is left out and the end included, so consecutive
// steps neither repeat nor skip an event. Time that stands still or runs back fires none.
void Animator::FireEvents(const AnimatorState& state, double from, double to) {
  const AnimationClip& clip = state.clip;
  if (clip.events.empty() || to <= from) return;
  for (const AnimationEvent& e : clip.events) {
    // Every pass of the event's time in (from, to], counting the clip's repeats when it loops.
    int passes = 0;
    if (clip.loop) {
      // first and last number the repeats whose event falls in the range. With a 2 s clip, an
      // event at 0.5 and a step from 0.4 to 2.6, first is 0 and last is 1, so the event fires
      // twice. Repeats below 0 are cut off.
      const double first = std::ceil((from - e.time) / clip.length + 1e-9);
      const double last = std::floor((to - e.time) / clip.length + 1e-9);
      passes = static_cast<int>(std::max(0.0, last - std::max(first, 0.0) + 1));
    } else {
      passes = (e.time > from && e.time <= to + 1e-9 && e.time <= clip.length + 1e-6) ? 1 : 0;
    }
    for (int i = 0; i < passes; ++i) {
      if (InvokeNamedHandler(gameObject(), e.function) == 0)
        Log::Warning("Animator {0}: animation event {1} of state {2} has no receiver", gameObject().Path(),
                     e.function, state.name);
    }
  }
}

// Caches lookups by path. An expired or empty entry is searched again, so a child that is added or
// replaced later is found.
Transform* Animator::Bound(const std::string& path) {
  if (path.empty()) return &transform();
  auto it = _bindings.find(path);
  if (it == _bindings.end() || !it->second) {
    Transform* found = transform().Find(path);
    it = _bindings.insert_or_assign(path, Ref<Transform>(found)).first;
  }
  return it->second.Get();
}

void Animator::Step(float dt) {
  if (!_controller) return;
  const double step = static_cast<double>(dt) * _speed;
  for (size_t l = 0; l < _layers.size(); ++l) {
    const AnimatorLayer& layer = _controller->layers[l];
    LayerRun& run = _layers[l];
    const AnimatorState& state = layer.states[static_cast<size_t>(run.state)];
    const double before = run.time;
    run.time += step * state.speed;
    FireEvents(state, before, run.time);
    if (run.next >= 0) {
      const AnimatorState& next = layer.states[static_cast<size_t>(run.next)];
      const double nextBefore = run.nextTime;
      run.nextTime += step * next.speed;
      FireEvents(next, nextBefore, run.nextTime);
      // The fade counts plain dt, so neither the animator's speed nor a state's speed stretches
      // it.
      run.fadeElapsed += dt;
      if (run.fadeElapsed >= run.fadeDuration) {
        LayerRun done;
        // The new state keeps the time it gathered while fading in, so its clip does not jump
        // back.
        done.state = run.next;
        done.time = run.nextTime;
        run = done;
      }
    } else if (const AnimatorTransition* t = ChooseTransition(layer, run)) {
      Begin(layer, run, *t);
    }
    Apply(layer, run);
  }
}

namespace {
double ClipTime(const AnimationClip& clip, double time) {
  if (!clip.loop) return std::min(time, static_cast<double>(clip.length));
  return std::fmod(time, static_cast<double>(clip.length));
}
}  // namespace

void Animator::Apply(const AnimatorLayer& layer, const LayerRun& run) {
  // The first layer applies fully whatever its weight. It is told apart by address, so callers
  // must pass the controller's own layer, not a copy. Later layers blend over what earlier ones
  // wrote.
  const float layerWeight = &layer == &_controller->layers.front() ? 1.0f : std::clamp(layer.weight, 0.0f, 1.0f);
  const float fade =
      run.next >= 0 && run.fadeDuration > 0 ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f) : 0;

  auto applyState = [&](const AnimatorState& state, double time, float weight) {
    const float t = static_cast<float>(ClipTime(state.clip, time));
    for (const AnimationCurve& curve : state.clip.curves) {
      Transform* target = Bound(curve.path);
      if (!target) continue;  // a missing child is skipped, as a model without that part
      const Vector3 v = curve.Sample(t);
      switch (curve.property) {
        case AnimatedProperty::Position:
          target->SetLocalPosition(glm::mix(target->localPosition(), v, weight));
          break;
        case AnimatedProperty::Scale:
          target->SetLocalScale(glm::mix(target->localScale(), v, weight));
          break;
        case AnimatedProperty::Rotation:
          target->SetLocalRotation(glm::slerp(target->localRotation(), EulerToQuaternion(v), weight));
          break;
        case AnimatedProperty::Active:
          // A flag cannot be blended, so only a weight of at least a half switches it.
          if (weight >= 0.5f) target->gameObject().SetActive(v.x >= 0.5f);
          break;
      }
    }
  };
  const AnimatorState& current = layer.states[static_cast<size_t>(run.state)];
  applyState(current, run.time, layerWeight);
  // The next state blends over the pose just written: with full layer weight, a fade of 0.25 gives
  // three quarters old and one quarter new.
  if (run.next >= 0) applyState(layer.states[static_cast<size_t>(run.next)], run.nextTime, layerWeight * fade);
}

}  // namespace platform
