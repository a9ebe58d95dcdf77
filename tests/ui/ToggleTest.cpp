/*
 * Covers the toggles that show an on/off state through objects, a shadow, sprites or text, the
 * button that flips a service and mirrors it on a toggle, and the component that fits anchors to
 * the safe area. The toggle tests assign states directly and inspect the result, while the button
 * tests go through a fake service.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/window/Screen.h"
#include "support/World.h"
#include "ui/ObjectToggle.h"
#include "ui/ServiceToggleButton.h"
#include "ui/UISafeArea.h"
#include "ui/UIShadowToggle.h"
#include "ui/UISpriteToggle.h"
#include "ui/UITextToggle.h"

namespace fortfire {
namespace {

class ToggleTest : public ::testing::Test {
 protected:
  // Declared first because the engine reference and the shared object are initialised from it.
  testing::World world;
  platform::Engine& engine = world.engine();
  platform::GameObject& object = engine.CreateObject("Toggle");
};

TEST_F(ToggleTest, EveryAssignmentShowsTheStateAndRaisesItsEvent) {
  auto& on = engine.CreateObject("On");
  auto& off = engine.CreateObject("Off");
  auto& toggle = object.AddComponent<ObjectToggle>();
  toggle.Setup(&on, &off);
  int actives = 0, disables = 0;
  toggle.OnActiveEvent.Subscribe([&] { ++actives; });
  toggle.OnDisabledEvent.Subscribe([&] { ++disables; });
  EXPECT_TRUE(on.activeSelf() && off.activeSelf());  // nothing assigned on creation
  toggle.SetActive(true);
  // Repeating the same state is deliberate: an assignment raises its event even when nothing
  // changes, so actives reaches 2.
  toggle.SetActive(true);
  EXPECT_EQ(actives, 2);
  EXPECT_TRUE(toggle.Active());
  EXPECT_TRUE(on.activeSelf());
  EXPECT_FALSE(off.activeSelf());
  toggle.SetActive(false);
  EXPECT_EQ(disables, 1);
  EXPECT_FALSE(on.activeSelf());
  EXPECT_TRUE(off.activeSelf());
}

TEST_F(ToggleTest, ShadowSpriteAndTextKinds) {
  auto& shadowImage = engine.CreateObject("Shadow").AddComponent<platform::UiImage>();
  auto& shadow = object.AddComponent<UIShadowToggle>();
  shadow.Setup(&shadowImage);
  // The shadow works the other way round from the other kinds: it is visible while the toggle is
  // off and hidden while it is on.
  shadow.SetActive(false);
  EXPECT_TRUE(shadowImage.enabled());
  shadow.SetActive(true);
  EXPECT_FALSE(shadowImage.enabled());

  // Only the addresses are compared, so two empty sprites are enough.
  platform::Sprite onSprite, offSprite;
  auto& icon = engine.CreateObject("Icon").AddComponent<platform::UiImage>();
  auto& sprites = object.AddComponent<UISpriteToggle>();
  sprites.Setup(&icon, &onSprite, &offSprite);
  sprites.SetActive(true);
  EXPECT_EQ(icon.sprite(), &onSprite);
  sprites.SetActive(false);
  EXPECT_EQ(icon.sprite(), &offSprite);

  auto& label = engine.CreateObject("Label").AddComponent<platform::Text>();
  auto& texts = object.AddComponent<UITextToggle>();
  texts.Setup(&label, "ON", "OFF");
  texts.SetActive(false);
  EXPECT_EQ(label.text(), "OFF");
  texts.SetActive(true);
  EXPECT_EQ(label.text(), "ON");
}

// A plain on/off service, as vibration is.
class FakeService : public IToggle {
 public:
  bool Active() const override { return active; }
  void SetActive(bool v) override { active = v; }
  bool active = true;
};

class FakeServiceButton : public ServiceToggleButton {
 public:
  // Assigned after AddComponent, which creates the button without arguments; until then
  // TogglingService returns null.
  FakeService* service = nullptr;
 protected:
  IToggle* TogglingService() const override { return service; }
};

TEST_F(ToggleTest, ServiceButtonFlipsTheServiceAndShowsItOnItsToggle) {
  FakeService service;
  auto& on = engine.CreateObject("On");
  auto& off = engine.CreateObject("Off");
  auto& toggle = object.AddComponent<ObjectToggle>();
  toggle.Setup(&on, &off);
  auto& button = object.AddComponent<FakeServiceButton>();
  button.service = &service;
  // The button was added before it had a service, so the object is switched off and on to make it
  // read the state now. The service starts active, which is why the toggle shows on before the
  // click and off after it.
  object.SetActive(false);
  object.SetActive(true);  // enabling shows the service's state
  EXPECT_TRUE(toggle.Active());
  button.OnClick();
  EXPECT_FALSE(service.active);
  EXPECT_FALSE(toggle.Active());
  EXPECT_TRUE(off.activeSelf());
}

TEST_F(ToggleTest, ServiceButtonWithoutAToggleStillSwitchesTheService) {
  FakeService service;
  auto& button = object.AddComponent<FakeServiceButton>();
  button.service = &service;
  // No toggle component was added here, so the click has nothing to update and must still reach
  // the service: true becomes false, then true again.
  button.OnClick();
  EXPECT_FALSE(service.active);
  button.OnClick();
  EXPECT_TRUE(service.active);
}

TEST(UISafeAreaTest, AnchorsFollowTheSafeAreaOnceOnCreation) {
  testing::World world;
  platform::Screen::SetSize(1000, 2000);
  // The area starts at y = 100 and is 1800 high on a 2000 high screen: 100 / 2000 = 0.05 and (100
  // + 1800) / 2000 = 0.95. It is set before UISafeArea is added because the anchors are taken at
  // creation.
  platform::SafeArea::Set({0, 100, 1000, 1800});
  auto& o = world.engine().CreateObject("Safe");
  auto& rect = o.AddComponent<platform::RectTransform>();
  o.AddComponent<UISafeArea>();
  EXPECT_EQ(rect.anchorMin(), platform::Vector2(0, 0.05f));
  EXPECT_EQ(rect.anchorMax(), platform::Vector2(1, 0.95f));
  // The full screen would give a lower anchor of 0, so an unchanged 0.05 after a step shows that
  // the area is not followed later.
  platform::SafeArea::Set({0, 0, 1000, 2000});
  world.Step(0.1);
  EXPECT_EQ(rect.anchorMin(), platform::Vector2(0, 0.05f));
  // Screen and safe area are global, so they are put back for the tests that follow.
  platform::SafeArea::Reset();
  platform::Screen::Reset();
}

}  // namespace
}  // namespace fortfire
