#pragma once
#include <string>
#include <vector>

#include "platform/data/AssetDatabase.h"
#include "platform/data/DataAsset.h"
#include "platform/data/EnumNames.h"
#include "platform/math/Math.h"

namespace platform {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };
PLATFORM_ENUM_NAMES(AnimatorParameterType, "Bool", "Int", "Float", "Trigger")

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
PLATFORM_ENUM_NAMES(AnimatorConditionMode, "If", "IfNot", "Greater", "Less", "Equals", "NotEqual")

// What a curve moves on its object: local position, rotation (Euler degrees), scale, or the
// active flag (on while the value's x is 0.5 or more).
enum class AnimatedProperty { Position, Rotation, Scale, Active };
PLATFORM_ENUM_NAMES(AnimatedProperty, "Position", "Rotation", "Scale", "Active")

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;
  int defaultInt = 0;
  float defaultFloat = 0;
  static void Describe(Reflect<AnimatorParameter>& r);
};

// Keys are [time, x, y, z], in time order; values between keys are linear.
struct AnimationCurve {
  std::string path;  // from the animator's object; "" is the object itself
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<Vector4> keys;
  Vector3 Sample(float time) const;
  static void Describe(Reflect<AnimationCurve>& r);
};

// Calls the handler named `function` on the animator's object when the clip passes `time`.
struct AnimationEvent {
  float time = 0;
  std::string function;
  static void Describe(Reflect<AnimationEvent>& r);
};

struct AnimationClip {
  float length = 1;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;
  static void Describe(Reflect<AnimationClip>& r);
};

struct AnimatorState {
  std::string name;
  float speed = 1;
  AnimationClip clip;
  static void Describe(Reflect<AnimatorState>& r);
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  static void Describe(Reflect<AnimatorCondition>& r);
};

// From a state (or "Any") to another when every condition holds and, with an exit time, the
// source state has played that fraction of its clip. Duration is a cross-fade in seconds.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;
  static void Describe(Reflect<AnimatorTransition>& r);
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  static void Describe(Reflect<AnimatorLayer>& r);
};

// An animation controller: parameters and layers of states with keyframe clips, joined by
// transitions. A JSON data asset (usually under assets/animators/).
class AnimatorController : public DataAsset {
 public:
  static constexpr const char* ANY_STATE = "Any";

  static void Describe(Reflect<AnimatorController>& r);
  // Rejects transitions and conditions that name missing states or parameters.
  void OnLoaded() override;
  // Checks the controller; throws DataError naming `file` and what is wrong.
  void Validate(const std::string& file) const;

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  const AnimatorParameter* FindParameter(const std::string& name) const;
  static int FindState(const AnimatorLayer& layer, const std::string& name);
};

}  // namespace platform
