#pragma once
#include "platform/math/Math.h"
#include "tutorial/Tutorial.h"

namespace fortfire {

// A step that mimes a drag between two world points, over and over, until the game event that
// ends it (a merge).
class DragTutorial : public Tutorial {
 public:
  DragTutorial(TutorialController& controller, platform::Event<>& completeAction, const platform::Vector3& beginPoint,
               const platform::Vector3& endPoint, std::function<void()> callback);

  void Start() override;
  // Where the mime runs; set before the step starts (the places may change until then).
  void SetPoints(const platform::Vector3& beginPoint, const platform::Vector3& endPoint);
  const platform::Vector3& BeginPoint() const { return _beginPoint; }
  const platform::Vector3& EndPoint() const { return _endPoint; }

 protected:
  void OnEnd() override;

 private:
  platform::Vector3 _beginPoint;
  platform::Vector3 _endPoint;
};

}  // namespace fortfire
