/*
 * Keeps the list of enabled canvases and walks their elements from bottom to top. Drawing and hit
 * testing share that walk, so both agree on which element is on top. OnRender refills the draw
 * list or only marks it stale, and DrawList catches up when it is read. Pointer events pass
 * through Dispatch to Press, Move and Release, which share the pressed and dragging flags, the
 * last position and the targets chosen at the press.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/app/EngineModule.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

PLATFORM_ENGINE_MODULE(UiSystem, 500);

// Unregistering first keeps a canvas in the list once. One that registers again gets a new, higher
// number.
long UiSystem::Register(Canvas& canvas) {
  Unregister(canvas);
  _canvases.emplace_back(&canvas);
  return _nextRegistration++;
}

void UiSystem::Unregister(Canvas& canvas) {
  // Also sweeps out references whose canvas no longer exists.
  std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> out;
  for (auto& ref : _canvases) {
    Canvas* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // A canvas inside another one is drawn as part of the outer one.
    if (Canvas::RootOf(c->gameObject()) != c) continue;
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
    return a->registrationOrder() < b->registrationOrder();
  });
  return out;
}

// The root is set up here because its placement comes from the canvas itself, while Visit derives
// a child's placement from its parent's. Enabled groups multiply their alpha: 0.5 on the canvas
// and 0.5 on a child leave the child at 0.25.
void UiSystem::ForEachElement(const std::function<void(const UiElement&)>& visit) const {
  for (Canvas* canvas : Canvases()) {
    UiElement root;
    root.object = &canvas->gameObject();
    root.canvas = canvas;
    root.placement = canvas->Placement();
    for (auto* group : root.object->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      root.alpha *= group->alpha();
      root.blocksRaycasts = root.blocksRaycasts && group->blocksRaycasts();
    }
    visit(root);
    for (Transform* child : canvas->transform().children()) Visit(child->gameObject(), root, visit);
  }
}

// Visits the object before its children, so children land on top of their parent and later
// siblings on top of earlier ones. An inactive object hides its whole subtree. Once a group stops
// blocking raycasts, nothing below it can turn that on again.
void UiSystem::Visit(GameObject& object, const UiElement& parent,
                     const std::function<void(const UiElement&)>& visit) const {
  if (!object.activeSelf() || object.IsDestroyRequested()) return;
  UiElement element;
  element.object = &object;
  element.canvas = parent.canvas;
  element.placement = PlaceElement(object, parent.placement);
  element.alpha = parent.alpha;
  element.blocksRaycasts = parent.blocksRaycasts;
  for (auto* group : object.GetComponents<CanvasGroup>()) {
    if (!group->enabled()) continue;
    element.alpha *= group->alpha();
    element.blocksRaycasts = element.blocksRaycasts && group->blocksRaycasts();
  }
  visit(element);
  for (Transform* child : object.transform().children()) Visit(child->gameObject(), element, visit);
}

// The choice is made on each call, so the list can change if a render system appears or goes.
UiDrawList& UiSystem::Target() const {
  if (RenderSystem* render = RenderSystem::Get()) return render->UiDrawing();
  return _drawList;
}

const UiDrawList& UiSystem::DrawList() const {
  if (_drawListStale) const_cast<UiSystem*>(this)->Rebuild();
  return Target();
}

void UiSystem::Rebuild() {
  // Lowered before the walk, so that a graphic reading DrawList while it fills does not start
  // another rebuild.
  _drawListStale = false;
  UiDrawList& list = Target();
  list.Clear();
  ForEachElement([&list](const UiElement& element) {
    if (element.alpha <= 0) return;
    for (auto* graphic : element.object->GetComponents<Graphic>())
      if (graphic->enabled()) graphic->Fill(list, element);
  });
}

void UiSystem::OnRender() {
  // Laying out every canvas and shaping its text is most of a headless frame; without a window
  // or offscreen context nobody draws the list, so it waits until someone reads it.
  RenderSystem* render = RenderSystem::Get();
  if (render && render->HasContext())
    Rebuild();
  else
    _drawListStale = true;
}

// Elements come in drawing order, so a later match replaces an earlier one and the last is the
// topmost. Alpha plays no part: a fully faded element can still be hit.
GameObject* UiSystem::Raycast(Vector2 point) const {
  GameObject* top = nullptr;
  ForEachElement([&](const UiElement& element) {
    if (!element.blocksRaycasts || !element.placement.screen.Contains(point)) return;
    for (auto* graphic : element.object->GetComponents<Graphic>())
      if (graphic->enabled() && graphic->raycastTarget()) top = element.object;
  });
  return top;
}

void UiSystem::OnInput() {
  // The input system has already turned this frame's window and injected events into a list.
  for (const PointerEvent& e : Input::Events()) Dispatch(e);
}

void UiSystem::OnSceneUnloading(Scene&) {
  // A press that began in a level that goes cannot end in the next one.
  _pressTarget.Reset();
  // The pressed and dragging flags stay set; the release that follows finds no target and only
  // clears them.
  _dragTarget.Reset();
  _pressHit.Reset();
}

void UiSystem::Dispatch(const PointerEvent& event) {
  switch (event.type) {
    case PointerEventType::Press:
      // A second press without a release ends the first one at the last known position, so its
      // target still gets its pointer up.
      if (_pressed) Release(_lastPosition);
      Press(event.position);
      break;
    case PointerEventType::Move:
      if (_pressed) Move(event.position);
      // Stored after Move, which needs the old position to work out the delta. Moves without a
      // press are tracked here alone.
      _lastPosition = event.position;
      break;
    case PointerEventType::Release:
      if (_pressed) Release(event.position);
      break;
  }
}

// The delta is measured from _lastPosition, so this has to run before that is updated. The raycast
// result is left for the caller to fill in.
PointerEventData UiSystem::MakeData(Vector2 position) const {
  PointerEventData data;
  data.position = position;
  data.delta = position - _lastPosition;
  data.pressPosition = _pressPosition;
  data.pointerPress = _pressTarget.Get();
  data.dragging = _dragging;
  return data;
}

void UiSystem::Press(Vector2 position) {
  _pressed = true;
  _dragging = false;
  _pressPosition = _lastPosition = position;
  GameObject* hit = Raycast(position);
  _pressHit.Reset(hit);
  PointerEventData data = MakeData(position);
  data.delta = Vector2(0);
  data.pointerCurrentRaycast = hit;
  GameObject* taker = ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // Without a press handler, the object that would take the click owns the press.
  if (!taker) taker = FindEventHandler<IPointerClickHandler>(hit);
  // Stored after the down handlers have run, so pointerPress is still empty in the data they
  // receive.
  _pressTarget.Reset(taker);
  // Searched separately from the press target, so a button can own the press while a list around
  // it owns the drag.
  _dragTarget.Reset(FindEventHandler<IDragHandler>(hit));
}

void UiSystem::Move(Vector2 position) {
  PointerEventData data = MakeData(position);
  data.pointerCurrentRaycast = Raycast(position);
  GameObject* dragTarget = _dragTarget.Get();
  // The distance counts from the press, not from the last move. After a press at (100, 100), a
  // move to (106, 100) is 6 pixels and sends only OnDrag; going on to (106, 108) makes 10 and
  // sends OnBeginDrag first. The flag then keeps the begin to one per press.
  if (dragTarget && !_dragging && glm::length(position - _pressPosition) >= DRAG_THRESHOLD) {
    _dragging = true;
    data.dragging = true;
    ExecuteHierarchy<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  // Drag handlers get every move, also the small ones before the threshold.
  if (dragTarget) ExecuteHierarchy<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(data); });
  _lastPosition = position;
}

void UiSystem::Release(Vector2 position) {
  // A release at a new place counts as a move first, so drag handlers see the final position and a
  // drag may even begin here. The release data then has a zero delta.
  if (position != _lastPosition) Move(position);
  PointerEventData data = MakeData(position);
  GameObject* hit = Raycast(position);
  data.pointerCurrentRaycast = hit;
  // Cleared before the handlers below run, so IsPressed is already false inside them.
  _pressed = false;
  GameObject* pressTarget = _pressTarget.Get();
  // The pointer up goes to the object that took the press, wherever the pointer is now.
  if (pressTarget) {
    for (auto* h : ui_detail::ActiveHandlers<IPointerUpHandler>(*pressTarget)) h->OnPointerUp(data);
  }
  // A click needs the release over the object that took the press; dragging it away from
  // where a separate drag handler took over cancels the click.
  GameObject* clickTarget = FindEventHandler<IPointerClickHandler>(hit);
  // A button inside a draggable list loses its click once the drag begins; an object that takes
  // both press and drag keeps it.
  const bool dragStolen = _dragging && _dragTarget.Get() != pressTarget;
  if (pressTarget && clickTarget == pressTarget && !dragStolen) {
    for (auto* h : ui_detail::ActiveHandlers<IPointerClickHandler>(*pressTarget)) h->OnPointerClick(data);
  }
  // The end of the drag comes after the pointer up and the click, and only if a begin was sent.
  if (_dragging) {
    if (GameObject* drag = _dragTarget.Get())
      ExecuteHierarchy<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  _dragging = false;
  _pressTarget.Reset();
  _dragTarget.Reset();
  _pressHit.Reset();
}

}  // namespace platform
