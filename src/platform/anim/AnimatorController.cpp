/*
 * Describes the animator asset to reflection, samples its curves and checks its data after
 * loading. OnLoaded runs Validate, which throws at the first thing it finds. Animator then indexes
 * states and divides by clip length without checks of its own, so a rule dropped here must be made
 * good there. The lookups by name return the first match.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "platform/data/Reflect.h"

namespace platform {

PLATFORM_ASSET(AnimatorController);

// Animator::Reset reads only the default that fits the type; a trigger ignores all three.
void AnimatorParameter::Describe(Reflect<AnimatorParameter>& r) {
  r.Field("name", &AnimatorParameter::name);
  r.Field("type", &AnimatorParameter::type);
  r.Field("defaultBool", &AnimatorParameter::defaultBool);
  r.Field("defaultInt", &AnimatorParameter::defaultInt);
  r.Field("defaultFloat", &AnimatorParameter::defaultFloat);
}

void AnimationCurve::Describe(Reflect<AnimationCurve>& r) {
  r.Field("path", &AnimationCurve::path);
  r.Field("property", &AnimationCurve::property);
  r.Field("keys", &AnimationCurve::keys);
}

void AnimationEvent::Describe(Reflect<AnimationEvent>& r) {
  r.Field("time", &AnimationEvent::time);
  r.Field("function", &AnimationEvent::function);
}

void AnimationClip::Describe(Reflect<AnimationClip>& r) {
  r.Field("length", &AnimationClip::length);
  r.Field("loop", &AnimationClip::loop);
  r.Field("curves", &AnimationClip::curves);
  r.Field("events", &AnimationClip::events);
}

void AnimatorState::Describe(Reflect<AnimatorState>& r) {
  r.Field("name", &AnimatorState::name);
  r.Field("speed", &AnimatorState::speed);
  r.Field("clip", &AnimatorState::clip);
}

void AnimatorCondition::Describe(Reflect<AnimatorCondition>& r) {
  r.Field("parameter", &AnimatorCondition::parameter);
  r.Field("mode", &AnimatorCondition::mode);
  r.Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Describe(Reflect<AnimatorTransition>& r) {
  r.Field("from", &AnimatorTransition::from);
  r.Field("to", &AnimatorTransition::to);
  r.Field("conditions", &AnimatorTransition::conditions);
  r.Field("hasExitTime", &AnimatorTransition::hasExitTime);
  r.Field("exitTime", &AnimatorTransition::exitTime);
  r.Field("duration", &AnimatorTransition::duration);
}

// These names are also segments of the paths Validate reports, such as /layers/0/defaultState, so
// change the two together.
void AnimatorLayer::Describe(Reflect<AnimatorLayer>& r) {
  r.Field("name", &AnimatorLayer::name);
  r.Field("weight", &AnimatorLayer::weight);
  r.Field("defaultState", &AnimatorLayer::defaultState);
  r.Field("states", &AnimatorLayer::states);
  r.Field("transitions", &AnimatorLayer::transitions);
}

void AnimatorController::Describe(Reflect<AnimatorController>& r) {
  r.Field("parameters", &AnimatorController::parameters);
  r.Field("layers", &AnimatorController::layers);
}

// Holds the first value before the first key and the last value after the last; no keys give zero.
// Relies on keys in time order, as the scan stops at the first key that is not before the time.
Vector3 AnimationCurve::Sample(float time) const {
  if (keys.empty()) return Vector3(0);
  if (time <= keys.front().x) return Vector3(keys.front().y, keys.front().z, keys.front().w);
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].x) {
      const Vector4& a = keys[i - 1];
      const Vector4& b = keys[i];
      const float span = b.x - a.x;
      // Between keys at 1 s and 3 s, a time of 1.5 s gives 0.25. Rotations are mixed as plain
      // degrees, so keys of 350 and 10 pass through 180, not 0.
      const float f = span > 0 ? (time - a.x) / span : 1.0f;
      return glm::mix(Vector3(a.y, a.z, a.w), Vector3(b.y, b.z, b.w), f);
    }
  }
  return Vector3(keys.back().y, keys.back().z, keys.back().w);
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  for (auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// Gives an index because Animator keeps its place in a layer as a number. -1 means no such state
// and must not be used to index.
int AnimatorController::FindState(const AnimatorLayer& layer, const std::string& name) {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::OnLoaded() {
  Engine* engine = Engine::Current();
  // Without an engine there is no asset database to ask, so errors name the asset path itself.
  Validate(engine ? engine->Assets().FileOf(assetPath()) : assetPath());
}

void AnimatorController::Validate(const std::string& file) const {
  if (layers.empty()) throw DataError(file, "/layers", "a controller needs at least one layer");
  for (size_t l = 0; l < layers.size(); ++l) {
    const AnimatorLayer& layer = layers[l];
    const std::string at = "/layers/" + std::to_string(l);
    if (layer.states.empty()) throw DataError(file, at + "/states", "layer \"" + layer.name + "\" has no states");
    for (size_t s = 0; s < layer.states.size(); ++s) {
      const AnimationClip& clip = layer.states[s].clip;
      // Animator divides by the length for normalized time, event repeats and looping.
      if (clip.length <= 0)
        throw DataError(file, at + "/states/" + std::to_string(s) + "/clip/length", "a clip needs a length above 0");
      // The key index starts at 1 to compare each key with the one before. Equal times pass and
      // make a sudden jump in the curve.
      for (size_t c = 0; c < clip.curves.size(); ++c)
        for (size_t k = 1; k < clip.curves[c].keys.size(); ++k)
          if (clip.curves[c].keys[k].x < clip.curves[c].keys[k - 1].x)
            throw DataError(file, at + "/states/" + std::to_string(s) + "/clip/curves/" + std::to_string(c) + "/keys/" +
                                      std::to_string(k),
                            "keys must be in time order");
    }
    // An empty name is allowed and leads Animator::Reset to the first state.
    if (!layer.defaultState.empty() && FindState(layer, layer.defaultState) < 0)
      throw DataError(file, at + "/defaultState",
                      "no state \"" + layer.defaultState + "\" in layer \"" + layer.name + "\"");
    for (size_t t = 0; t < layer.transitions.size(); ++t) {
      const AnimatorTransition& tr = layer.transitions[t];
      const std::string tat = at + "/transitions/" + std::to_string(t);
      if (tr.from != ANY_STATE && FindState(layer, tr.from) < 0)
        throw DataError(file, tat + "/from", "no state \"" + tr.from + "\" in layer \"" + layer.name + "\"");
      // Animator::Begin indexes with the result of this lookup unchecked, so -1 must not get that
      // far.
      if (FindState(layer, tr.to) < 0)
        throw DataError(file, tat + "/to", "no state \"" + tr.to + "\" in layer \"" + layer.name + "\"");
      // With neither, nothing could hold the transition back and it would be ready on the first
      // step in its source state.
      if (tr.conditions.empty() && !tr.hasExitTime)
        throw DataError(file, tat, "a transition needs conditions or an exit time");
      for (size_t c = 0; c < tr.conditions.size(); ++c) {
        const AnimatorCondition& cond = tr.conditions[c];
        const AnimatorParameter* p = FindParameter(cond.parameter);
        const std::string cat = tat + "/conditions/" + std::to_string(c);
        if (!p) throw DataError(file, cat + "/parameter", "no parameter \"" + cond.parameter + "\"");
        const bool flag = p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
        const bool flagMode = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
        // Flags go only with If and IfNot, numbers only with the comparisons. Greater on a Bool
        // has flag true and flagMode false, so it throws.
        if (flag != flagMode)
          throw DataError(file, cat + "/mode",
                          std::string("mode ") + EnumName(cond.mode) + " does not fit the " +
                              EnumName(p->type) + " parameter \"" + p->name + "\"");
      }
    }
  }
}

}  // namespace platform
