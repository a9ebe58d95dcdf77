/*
 * Forwards show and hide to two frame panels, animated and with no wait between the two calls. A
 * frame that is not set is skipped, and the panels' answers are dropped on purpose.
 */
#include "ui/CutsceneFrames.h"

#include "platform/data/Reflect.h"
#include "ui/UIPanel.h"

namespace fortfire {

PLATFORM_COMPONENT(CutsceneFrames);

void CutsceneFrames::Describe(platform::Reflect<CutsceneFrames>& r) {
  r.Field("_upFrame", &CutsceneFrames::_upFrame);
  r.Field("_downFrame", &CutsceneFrames::_downFrame);
}

void CutsceneFrames::Show() {
  if (auto* up = _upFrame.Get()) (void)up->TryShow(true);
  if (auto* down = _downFrame.Get()) (void)down->TryShow(true);
}

void CutsceneFrames::Hide() {
  if (auto* up = _upFrame.Get()) (void)up->TryHide(true);
  if (auto* down = _downFrame.Get()) (void)down->TryHide(true);
}

}  // namespace fortfire
