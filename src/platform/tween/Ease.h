#pragma once
#include "platform/data/EnumNames.h"

namespace platform {

// Easing curves of the tween engine. Designer data names them ("OutBack").
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash,
};
PLATFORM_ENUM_NAMES(Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad",
                    "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart",
                    "InOutQuart", "InQuint", "OutQuint", "InOutQuint", "InExpo", "OutExpo",
                    "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic", "OutElastic",
                    "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce",
                    "InOutBounce", "Flash")

// The Back eases overshoot by this much unless told otherwise.
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

// Eased progress for t in 0..1. Every curve gives 0 at 0 and 1 at 1; Back and Elastic leave
// that range in between. `overshoot` shapes Back (and the amplitude of Elastic); Flash treats
// it as the number of flashes.
float Evaluate(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT);

}  // namespace platform
