/*
 * Feeds pointer input into a UI world one frame at a time and checks which objects hear about it.
 * Recorders put on elements append the object's name and the event to a log they reach through a
 * file-level pointer, which the fixture sets for the life of a test. The tests then compare the
 * log, or the event data a recorder kept. Elements are placed in canvas units while the pointer
 * moves in screen pixels, two to a unit here.
 */
#include "UiFixture.h"

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"

namespace platform::testing {
namespace {

// Points at the running test's log and is null between tests; events are then dropped.
std::vector<std::string>* gLog = nullptr;

// Notes every pointer event it gets.
class Recorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler,
                 public IPointerClickHandler, public IDragHandler {
 public:
  void OnPointerDown(PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(PointerEventData& d) override { Note("click", d); }
  void OnDrag(PointerEventData& d) override {
    Note("drag", d);
    // Stored by value, so each entry keeps the event as it stood in that call.
    drags.push_back(d);
  }
  std::vector<PointerEventData> drags;

 private:
  void Note(const char* what, const PointerEventData&) {
    if (gLog) gLog->push_back(gameObject().name() + " " + what);
  }
};

class PointerEventsTest : public UiFixture {
 protected:
  PointerEventsTest() { gLog = &log; }
  // Runs before the log member and the base fixture's world are destroyed, so a recorder still
  // alive during teardown finds null and not a dead vector.
  ~PointerEventsTest() override { gLog = nullptr; }
  std::vector<std::string> log;
};

TEST_F(PointerEventsTest, EventsBubbleFromTheTargetToTheFirstParentWithAHandler) {
  GameObject& panel = Element("Panel", {0, 0}, {200, 200});
  panel.AddComponent<Recorder>();
  GameObject& frame = Element("Frame", {0, 0}, {200, 200}, &panel);  // no handlers
  // The icon has the only image and no handler, so the event has to climb past Frame to reach
  // Panel.
  ImageOn(Element("Icon", {50, 50}, {100, 100}, &frame));
  Tap({150, 150});  // canvas units (75, 75)
  EXPECT_EQ(log, (std::vector<std::string>{"Panel down", "Panel up", "Panel click"}));
}

TEST_F(PointerEventsTest, TheTopmostTargetWinsAndGroupsCanLetThePointerThrough) {
  GameObject& back = Element("Back", {0, 0}, {200, 200});
  ImageOn(back);
  back.AddComponent<Recorder>();
  GameObject& front = Element("Front", {0, 0}, {200, 200});  // a later sibling: on top
  ImageOn(front);
  front.AddComponent<Recorder>();
  Tap({100, 100});
  EXPECT_EQ(log.front(), "Front down");

  log.clear();
  // Front keeps its image and recorder; only the group makes the same tap fall through to Back.
  front.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  Tap({100, 100});
  EXPECT_EQ(log.front(), "Back down");

  log.clear();
  // Canvas units (500, 500), outside both 200-unit squares.
  Tap({1000, 1000});  // nothing there
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerEventsTest, ReleasingAwayFromThePressedObjectIsNoClick) {
  GameObject& a = Element("A", {0, 0}, {100, 100});
  ImageOn(a);
  a.AddComponent<Recorder>();
  GameObject& b = Element("B", {200, 0}, {300, 100});
  ImageOn(b);
  b.AddComponent<Recorder>();
  Press({50, 50});
  // Pixel (500, 50) is unit (250, 25), inside B. The move there counts as a drag of A, and the
  // release still goes to A, so B logs nothing.
  Release({500, 50});  // over B
  EXPECT_EQ(log, (std::vector<std::string>{"A down", "A drag", "A up"}));
}

TEST_F(PointerEventsTest, DragDeltasFollowScriptedPointerPositions) {
  GameObject& pad = Element("Pad", {0, 0}, {540, 960});
  ImageOn(pad);
  auto& recorder = pad.AddComponent<Recorder>();
  Press({100, 100});
  MoveTo({130, 100});
  MoveTo({130, 160});
  // The pointer is already here, so the release adds no third drag.
  Release({130, 160});
  ASSERT_EQ(recorder.drags.size(), 2u);
  // Deltas are in pixels since the previous event, not since the press: the second is (0, 60), not
  // (30, 60).
  EXPECT_EQ(recorder.drags[0].delta, Vector2(30, 0));
  EXPECT_EQ(recorder.drags[1].delta, Vector2(0, 60));
  EXPECT_EQ(recorder.drags[1].pressPosition, Vector2(100, 100));
  EXPECT_EQ(recorder.drags[1].position, Vector2(130, 160));
  EXPECT_TRUE(recorder.drags[1].dragging);
}

TEST_F(PointerEventsTest, ButtonsClickWhileInteractableAndTintTheirGraphic) {
  GameObject& o = Element("Button", {0, 0}, {100, 100});
  auto& image = ImageOn(o);
  auto& button = o.AddComponent<Button>();
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  engine.StepFrames(1);
  // Press and release are separate calls so that the tint can be read while the button is held.
  Press({50, 50});
  EXPECT_NE(image.tint(), (Color{1, 1, 1, 1}));  // pressed look
  Release({50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image.tint(), (Color{1, 1, 1, 1}));

  button.SetInteractable(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(image.tint().a, 1);

  button.SetInteractable(true);
  // The button itself is interactable again, so the group alone must stop this click.
  o.AddComponent<CanvasGroup>().SetInteractable(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, ElementsScaledDownAreHitWhereTheyAreDrawn) {
  GameObject& o = Element("Small", {0, 0}, {100, 100});
  ImageOn(o);
  o.AddComponent<Recorder>();
  o.GetComponent<RectTransform>()->SetPivot({0, 0});
  o.transform().SetLocalScale(Vector3(0.5f));  // now 0..50 units: 0..100 pixels
  // Inside the unscaled 0..200 pixels but outside the scaled 0..100, so a hit test that ignored
  // the scale would log here.
  Tap({150, 150});
  EXPECT_TRUE(log.empty());
  Tap({90, 90});
  EXPECT_EQ(log.front(), "Small down");
}

}  // namespace
}  // namespace platform::testing
