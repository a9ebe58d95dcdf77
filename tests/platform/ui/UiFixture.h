#pragma once
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"
#include "support/World.h"

namespace platform::testing {

// A headless world with one canvas on a 1080x1920 screen (scale factor 2 from 540x960), and
// helpers to place elements and drive the pointer.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Screen::SetSize(1080, 1920);
    SafeArea::Reset();
    Input::Reset();
    canvasObject = &engine.CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
  }
  ~UiFixture() override {
    Input::Reset();
    Screen::Reset();
    SafeArea::Reset();
  }

  // An element at `min`..`max` in canvas units from its parent's lower-left corner.
  GameObject& Element(const std::string& name, Vector2 min, Vector2 max, GameObject* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, &(parent ? parent : canvasObject)->transform());
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(min);
    rect.SetSizeDelta(max - min);
    return o;
  }
  UiImage& ImageOn(GameObject& o) { return o.AddComponent<UiImage>(); }

  // Pointer input in screen pixels; each call is one frame.
  void Press(Vector2 p) { Input::InjectPress(p); engine.StepFrames(1); }
  void MoveTo(Vector2 p) { Input::InjectMove(p); engine.StepFrames(1); }
  void Release(Vector2 p) { Input::InjectRelease(p); engine.StepFrames(1); }
  void Tap(Vector2 p) { Press(p); Release(p); }

  UiSystem& ui() { return *engine.GetModule<UiSystem>(); }

  fortfire::testing::World world;
  Engine& engine = world.engine();
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace platform::testing
