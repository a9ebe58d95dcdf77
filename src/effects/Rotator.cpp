/*
 * Turns the object a little each frame, scaled by frame time to keep the speed steady.
 */
#include "effects/Rotator.h"

#include "platform/core/GameObject.h"
#include "platform/routine/Time.h"

namespace fortfire {

PLATFORM_COMPONENT(Rotator);

void Rotator::Update() { transform().Rotate(_axis * _speed * platform::Time::deltaTime()); }

}  // namespace fortfire
