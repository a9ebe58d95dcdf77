/*
 * Keeps a selected index within a list of options and builds the open list from scratch each time
 * it is shown. Show creates a panel with one row per option under the root canvas; a clicked row
 * calls back into SetValue and then Hide, which destroys the panel. Changes to the index go
 * through SetValueWithoutNotify, which clamps it and updates the caption, and SetValue adds the
 * event.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace platform {

PLATFORM_COMPONENT(Dropdown);

namespace {

// One row of an open list: picks its option.
class DropdownItem : public Behaviour, public IPointerClickHandler {
 public:
  Ref<Dropdown> owner;
  int index = 0;
  void OnPointerClick(PointerEventData&) override {
    if (Dropdown* d = owner.Get()) {
      d->SetValue(index);
      // Comes last because it destroys the list that this row belongs to.
      d->Hide();
    }
  }
};

}  // namespace

void Dropdown::Describe(Reflect<Dropdown>& r) {
  r.Field("_options", &Dropdown::_options);
  r.Field("_value", &Dropdown::_value);
  r.Field("_captionText", &Dropdown::_captionText);
  r.Field("_itemHeight", &Dropdown::_itemHeight);
  r.Field("_fontSize", &Dropdown::_fontSize);
  r.Field("_listColor", &Dropdown::_listColor);
  r.Field("_textColor", &Dropdown::_textColor);
  r.Property("value", &Dropdown::value);
}

void Dropdown::Start() {
  // Brings an index loaded from data into range and fills the caption without raising the event.
  SetValueWithoutNotify(_value);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  _options = std::move(options);
  // The index is kept, not reset, and clamped if the new list is shorter. No event is raised even
  // when that changes it.
  SetValueWithoutNotify(_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
  // With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart because clamp
  // needs an upper bound no lower than 0.
  _value = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
  RefreshCaption();
}

void Dropdown::SetValue(int value) {
  const int before = _value;
  SetValueWithoutNotify(value);
  // Compared after clamping: with the last of three options selected, asking for 9 gives 2 again
  // and raises nothing.
  if (_value != before) onValueChanged.Raise(_value);
}

void Dropdown::RefreshCaption() {
  if (Text* caption = _captionText.Get())
    caption->SetText(_options.empty() ? std::string() : _options[static_cast<size_t>(_value)]);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (IsExpanded()) Hide(); else Show();
}

void Dropdown::Show() {
  if (IsExpanded() || _options.empty()) return;
  Canvas* canvas = Canvas::RootOf(gameObject());
  auto* own = GetComponent<RectTransform>();
  if (!canvas || !own) return;
  // The list hangs under the dropdown, as the last child of the canvas so that it is on top.
  const Rect screen = own->ScreenRect();
  const float factor = canvas->scaleFactor();
  Engine& engine = Engine::Get();
  GameObject& list = engine.CreateObject(gameObject().name() + " List", &canvas->transform());
  auto& listRect = list.AddComponent<RectTransform>();
  listRect.SetAnchorMin({0, 0});
  listRect.SetAnchorMax({0, 0});
  // The pivot is the list's top left corner, so placing it at the dropdown's lower left corner
  // makes the list extend downwards.
  listRect.SetPivot({0, 1});
  // ScreenRect is in pixels; dividing by the factor gives canvas units.
  listRect.SetAnchoredPosition(screen.min() / factor);
  const float height = _itemHeight * static_cast<float>(_options.size());
  listRect.SetSizeDelta({screen.width / factor, height});
  list.AddComponent<UiImage>().SetColor(_listColor);
  for (size_t i = 0; i < _options.size(); ++i) {
    GameObject& row = engine.CreateObject("Item " + std::to_string(i), &list.transform());
    auto& rowRect = row.AddComponent<RectTransform>();
    rowRect.SetAnchorMin({0, 1});
    rowRect.SetAnchorMax({1, 1});
    rowRect.SetPivot({0.5f, 1});
    // Rows hang from the list's top edge and stretch to its width. With a height of 60, row 2 sits
    // at -120 and four rows fill 240.
    rowRect.SetAnchoredPosition({0, -_itemHeight * static_cast<float>(i)});
    rowRect.SetSizeDelta({0, _itemHeight});
    auto& background = row.AddComponent<UiImage>();
    background.SetColor(static_cast<int>(i) == _value ? Color{0.8f, 0.87f, 1, 1} : _listColor);
    auto& label = row.AddComponent<Text>();
    label.SetText(_options[i]);
    label.SetFontSize(_fontSize);
    label.SetColor(_textColor);
    // Leaves the row's background to receive the pointer.
    label.SetRaycastTarget(false);
    auto& item = row.AddComponent<DropdownItem>();
    item.owner.Reset(this);
    item.index = static_cast<int>(i);
  }
  _list.Reset(&list);
}

void Dropdown::Hide() {
  // The reference may be empty already, so Hide can be called when nothing is open, as OnDisable
  // does.
  if (GameObject* list = _list.Get()) Destroy(*list);
  _list.Reset();
}

GameObject* Dropdown::OptionRow(int index) const {
  GameObject* list = _list.Get();
  // Rows are created in option order as children of the list, so a child's index is its option's
  // index.
  if (!list || index < 0 || index >= list->transform().childCount()) return nullptr;
  return &list->transform().GetChild(index)->gameObject();
}

}  // namespace platform
