#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/events/Event.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

template <class T> class Reflect;

class Text;

// A button that opens a list of options below itself; picking one sets the value, shows it in
// the caption and raises onValueChanged. The list is drawn over the rest of its canvas.
class Dropdown : public Behaviour, public IPointerClickHandler {
 public:
  static void Describe(Reflect<Dropdown>& r);

  Event<int> onValueChanged;

  const std::vector<std::string>& options() const { return _options; }
  void SetOptions(std::vector<std::string> options);
  int value() const { return _value; }
  // Clamped to the options; raises onValueChanged when it changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void SetCaption(Text* caption) { _captionText.Reset(caption); }

  bool IsExpanded() const { return static_cast<bool>(_list); }
  void Show();
  void Hide();
  // The list's option rows while it is open (for scripts and tests).
  GameObject* OptionRow(int index) const;

  void Start() override;
  void OnDisable() override { Hide(); }
  void OnPointerClick(PointerEventData& data) override;

 private:
  void RefreshCaption();

  std::vector<std::string> _options;
  int _value = 0;
  Ref<Text> _captionText;
  float _itemHeight = 60;
  float _fontSize = 28;
  Color _listColor{0.95f, 0.95f, 0.95f, 1};
  Color _textColor{0.1f, 0.1f, 0.1f, 1};
  Ref<GameObject> _list;
};

}  // namespace platform
