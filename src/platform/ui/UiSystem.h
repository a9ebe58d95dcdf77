#pragma once
#include <functional>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Canvas;
class Engine;
class GameObject;

// One element of a canvas as the interface sees it this frame.
struct UiElement {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;  // the root canvas it belongs to
  UiPlacement placement;
  float alpha = 1;           // product of the canvas groups above
  bool blocksRaycasts = true;
};

// The interface of every active canvas: the one event system of the run (pointer events to
// the topmost raycast target, bubbling up to parents) and, each frame, the draw list that the
// renderer draws over the 3D scene.
class UiSystem : public EngineSystem {
 public:
  static constexpr float DRAG_THRESHOLD = 10;  // pixels before a press becomes a drag

  explicit UiSystem(Engine& engine) {}
  void OnInput() override;
  void OnRender() override;
  void OnSceneUnloading(Scene& scene) override;

  // The render system's UI list when there is a render system, else a list of our own. Rebuilt
  // at the end of every frame that draws; a run that draws nothing (headless) lays it out only
  // when it is asked for, from the objects as they are then.
  const UiDrawList& DrawList() const;
  // Lays out every canvas and fills the draw list now.
  void Rebuild();

  // Every element of every active canvas in drawing order (later is on top).
  void ForEachElement(const std::function<void(const UiElement&)>& visit) const;
  // The topmost raycast target at a screen point, or null.
  GameObject* Raycast(Vector2 screenPoint) const;
  // Active canvases in drawing order.
  std::vector<Canvas*> Canvases() const;

  // Delivers one pointer change (the frame's input events come through here).
  void Dispatch(const PointerEvent& event);
  bool IsPressed() const { return _pressed; }

 private:
  // Canvases sign themselves in while they are enabled.
  friend class Canvas;
  long Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  void Visit(GameObject& object, const UiElement& parent,
             const std::function<void(const UiElement&)>& visit) const;
  void Press(Vector2 position);
  void Move(Vector2 position);
  void Release(Vector2 position);
  PointerEventData MakeData(Vector2 position) const;
  UiDrawList& Target() const;

  mutable UiDrawList _drawList;
  mutable bool _drawListStale = false;  // frames went by without a rebuild: nothing drew them
  std::vector<Ref<Canvas>> _canvases;
  long _nextRegistration = 1;

  bool _pressed = false;
  bool _dragging = false;
  Vector2 _pressPosition{0};
  Vector2 _lastPosition{0};
  Ref<GameObject> _pressTarget;  // the object whose handlers took the press
  Ref<GameObject> _dragTarget;
  Ref<GameObject> _pressHit;     // the raycast target under the press
};

// Calls `call` on every handler of type I on the first object, from `start` up its parents,
// that has one. Returns that object, or null.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call);
// The first object from `start` up with an active handler of type I, or null.
template <class I>
GameObject* FindEventHandler(GameObject* start);

}  // namespace platform

#include "platform/ui/UiSystem.inl"
