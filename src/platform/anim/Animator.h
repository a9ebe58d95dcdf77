#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"

namespace platform {

template <class T> class Reflect;

// What a layer is playing.
struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // clip lengths played (1.5 = one and a half)
  float length = 0;          // seconds
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
};

// Plays a controller on this object and its children: parameters drive transitions between
// states, whose clips move child transforms and call named handlers of this object's
// behaviours (clip events). Stepped by the animator system after the frame's routines.
class Animator : public Behaviour {
 public:
  static void Describe(Reflect<Animator>& r);

  AnimatorController* controller() const { return _controller; }
  // Starts every layer in its default state with the parameters at their defaults.
  void SetController(AnimatorController* controller);
  float speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  // Unknown names (or a parameter of another type) are ignored with a warning.
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;

  AnimatorStateInfo GetCurrentState(int layer) const;
  bool IsInTransition(int layer) const;
  // Jumps a layer to a state at once.
  void Play(const std::string& state, int layer = 0);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;
  // One step of dt seconds (the animator system calls it).
  void Step(float dt);

  struct LayerRun {
    int state = 0;
    double time = 0;  // seconds in the state
    int next = -1;    // during a cross-fade
    double nextTime = 0;
    float fadeElapsed = 0;
    float fadeDuration = 0;
  };
  struct ParameterValue {
    AnimatorParameterType type;
    float value = 0;  // bools and triggers as 0/1, ints as whole numbers
  };

  ParameterValue* Find(const std::string& name, AnimatorParameterType type, const char* operation);
  const ParameterValue* Find(const std::string& name) const;
  bool Holds(const AnimatorCondition& condition) const;
  const AnimatorTransition* ChooseTransition(const AnimatorLayer& layer, const LayerRun& run) const;
  void Begin(const AnimatorLayer& layer, LayerRun& run, const AnimatorTransition& transition);
  void FireEvents(const AnimatorState& state, double from, double to);
  void Apply(const AnimatorLayer& layer, const LayerRun& run);
  Transform* Bound(const std::string& path);
  void Reset();

  AnimatorController* _controller = nullptr;
  float _speed = 1;
  std::unordered_map<std::string, ParameterValue> _parameters;
  std::vector<LayerRun> _layers;
  std::unordered_map<std::string, Ref<Transform>> _bindings;
};

}  // namespace platform
