/*
 * Handles the buttons of the rating panel: Awake loads the store address once and hooks up both
 * buttons, agreeing tries to open that address, and every handler here ends by hiding the panel.
 */
#include "ui/RateUsUI.h"

#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"
#include "platform/services/WebOpener.h"
#include "platform/ui/Button.h"
#include "ui/StorePage.h"

namespace fortfire {

PLATFORM_COMPONENT(RateUsUI);

void RateUsUI::Describe(platform::Reflect<RateUsUI>& r) {
  r.Base<UIPanel>();
  r.Field("_agreeButton", &RateUsUI::_agreeButton);
  r.Field("_cancelButton", &RateUsUI::_cancelButton);
  r.Handler("Close", &RateUsUI::Close);
}

void RateUsUI::Awake() {
  _storePage = StorePage::Load(platform::Engine::Get().Assets().root());
  if (auto* b = _agreeButton.Get()) b->onClick.Subscribe(this, &RateUsUI::OnAgree);
  if (auto* b = _cancelButton.Get()) b->onClick.Subscribe(this, &RateUsUI::OnCancel);
}

// The result of opening is dropped, so the panel closes even when the page could not be opened.
void RateUsUI::OnAgree() {
  // Started as an argument vector: no shell ever reads the address.
  static_cast<void>(platform::WebOpener::Shared().TryOpen(_storePage));
  Hide(true);
}

void RateUsUI::OnCancel() { Hide(true); }

void RateUsUI::Close() { Hide(true); }

}  // namespace fortfire
